// G1_Tavoro_AlbumMgr: the player's picture album, as far as the board needs it. The owned
// pictures are also the pictures the tiles are drawn from: the manager keeps the board's
// picture list (the least-used owned pictures first, the front 24 mixed) and maps a tile's
// code to a picture. It also loads the gift-box table and the crazy-gift ladder (a text
// stored enciphered, read through MO_Tool::DecryptString) and runs the lucky box's one-second
// countdown for the whole run.
//
// Stored (with the game-name prefix): "album_unlock_list", a JSON array of the owned ids in
// the order they were won, and "album_use_times", a JSON object id text -> use count. A
// stored text that does not read is logged and treated as missing.
//
//   G1_Tavoro_AlbumMgr::initAlbum(24);               // after a won level
//   G1_Tavoro_AlbumMgr::setLinkImage(icon, code);    // a tile shows its picture
//
// Its data and operations are static: one album per player. The component lives on a root
// kept across scenes; a second one (a scene that carries its own copy) removes itself.
// When the application quits it sends the analytics event "quit_game".
// Main thread only.
//
// Sections: configuration | owned pictures and use counts | board pictures
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/assets/texture.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "src/features/album_item.h"
#include "src/features/video_gift_award.h"
#include "src/resources/gift_award_item.h"

namespace eng {
class Image;
}

class G1_Tavoro_AlbumMgr : public eng::Component {
 public:
  using UseTimes = std::map<std::string, std::int32_t, std::less<>>;

  static constexpr std::string_view kUnlockListKey = "album_unlock_list";
  static constexpr std::string_view kUseTimesKey = "album_use_times";
  static constexpr std::string_view kPictureFolder = "G1_Tavoro/res/album/";
  // The id whose presence marks a stored list as the whole owned list.
  static constexpr std::int32_t kWholeListMark = 101;
  // Uses every base picture starts with.
  static constexpr std::int32_t kBaseUseTimes = 3;
  // Size of the board's picture set.
  static constexpr std::int32_t kBoardPictures = 24;

  // --- configuration (text assets of the component) ---
  eng::TextAsset giftAwardTxt;
  eng::TextAsset albumTxt;
  eng::TextAsset crazyTxt;  // enciphered

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::vector<albumItem> albumConfig{};
    std::vector<GiftAwardItem> giftAwardConfig{};
    std::vector<videoGiftAward> crazyConfig{};
    std::map<std::int32_t, eng::Sprite> albumCache{};
    std::vector<eng::Sprite> useAlbumCache{};
    eng::Ref<G1_Tavoro_AlbumMgr> instance{};
  };

  static inline std::vector<albumItem>& albumConfig = eng::RunFields<Fields>::get().albumConfig;
  static inline std::vector<GiftAwardItem>& giftAwardConfig =
      eng::RunFields<Fields>::get().giftAwardConfig;
  // The crazy-gift cards in ladder order; empty when the table does not decrypt or read.
  static inline std::vector<videoGiftAward>& crazyConfig =
      eng::RunFields<Fields>::get().crazyConfig;
  // Album id -> picture, loaded at most once per run.
  static inline std::map<std::int32_t, eng::Sprite>& albumCache =
      eng::RunFields<Fields>::get().albumCache;
  // The board's pictures: tile code k shows entry k - 1.
  static inline std::vector<eng::Sprite>& useAlbumCache =
      eng::RunFields<Fields>::get().useAlbumCache;

  // --- owned pictures and use counts ---
  // The owned ids: a stored list holding 101 as it is, else the base set followed by the
  // stored ids. The first call stores the base set and gives each base picture 3 uses.
  static std::vector<std::int32_t> getUnlockAlbums();
  // Appends the ids not owned yet to the stored list, in the order given.
  static void unlockAlbum(const std::vector<std::int32_t>& list);
  // Adds num to the use count of each id and stores the counts; an empty list only reads.
  static UseTimes addUseTimes(const std::vector<std::int32_t>& list, std::int32_t num);
  // The collectable pictures the next album gift gives (at most two); none while the album
  // is switched off.
  static std::vector<std::int32_t> getAlbumAward();
  // The gift the next gift box gives: the stored cycle's entry, with the album pictures
  // still to win. An album gift with none left gives way to the next gift without pictures
  // at or after it, which becomes the stored entry; with none such it is given without
  // pictures. An empty gift table gives an empty gift.
  static GiftAwardItem getBoxAwardData();

  // --- board pictures ---
  // Rebuilds the board's pictures from the owned ones, least used first, the front `max`
  // mixed; every owned picture gets one more use.
  static void initAlbum(std::int32_t max);
  static void preloadAlbum() { initAlbum(kBoardPictures); }
  // Shows the board picture of a tile code (1-based) on img; other codes change nothing.
  static void setLinkImage(eng::Image* img, std::int32_t id);
  // Shows album picture `id` on img; a missing picture changes nothing.
  static void setAlbumPageItem(eng::Image* img, std::int32_t id);
  // The album id of the board picture of a tile code; none beyond the list.
  static std::optional<std::int32_t> pictureIdOfCode(std::int32_t code);
  // The album id a picture was loaded for (its resource name); none for other pictures.
  static std::optional<std::int32_t> pictureIdOf(const eng::Sprite& picture);

  // The running manager, or nullptr.
  static G1_Tavoro_AlbumMgr* current() { return instance.get(); }

 protected:
  void start() override;
  void on_application_quit() override;

 private:
  // The picture of an album id, cached; empty (logged) when it has no resource.
  static eng::Sprite picture(std::int32_t id);
  static std::vector<std::int32_t> baseSet();
  template <class T>
  static std::vector<T> parseTable(const eng::TextAsset& asset, std::string_view text);
  template <class T>
  static std::vector<T> parseTable(const eng::TextAsset& asset) {
    return parseTable<T>(asset, asset.text);
  }

  static inline eng::Ref<G1_Tavoro_AlbumMgr>& instance = eng::RunFields<Fields>::get().instance;
};
