// G1_Tavoro_AlbumPagePart: one section of the album page: its title, and a cell per picture
// of the section, locked while the picture is not owned and marked "new" on the two
// pictures won last. The page gives it its pictures (`list`) and calls initPart.
//
// A cell template holds the children "icon" (the picture), "lock" and "new". Main thread
// only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/features/album_item.h"

class G1_Tavoro_AlbumPagePart : public eng::Component {
 public:
  static constexpr std::size_t kNewBadges = 2;  // the pictures won last carry the badge

  std::vector<eng::Sprite> partBgs;  // section backgrounds, used in turn
  eng::Ref<eng::Image> partBg;
  eng::Ref<eng::Node> content;  // the grid of cells
  std::string albumItem;        // template of a cell
  eng::Ref<eng::Text> title;
  std::vector<::albumItem> list;  // the pictures of this section, in configuration order

  // Builds the section as the index-th of the page.
  void initPart(std::int32_t index);
};
