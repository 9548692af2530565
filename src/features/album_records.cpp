/*
 * Converts album items and gift awards to and from JSON. Both directions use the same member
 * names, so a name changed on one side has to change on the other. Reading passes through
 * read_member(), which gives the log or error context "album table" to json_member in one place.
 */
#include <nlohmann/json.hpp>

#include "src/features/album_item.h"
#include "src/resources/gift_award_item.h"
#include "src/sdk/store/json_member.h"

namespace {

template <class T>
void read_member(const nlohmann::ordered_json& j, const char* name, T& field) {
  json_member::read_or_keep(j, name, field, "album table");
}

}  // namespace

// nlohmann::json finds these overloads by argument-dependent lookup, so they belong in the
// namespace of their types, here the global one.
void to_json(nlohmann::ordered_json& j, const albumItem& v) {
  j = {{"id", v.id}, {"type", v.type}};
}

void from_json(const nlohmann::ordered_json& j, albumItem& v) {
  read_member(j, "id", v.id);
  read_member(j, "type", v.type);
}

void to_json(nlohmann::ordered_json& j, const GiftAwardItem& v) {
  j = {{"id", v.id},       {"coin", v.coin},   {"hint", v.hint},     {"bomb", v.bomb},
       {"upset", v.upset}, {"album", v.album}, {"frozen", v.frozen}, {"albumList", v.albumList}};
}

void from_json(const nlohmann::ordered_json& j, GiftAwardItem& v) {
  read_member(j, "id", v.id);
  read_member(j, "coin", v.coin);
  read_member(j, "hint", v.hint);
  read_member(j, "bomb", v.bomb);
  read_member(j, "upset", v.upset);
  read_member(j, "album", v.album);
  read_member(j, "frozen", v.frozen);
  read_member(j, "albumList", v.albumList);
}
