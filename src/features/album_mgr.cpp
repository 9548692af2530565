/*
 * Loads the album, gift and crazy-gift tables at start, then builds the picture list that tile
 * codes index. State sits in static fields and in two stored JSON texts, which are read again on
 * each query rather than kept in memory. The owned ids combine the album table with the stored
 * list, so the table must be parsed before they are asked for. initAlbum orders those ids by use
 * count, loads their sprites through the id cache and replaces the tile list. Gift selection
 * starts from the same owned ids and keeps its position through gift_box.
 */
#include "src/features/album_mgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/resource_store.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "src/features/gift_box_data.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/store/stored_text.h"
#include "src/state/global.h"

namespace {

using nlohmann::ordered_json;

std::string dump(const ordered_json& json) {
  // The replace handler substitutes invalid UTF-8 bytes; the default handler would throw on them.
  return json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The stored JSON under a prefixed key, when it reads as a T; none when nothing is stored
// and when the text does not read (logged).
template <class T>
std::optional<T> readStored(std::string_view key) {
  std::string text = storage().GetString(key);
  if (text.empty()) return std::nullopt;
  T value;
  // With exceptions turned off, parse returns a discarded value for malformed text, so bad syntax
  // and a wrong shape both end in this branch.
  if (!json_member::read_value(ordered_json::parse(text, nullptr, false), value)) {
    eng::log::warn(key, " holds \"", eng::log::excerpt(text, 80),
                   "\", which does not read; read as missing");
    return std::nullopt;
  }
  return value;
}

template <class T>
void store(std::string_view key, const T& value) {
  storage().SetString(key, dump(ordered_json(value)));
}

bool contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

// --- configuration ---

void G1_Tavoro_AlbumMgr::start() {
  if (instance && instance.get() != this) {
    // The album of this run is already up; a scene's own copy steps aside.
    node()->destroy();
    return;
  }
  instance = this;
  // The tables come before preloadAlbum(), because the base set is filtered out of albumConfig.
  giftAwardConfig = parseTable<GiftAwardItem>(giftAwardTxt);
  albumConfig = parseTable<albumItem>(albumTxt);
  crazyConfig = parseTable<videoGiftAward>(crazyTxt, MO_Tool::DecryptString(crazyTxt.text));
  preloadAlbum();
  node()->set_name("G1_Tavoro_AlbumMgr");
  node()->set_keep_across_scenes(true);
  CorvaneSDKTimer::Forever([] { G1_Tavoro_Global::getLuckyBox(1, false); }, 1, 1, -1, node());
}

void G1_Tavoro_AlbumMgr::on_application_quit() {
  // A duplicate that start() turned away is not the registered instance, so it does not send the
  // event a second time.
  if (instance.get() == this) CorvaneSDKManager::GetInstance().CustomEventDot("quit_game");
}

template <class T>
std::vector<T> G1_Tavoro_AlbumMgr::parseTable(const eng::TextAsset& asset, std::string_view text) {
  std::vector<T> table;
  // A table that does not read is dropped whole; callers get an empty vector, never the rows read
  // so far.
  if (!json_member::read_value(ordered_json::parse(text, nullptr, false), table)) {
    eng::log::error("album manager: the table ", asset.path, " does not read");
    return {};
  }
  return table;
}

// --- owned pictures and use counts ---

std::vector<std::int32_t> G1_Tavoro_AlbumMgr::baseSet() {
  std::vector<std::int32_t> base;
  for (const albumItem& item : albumConfig)
    if (item.type == 1) base.push_back(item.id);
  return base;
}

std::vector<std::int32_t> G1_Tavoro_AlbumMgr::getUnlockAlbums() {
  std::vector<std::int32_t> owned = baseSet();
  auto stored = readStored<std::vector<std::int32_t>>(kUnlockListKey);
  if (!stored) {
    // A stored text that does not read also lands here, so the list restarts from the base set and
    // the base uses are added on top of the counts already stored.
    addUseTimes(owned, kBaseUseTimes);
    store(kUnlockListKey, owned);
    return owned;
  }
  if (contains(*stored, kWholeListMark)) return *stored;
  owned.insert(owned.end(), stored->begin(), stored->end());
  return owned;
}

void G1_Tavoro_AlbumMgr::unlockAlbum(const std::vector<std::int32_t>& list) {
  if (list.empty()) return;
  std::vector<std::int32_t> owned =
      readStored<std::vector<std::int32_t>>(kUnlockListKey).value_or(std::vector<std::int32_t>{});
  // The test runs against the growing list, so an id given twice is appended once.
  for (std::int32_t id : list)
    if (!contains(owned, id)) owned.push_back(id);
  store(kUnlockListKey, owned);
}

G1_Tavoro_AlbumMgr::UseTimes G1_Tavoro_AlbumMgr::addUseTimes(const std::vector<std::int32_t>& list,
                                                             std::int32_t num) {
  UseTimes counts = readStored<UseTimes>(kUseTimesKey).value_or(UseTimes{});
  if (list.empty()) return counts;
  for (std::int32_t id : list) {
    // An id without a count yet is created at 0. The sum is formed in 64 bits, so it cannot
    // overflow before it is narrowed.
    std::int32_t& count = counts[std::to_string(id)];
    count = saturating::to_int32(std::int64_t{count} + num);
  }
  store(kUseTimesKey, counts);
  return counts;
}

std::vector<std::int32_t> G1_Tavoro_AlbumMgr::getAlbumAward() {
  if (!G1_Tavoro_Global::showAlbumSystem) return {};
  std::vector<std::int32_t> owned = getUnlockAlbums();
  std::vector<std::int32_t> award;
  // Picks follow the order of the configuration, not the ids. Nothing is reserved here: until
  // unlockAlbum stores them, the same pictures are offered again.
  for (const albumItem& item : albumConfig) {
    if (award.size() == 2) break;
    if (item.type >= 2 && !contains(owned, item.id)) award.push_back(item.id);
  }
  eng::log::info("album owned: ", dump(ordered_json(owned)), " award: ", dump(ordered_json(award)));
  return award;
}

GiftAwardItem G1_Tavoro_AlbumMgr::getBoxAwardData() {
  std::vector<std::int32_t> award = getAlbumAward();
  GiftBoxData box = gift_box::getGiftBoxData(0);
  if (giftAwardConfig.empty()) return {};
  auto count = static_cast<std::int32_t>(giftAwardConfig.size());
  // A stored index outside the table (a shorter table shipped since) starts it again.
  if (box.configIndex < 0 || box.configIndex >= count) {
    box.configIndex = 0;
    gift_box::saveGiftBoxData(box);
  }
  GiftAwardItem gift = giftAwardConfig[static_cast<std::size_t>(box.configIndex)];
  if (gift.album != 1) return gift;
  if (!award.empty()) {
    gift.albumList = std::move(award);
    return gift;
  }
  // The scan runs to the end of the table and does not wrap. With index 2 of 5, where entries 2
  // and 3 have album 1 and entry 4 has album 0, index 4 is saved and its gift returned. If no such
  // entry follows, the index stays and the original gift goes out with an empty list.
  for (std::int32_t i = box.configIndex; i < count; ++i) {
    if (giftAwardConfig[static_cast<std::size_t>(i)].album != 0) continue;
    box.configIndex = i;
    gift_box::saveGiftBoxData(box);
    gift = giftAwardConfig[static_cast<std::size_t>(i)];
    break;
  }
  gift.albumList.clear();
  return gift;
}

// --- board pictures ---

eng::Sprite G1_Tavoro_AlbumMgr::picture(std::int32_t id) {
  if (auto cached = albumCache.find(id); cached != albumCache.end()) return cached->second;
  std::string path = std::string(kPictureFolder) + std::to_string(id);
  if (!eng::resources().exists(path, eng::ResourceKind::Picture)) return {};
  eng::Sprite sprite = eng::resources().load_sprite(path);
  // Only a loaded sprite is cached, so a failed load is tried again on the next request.
  if (sprite) albumCache.emplace(id, sprite);
  return sprite;
}

void G1_Tavoro_AlbumMgr::initAlbum(std::int32_t max) {
  std::vector<std::int32_t> owned = getUnlockAlbums();
  UseTimes counts = addUseTimes({}, 0);
  auto uses = [&counts](std::int32_t id) {
    auto it = counts.find(std::to_string(id));
    return it == counts.end() ? 0 : it->second;
  };
  std::vector<std::int32_t> byUse = owned;
  // The sort is stable, so equal counts keep the owned order: ids 1, 2, 3 with counts 5, 3, 3
  // become 2, 3, 1. An id without a count sorts as 0.
  std::ranges::stable_sort(byUse, {}, uses);

  std::vector<eng::Sprite> pictures;
  for (std::int32_t id : byUse) {
    eng::Sprite sprite = picture(id);
    if (!sprite) {
      eng::log::warn("---------:", id);
      // Skipping the id leaves no gap, so tile codes stay contiguous over the pictures that did
      // load.
      continue;
    }
    pictures.push_back(std::move(sprite));
  }
  // Limits the mix to the pictures present: a max of 24 with 10 pictures mixes 10, and a negative
  // max mixes none. Swaps stay inside this front part, so more-used pictures behind it are not
  // drawn forward.
  int mixed = std::min<int>(std::max(0, max), static_cast<int>(pictures.size()));
  for (int i = 0; i < mixed; ++i) std::swap(pictures[i], pictures[eng::random::range(i, mixed)]);

  addUseTimes(owned, 1);
  // From here on a tile code can mean another picture, so images set earlier need setLinkImage
  // again to match.
  useAlbumCache = std::move(pictures);
}

void G1_Tavoro_AlbumMgr::setLinkImage(eng::Image* img, std::int32_t id) {
  // Here id is a tile code, a position in the current list, whereas setAlbumPageItem takes an
  // album id.
  if (!img || id < 1 || id > static_cast<std::int32_t>(useAlbumCache.size())) return;
  img->sprite = useAlbumCache[id - 1];
}

void G1_Tavoro_AlbumMgr::setAlbumPageItem(eng::Image* img, std::int32_t id) {
  if (!img) return;
  if (eng::Sprite sprite = picture(id)) img->sprite = std::move(sprite);
}

std::optional<std::int32_t> G1_Tavoro_AlbumMgr::pictureIdOfCode(std::int32_t code) {
  if (code < 1 || code > static_cast<std::int32_t>(useAlbumCache.size())) return std::nullopt;
  return pictureIdOf(useAlbumCache[code - 1]);
}

std::optional<std::int32_t> G1_Tavoro_AlbumMgr::pictureIdOf(const eng::Sprite& picture) {
  if (!picture) return std::nullopt;
  std::string_view path = picture.texture->path;
  if (!path.starts_with(kPictureFolder)) return std::nullopt;
  // Reverses the path built in picture(): the folder followed by "12" gives 12.
  return stored_text::parse_int(path.substr(kPictureFolder.size()));
}
