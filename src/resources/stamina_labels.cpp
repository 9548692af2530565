/*
 * Writes one reading of the stamina state to the labels, skipping null ones; the unlimited flag is
 * read once, so the mark and the number cannot disagree.
 */
#include "src/resources/stamina_labels.h"

#include <string>

#include "src/resources/stamina.h"

namespace stamina_labels {

void show(eng::Text* valLab, eng::Text* timeLab, eng::Node* unlimitNd) {
  std::string countdown = G1_Tavoro_Stamina::GetRecoverTime();
  bool unlimited = G1_Tavoro_Stamina::isUnlimited;
  if (timeLab) timeLab->text = countdown;
  if (unlimitNd) unlimitNd->set_active(unlimited);
  if (valLab) valLab->text = unlimited ? "" : std::to_string(G1_Tavoro_Stamina::curNum);
}

}  // namespace stamina_labels
