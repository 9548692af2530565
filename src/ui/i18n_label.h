// G1_Tavoro_i18nLabel: keeps the Text of its object showing the localised text of a key
// (G1_Tavoro_i18nMgr::getLabel), also after a change of language. It registers itself and
// refreshes when it starts.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "src/ui/i18n_mgr.h"

class G1_Tavoro_i18nLabel : public eng::Component {
 public:
  std::string i8n_string;  // the key (or a finished text, shown as it is)
  // Starts as two entries without text, which remove "#0" and "#1".
  G1_Tavoro_i18nMgr::LabelParams i18n_params{std::nullopt, std::nullopt};

  const std::string& I18n_string() const { return i8n_string; }
  // Sets the key and refreshes.
  void I18n_string(std::string value);
  // Sets the key and the parameters and refreshes.
  void init(std::string str, G1_Tavoro_i18nMgr::LabelParams para);
  // Shows the text of the key on the object's Text (when it has one).
  void setEndValue();

 protected:
  void start() override;
  void on_destroy() override;
};
