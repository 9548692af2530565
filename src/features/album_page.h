// G1_Tavoro_AlbumPage: the album ("albumPage"): every picture of the album configuration
// in its section, the owned ones shown, the others locked. The first `loadFirst` sections
// are built when the page opens, the rest when the player asks for more.
//
// Each section title is lifted by its G1_Tavoro_UIFollow into `titleLayer`, a layer drawn
// over the sections inside the scrolled list, and follows its section while the list is
// laid out; building more sections moves the layer, so the followers follow again.
//
// Main thread only. Timers and tweens are bound to the page.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

class G1_Tavoro_AlbumPage : public eng::Component {
 public:
  static constexpr float kSlide = 30;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kPartFadeSeconds = 0.3f;
  static constexpr float kLayoutDelay = 0.05f;

  std::string part;                // template of a section (G1_Tavoro_AlbumPagePart)
  eng::Ref<eng::Node> content;     // the vertical list of sections, btnMore last
  eng::Ref<eng::Node> btnMore;     // builds the remaining sections
  eng::Ref<eng::Node> titleLayer;  // where the section titles are lifted to
  std::int32_t loadFirst = 2;      // sections built at first
  std::int32_t total = 0;          // sections of the album

  // Builds the sections not built yet, up to loadFirst of them in all.
  void initParts();
  // Builds every section and re-arms the title followers.
  void showMore();
  void closePage();

 protected:
  void start() override;
};
