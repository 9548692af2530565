/*
 * Writes a card of props as JSON and reads it back under the same member names, with one helper
 * giving all reads the same log label.
 */
#include "src/features/video_gift_award.h"

#include "src/sdk/store/json_member.h"

namespace {

template <class T>
void read_member(const nlohmann::ordered_json& j, const char* name, T& field) {
  json_member::read_or_keep(j, name, field, "video gift table");
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const videoGiftAward& v) {
  j = {{"id", v.id},       {"type", v.type}, {"hint", v.hint},
       {"upset", v.upset}, {"bomb", v.bomb}, {"videoCount", v.videoCount}};
}

void from_json(const nlohmann::ordered_json& j, videoGiftAward& v) {
  // Members that are absent leave v as it came in, so a fresh card keeps id 1 and type 1.
  read_member(j, "id", v.id);
  read_member(j, "type", v.type);
  read_member(j, "hint", v.hint);
  read_member(j, "upset", v.upset);
  read_member(j, "bomb", v.bomb);
  read_member(j, "videoCount", v.videoCount);
}
