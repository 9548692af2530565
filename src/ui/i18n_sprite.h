// G1_Tavoro_i18nSprite: keeps the Image of its object showing the language's version of a
// picture (G1_Tavoro_i18nMgr::getSprite), at the picture's own size. It registers itself
// and refreshes each time it is enabled; a missing picture leaves the image as it is.
#pragma once

#include <string>

#include "engine/core/component.h"

class G1_Tavoro_i18nSprite : public eng::Component {
 public:
  std::string i8n_string;  // the picture's path in the language's folder ("title_logo")

  const std::string& I18n_string() const { return i8n_string; }
  // Sets the path and refreshes.
  void I18n_string(std::string value);
  // Shows the picture of the path on the object's Image (when it has one).
  void setSprite();
  void resetValue() { setSprite(); }

 protected:
  void on_enable() override;
  void on_destroy() override;
};
