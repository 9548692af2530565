/*
 * Puts localised text on the object's Text: each setter stores its values and then goes through
 * setEndValue, as start does once the label is registered with G1_Tavoro_i18nMgr.
 */
#include "src/ui/i18n_label.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/ui/text.h"

void G1_Tavoro_i18nLabel::I18n_string(std::string value) {
  i8n_string = std::move(value);
  setEndValue();
}

void G1_Tavoro_i18nLabel::init(std::string str, G1_Tavoro_i18nMgr::LabelParams para) {
  i8n_string = std::move(str);
  i18n_params = std::move(para);
  // One refresh after both are set, so the new key is not shown with the old parameters.
  setEndValue();
}

void G1_Tavoro_i18nLabel::setEndValue() {
  if (auto* text = node()->get_component<eng::Text>())
    text->text = G1_Tavoro_i18nMgr::getLabel(i8n_string, i18n_params);
}

void G1_Tavoro_i18nLabel::start() {
  G1_Tavoro_i18nMgr::addOrDelLabel(this, true);
  setEndValue();
}

void G1_Tavoro_i18nLabel::on_destroy() { G1_Tavoro_i18nMgr::addOrDelLabel(this, false); }
