#include "src/sdk/platform/native_ad_object.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"

namespace {

// The size of the root canvas "Canvas", else of the canvas the screen would give.
eng::Vec2 canvas_size() {
  const eng::Node* canvas = eng::world().find("Canvas");
  return canvas ? canvas->size() : eng::Canvas::canvas_size();
}

nlohmann::ordered_json point(eng::Vec2 v) { return {{"x", v.x}, {"y", v.y}}; }

}  // namespace

NativeAdObject NativeAdObject::FromNode(const eng::Node& node, std::int32_t adtype,
                                        std::string pageType) {
  NativeAdObject ad;
  ad.adtype = adtype;
  ad.pageType = std::move(pageType);
  ad.winSize = canvas_size();
  eng::Vec2 size = node.rect().size_delta;
  eng::Vec2 at = node.world_position();
  ad.nowSize = {std::min(ad.winSize.x, size.x), size.y};
  // The corner uses the whole width, even where nowSize was narrowed to the canvas.
  ad.nowPos = {at.x - size.x * 0.5f, at.y + size.y * 0.5f};
  return ad;
}

std::string NativeAdObject::ToJson() const {
  nlohmann::ordered_json j = {{"adtype", adtype},
                              {"pageType", pageType},
                              {"winSize", point(winSize)},
                              {"nowSize", point(nowSize)},
                              {"nowPos", point(nowPos)}};
  return j.dump();
}
