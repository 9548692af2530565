// G1_Tavoro_LinkItem: the view of one tile. It shows the tile's picture and hands a tap to
// the game while the tile is in play. A picture the player has rarely seen (2 uses or
// fewer) first shows a question mark and flips to the picture a second later.
//
// Taken from the pool for a level and given back by deactivation, which forgets its cell,
// tile and picture. Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"

class G1_Tavoro_LinkItem : public eng::Component, public eng::PointerHandler {
 public:
  // Uses at or below which a picture is revealed instead of shown at once.
  static constexpr std::int32_t kRevealUses = 2;

  // Binds icon (path of the picture's Image), unShowIcon (picture path) and useTimes.
  static void register_type();

  std::int32_t n = 0;          // row of the cell the view stands on
  std::int32_t m = 0;          // column
  std::int32_t id = -1;        // the tile's id; -1 while not in use
  bool valid = false;          // may be tapped; false from the moment the tile is removed
  std::int32_t useTimes = 10;  // the album's use count of the picture
  eng::Sprite unShowIcon;      // the question mark shown before a reveal
  std::function<void(G1_Tavoro_LinkItem*)> linkItemClickFun;
  eng::Ref<eng::Image> icon;  // shows the picture

  std::int32_t code() const { return _code; }
  // Stores the picture code and shows the picture.
  void code(std::int32_t value);
  // Shows the picture, or the question mark followed by the reveal.
  void setImage();
  // A tap: passed to linkItemClickFun while the view is valid.
  void tap();

  void on_pointer_click(const eng::PointerEvent&) override { tap(); }

 protected:
  void start() override { valid = true; }
  void on_disable() override;

 private:
  void reveal();

  std::int32_t _code = -1;
};
