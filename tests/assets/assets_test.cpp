// The shipped assets: every sound of the clip table, every album picture and every
// picture the screens use exist and are well-formed files of the expected kind and size,
// checked on the files themselves and loaded through the engine's resource store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/run.h"

namespace {

namespace fs = std::filesystem;

// TAVORO_ASSETS_DIR has to be defined by the build; the file checks and the resource store below
// both start from this folder.
const fs::path kAssets = TAVORO_ASSETS_DIR;

// The game's clip table (resources "G1_Tavoro/audio/<name>").
const std::vector<std::string> kSounds = {
    "BGM",       "click",   "btn",        "boom_1",   "sucConnection", "connect-fail",
    "gift_open", "win",     "fail",       "dropboom", "little_star",   "board_load",
    "hint",      "shuffle", "timer_tick", "zhuanpan", "reward",        "dongjie",
    "flyheart",  "exit",    "move",       "tips",     "bonus",         "box_show",
};

// One expected picture. The same path serves the file checks, which add ".png" or ".sprite.json",
// and the resource store, which takes it as it is.
struct Picture {
  const char* path;  // resource path below assets/, without ".png"
  int width;
  int height;
  bool sliced;  // has a "<path>.sprite.json" with its 9-slice border
};

// Every picture that templates and screens rely on, with its size in pixels.
const std::vector<Picture> kPictures = {
    // Board pieces.
    {"G1_Tavoro/res/board/tile_bg", 128, 128, false},
    {"G1_Tavoro/res/board/tile_unknown", 128, 128, false},
    {"G1_Tavoro/res/board/tile_select", 144, 144, false},
    {"G1_Tavoro/res/board/path_line", 36, 12, true},
    {"G1_Tavoro/res/board/fly_star", 64, 64, false},
    {"G1_Tavoro/res/board/sparkle", 48, 48, false},
    {"G1_Tavoro/res/board/remove_effect", 160, 160, false},
    {"G1_Tavoro/res/board/fly_bomb", 96, 96, false},
    {"G1_Tavoro/res/board/explosion", 256, 256, false},
    {"G1_Tavoro/res/board/hint_glow", 160, 160, false},
    // Buttons, panels, dialogs, mask, bars.
    {"G1_Tavoro/res/ui/btn_orange", 160, 100, true},
    {"G1_Tavoro/res/ui/btn_green", 160, 100, true},
    {"G1_Tavoro/res/ui/btn_blue", 160, 100, true},
    {"G1_Tavoro/res/ui/btn_yellow", 160, 100, true},
    {"G1_Tavoro/res/ui/btn_purple", 160, 100, true},
    {"G1_Tavoro/res/ui/btn_grey", 160, 100, true},
    {"G1_Tavoro/res/ui/btn_pause", 96, 96, false},
    {"G1_Tavoro/res/ui/btn_home", 96, 96, false},
    {"G1_Tavoro/res/ui/btn_close", 80, 80, false},
    {"G1_Tavoro/res/ui/panel", 120, 120, true},
    {"G1_Tavoro/res/ui/panel_inner", 64, 64, true},
    {"G1_Tavoro/res/ui/dialog_frame", 200, 200, true},
    {"G1_Tavoro/res/ui/dialog_title", 320, 92, true},
    {"G1_Tavoro/res/ui/mask_dim", 16, 16, false},
    {"G1_Tavoro/res/ui/counter_pill", 96, 64, true},
    {"G1_Tavoro/res/ui/bar_loading_bg", 520, 48, true},
    {"G1_Tavoro/res/ui/bar_loading_fill", 508, 28, false},
    {"G1_Tavoro/res/ui/progress_bg", 64, 40, true},
    {"G1_Tavoro/res/ui/progress_fill", 64, 32, true},
    {"G1_Tavoro/res/ui/clock_bar_bg_normal", 600, 72, true},
    {"G1_Tavoro/res/ui/clock_bar_bg_challenge", 600, 72, true},
    {"G1_Tavoro/res/ui/clock_bar_fill", 470, 24, false},
    {"G1_Tavoro/res/ui/clock_bar_fill_low", 470, 24, false},
    {"G1_Tavoro/res/ui/clock_bar_fill_frozen", 470, 24, false},
    // Icons.
    {"G1_Tavoro/res/ui/icon_coin", 96, 96, false},
    {"G1_Tavoro/res/ui/icon_hint", 96, 96, false},
    {"G1_Tavoro/res/ui/icon_shuffle", 96, 96, false},
    {"G1_Tavoro/res/ui/icon_bomb", 96, 96, false},
    {"G1_Tavoro/res/ui/icon_frozen", 96, 96, false},
    {"G1_Tavoro/res/ui/icon_star", 96, 96, false},
    {"G1_Tavoro/res/ui/icon_heart", 96, 96, false},
    // Features.
    {"G1_Tavoro/res/ui/gift_chest_closed", 256, 256, false},
    {"G1_Tavoro/res/ui/gift_chest_open", 256, 256, false},
    {"G1_Tavoro/res/ui/lucky_box", 160, 160, false},
    {"G1_Tavoro/res/ui/turntable_wheel", 560, 560, false},
    {"G1_Tavoro/res/ui/turntable_rim", 640, 640, false},
    {"G1_Tavoro/res/ui/turntable_pointer", 96, 120, false},
    {"G1_Tavoro/res/ui/turntable_hub", 150, 150, false},
    {"G1_Tavoro/res/ui/signin_cell", 150, 190, false},
    {"G1_Tavoro/res/ui/signin_cell_big", 310, 190, false},
    {"G1_Tavoro/res/ui/signin_today", 150, 190, false},
    {"G1_Tavoro/res/ui/signin_signed", 96, 96, false},
    {"G1_Tavoro/res/ui/album_lock", 64, 64, false},
    {"G1_Tavoro/res/ui/album_new", 80, 44, false},
    {"G1_Tavoro/res/ui/album_cell", 140, 140, false},
    {"G1_Tavoro/res/ui/album_part_bg_1", 120, 120, true},
    {"G1_Tavoro/res/ui/album_part_bg_2", 120, 120, true},
    {"G1_Tavoro/res/ui/album_part_bg_3", 120, 120, true},
    {"G1_Tavoro/res/ui/album_part_bg_4", 120, 120, true},
    {"G1_Tavoro/res/ui/switch_on", 120, 64, false},
    {"G1_Tavoro/res/ui/switch_off", 120, 64, false},
    {"G1_Tavoro/res/ui/vib_level_0", 120, 64, false},
    {"G1_Tavoro/res/ui/vib_level_1", 120, 64, false},
    {"G1_Tavoro/res/ui/vib_level_2", 120, 64, false},
    {"G1_Tavoro/res/ui/vib_level_3", 120, 64, false},
    // Backgrounds.
    {"G1_Tavoro/res/ui/bg_normal", 720, 1560, false},
    {"G1_Tavoro/res/ui/bg_challenge", 720, 1560, false},
    {"G1_Tavoro/res/ui/bg_home", 720, 1560, false},
    // Localised pictures.
    {"G1_Tavoro/i18n/res/sprite/zh/title_logo", 600, 300, false},
    {"G1_Tavoro/i18n/res/sprite/en/title_logo", 600, 300, false},
    // The SDK's own pictures.
    {"CorvaneSDK/image/ageAppropriate/age8", 64, 82, false},
    {"CorvaneSDK/image/ageAppropriate/age12", 64, 82, false},
    {"CorvaneSDK/image/ageAppropriate/age16", 64, 82, false},
    {"CorvaneSDK/image/toast_bg", 96, 80, true},
    {"CorvaneSDK/image/loading_spinner", 96, 96, false},
};

// Binary mode keeps the bytes unchanged, since the readers below work with fixed offsets. A file
// that cannot be opened gives nullopt, an empty one an empty string.
std::optional<std::string> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads a big-endian number, the order PNG uses: the bytes 00 00 00 80 give 128. The caller makes
// sure that four bytes are there.
std::uint32_t be32(const std::string& s, size_t at) {
  auto b = [&](size_t i) {
    // Going through unsigned char keeps a byte such as 0x80 at 128; a signed char would be widened
    // to a negative number and spoil the higher bits.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}
// The same for little-endian numbers, the order RIFF uses: 10 00 00 00 gives 16.
std::uint32_t le32(const std::string& s, size_t at) {
  auto b = [&](size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i]));
  };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}
// The bytes 00 80 give 32768; read_wav turns a sample into its signed value afterwards, here
// -32768.
std::uint16_t le16(const std::string& s, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) |
                                    static_cast<unsigned char>(s[at + 1]) << 8);
}

// What the tests need from a PNG header; the defaults are overwritten together once the header has
// been checked.
struct PngInfo {
  int width = 0, height = 0, bit_depth = 0, colour_type = 0;
};

// Signature, then IHDR as the first chunk.
std::optional<PngInfo> read_png(const fs::path& p, std::string* why) {
  auto data = read_file(p);
  // The comma stores the reason and then returns nullopt. why is written without a check, so
  // callers must pass a string.
  if (!data) return *why = "missing", std::nullopt;
  static const std::string kSig("\x89PNG\r\n\x1a\n", 8);
  // 33 bytes are the signature (8) and a whole IHDR chunk: length (4), name (4), data (13) and
  // checksum (4). With that many present, the fixed offsets below are in range.
  if (data->size() < 33 || data->compare(0, 8, kSig) != 0)
    return *why = "not a PNG signature", std::nullopt;
  // The chunk's length stands at 8 and its name at 12, so its data begins at 16.
  if (be32(*data, 8) != 13 || data->compare(12, 4, "IHDR") != 0)
    return *why = "no IHDR first", std::nullopt;
  // Width and height take four bytes each, at 16 and 20; bit depth and colour type are the single
  // bytes after them.
  PngInfo info{static_cast<int>(be32(*data, 16)), static_cast<int>(be32(*data, 20)),
               static_cast<unsigned char>((*data)[24]), static_cast<unsigned char>((*data)[25])};
  // Only looks for the chunk names; the pixels are not decoded and the checksums not compared
  // here.
  if (data->find("IDAT") == std::string::npos || data->find("IEND") == std::string::npos)
    return *why = "no image data", std::nullopt;
  return info;
}

// The format fields come from the "fmt " chunk, frames and peak from the samples in "data".
struct WavInfo {
  int format = 0, channels = 0, rate = 0, bits = 0;
  // A frame is one sample for each channel, so frames divided by rate is the length in seconds.
  std::size_t frames = 0;
  int peak = 0;  // largest absolute sample
};

// RIFF/WAVE with a PCM "fmt " chunk and a nonempty "data" chunk.
std::optional<WavInfo> read_wav(const fs::path& p, std::string* why) {
  auto data = read_file(p);
  if (!data) return *why = "missing", std::nullopt;
  // 44 bytes are the smallest usual layout: 12 for the RIFF header, 24 for a "fmt " chunk with 16
  // bytes of data, and 8 for the head of "data".
  if (data->size() < 44 || data->compare(0, 4, "RIFF") != 0 || data->compare(8, 4, "WAVE") != 0)
    return *why = "not RIFF/WAVE", std::nullopt;
  WavInfo info;
  bool have_fmt = false, have_data = false;
  // Walks the chunks from the first one behind "WAVE". Each starts with a name and a size of four
  // bytes each; fewer than 8 bytes left at the end are ignored.
  for (size_t at = 12; at + 8 <= data->size();) {
    std::string id = data->substr(at, 4);
    size_t size = le32(*data, at + 4);
    size_t body = at + 8;
    // Checked for unknown chunks too, before anything in the body is read, so a wrong size cannot
    // lead a read past the end.
    if (body + size > data->size())
      return *why = "chunk " + id + " runs past the end", std::nullopt;
    // A longer "fmt " chunk is accepted, because the fields read here all lie in its first 16
    // bytes. Chunks with other names are stepped over.
    if (id == "fmt " && size >= 16) {
      info.format = le16(*data, body);
      info.channels = le16(*data, body + 2);
      info.rate = static_cast<int>(le32(*data, body + 4));
      info.bits = le16(*data, body + 14);
      // "data" counts only after this is set, because its samples cannot be interpreted without
      // channels and bits. A "data" chunk placed before "fmt " is passed over.
      have_fmt = true;
    } else if (id == "data" && have_fmt && info.bits == 16 && info.channels > 0) {
      // A 16-bit sample takes two bytes: 88200 bytes in one channel are 44100 frames. The channels
      // test above keeps the divisor from being zero.
      info.frames = size / (2 * static_cast<size_t>(info.channels));
      // The condition i + 1 < size leaves out a single odd byte at the end, which is no whole
      // sample.
      for (size_t i = 0; i + 1 < size; i += 2) {
        // Held as an int so that -32768 can be negated; 32768 does not fit in 16 bits.
        int v = static_cast<std::int16_t>(le16(*data, body + i));
        info.peak = std::max(info.peak, v < 0 ? -v : v);
      }
      have_data = true;
    }
    // RIFF pads a chunk of odd size to an even one without counting the extra byte: after a size
    // of 5 the next chunk starts 6 bytes further on.
    at = body + size + (size & 1);
  }
  if (!have_fmt) return *why = "no fmt chunk", std::nullopt;
  // Also the result for a file whose samples are not 16 bits wide, since its "data" chunk is then
  // skipped.
  if (!have_data) return *why = "no 16-bit data chunk", std::nullopt;
  return info;
}

TEST(Assets, EverySoundOfTheTableIsA16BitPcmWav) {
  for (const auto& name : kSounds) {
    SCOPED_TRACE(name);
    std::string why;
    auto wav = read_wav(kAssets / "G1_Tavoro/audio" / (name + ".wav"), &why);
    // ASSERT rather than EXPECT, because the lines below dereference wav; the first unreadable
    // sound ends the test, while wrong values are reported sound by sound.
    ASSERT_TRUE(wav) << why;
    EXPECT_EQ(wav->format, 1);  // PCM
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_TRUE(wav->rate == 22050 || wav->rate == 44100) << wav->rate;
    EXPECT_GT(wav->frames, 0u);
    // Never clipped: the peak stays below -1 dBFS.
    EXPECT_LT(wav->peak, 29205);
    EXPECT_GT(wav->peak, 1000);  // and not silent
    // At 22050 frames a second, 661500 frames make 30 seconds, just enough for "BGM".
    double seconds = static_cast<double>(wav->frames) / wav->rate;
    // "BGM" has only a lower limit and the other sounds only an upper one.
    if (name == "BGM")
      EXPECT_GE(seconds, 30.0);
    else
      EXPECT_LE(seconds, 5.0);  // effects are short
  }
}

// Checks the header of each listed file on its own, without the engine, so a failure here points
// at the asset and not at the loader.
TEST(Assets, EveryRequiredPictureHasItsSize) {
  for (const auto& pic : kPictures) {
    SCOPED_TRACE(pic.path);
    std::string why;
    auto png = read_png(kAssets / (std::string(pic.path) + ".png"), &why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->width, pic.width);
    EXPECT_EQ(png->height, pic.height);
    EXPECT_EQ(png->colour_type, 6);  // RGBA
    // Eight bits for each of the four channels, so a pixel takes four bytes.
    EXPECT_EQ(png->bit_depth, 8);
  }
}

// Covers only the rows marked as sliced; that the others have no border is checked through the
// resource store further down.
TEST(Assets, SlicedPicturesCarryBordersThatFit) {
  for (const auto& pic : kPictures) {
    if (!pic.sliced) continue;
    SCOPED_TRACE(pic.path);
    auto text = read_file(kAssets / (std::string(pic.path) + ".sprite.json"));
    ASSERT_TRUE(text);
    // Parsing without exceptions turns broken JSON into a value that is no object, so the
    // assertion below reports it.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(j.is_object() && j.contains("border") && j["border"].is_array() &&
                j["border"].size() == 4);
    std::vector<int> b = j["border"].get<std::vector<int>>();  // left, bottom, right, top
    // A middle is left to stretch both ways (a border of 0 slices nothing that way).
    EXPECT_LT(b[0] + b[2], pic.width);
    // For path_line, 36 by 12, left and right may add up to 35 at most, and bottom and top to 11.
    EXPECT_LT(b[1] + b[3], pic.height);
  }
}

TEST(Assets, AlbumConfigurationHasABaseSetAndFourSectionsWithPictures) {
  auto text = read_file(kAssets / "G1_Tavoro/config/album.json");
  ASSERT_TRUE(text);
  auto album = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_TRUE(album.is_array());
  std::set<int> ids;
  std::map<int, int> per_type;
  // The first in the order of the file, not the one with the lowest id; moving entries around in
  // the configuration can change it.
  std::optional<int> first_collectable;
  for (const auto& item : album) {
    // at() throws when a field is missing, and that fails the test as well.
    int id = item.at("id").get<int>();
    int type = item.at("type").get<int>();
    // insert reports false for an id that is already in the set, which gives the duplicate check
    // without a second search.
    EXPECT_TRUE(ids.insert(id).second) << "duplicate id " << id;
    ++per_type[type];
    if (type >= 2 && !first_collectable) first_collectable = id;
    SCOPED_TRACE(id);
    std::string why;
    // Album pictures are found by id alone, so entry 7 needs the file "7.png".
    auto png = read_png(kAssets / "G1_Tavoro/res/album" / (std::to_string(id) + ".png"), &why);
    ASSERT_TRUE(png) << why;
    EXPECT_EQ(png->width, 128);
    EXPECT_EQ(png->height, 128);
  }
  EXPECT_GE(ids.size(), 96u);
  // Indexing adds an entry of 0 when no item has type 1, which would raise the size checked next;
  // in that case this line has failed already.
  EXPECT_GE(per_type[1], 24);      // the base set fills a board's 24 kinds
  EXPECT_GE(per_type.size(), 5u);  // type 1 and at least four collectable sections
  // 101 belongs to the base set: a stored owned list holding 101 is the whole list, so the
  // base set stored on first use must hold it.
  EXPECT_EQ(first_collectable, 102);
  // A second pass collects the ids of type 1, for the checks that particular ones belong to the
  // base set.
  std::set<int> base;
  for (const auto& item : album)
    if (item.at("type").get<int>() == 1) base.insert(item.at("id").get<int>());
  EXPECT_TRUE(base.count(101));
  // Together with 101 this asks for at least 33 entries of type 1, more than the 24 needed above.
  for (int id = 1; id <= 32; ++id) EXPECT_TRUE(base.count(id)) << id;
}

// The reverse of the test before it: that one goes from the entries to the files, this one from
// the files to the entries, so a picture left behind by a removed entry is found.
TEST(Assets, EveryAlbumPictureFileIsInTheConfiguration) {
  auto album = nlohmann::json::parse(
      read_file(kAssets / "G1_Tavoro/config/album.json").value_or(""), nullptr, false);
  std::set<std::string> listed;
  for (const auto& item : album) listed.insert(std::to_string(item.at("id").get<int>()) + ".png");
  int files = 0;
  for (const auto& e : fs::directory_iterator(kAssets / "G1_Tavoro/res/album")) {
    // Files of other kinds in the folder are passed over and not counted.
    if (e.path().extension() != ".png") continue;
    ++files;
    EXPECT_TRUE(listed.count(e.path().filename().string())) << e.path();
  }
  // Without this an empty folder would pass, as the loop would have nothing to check.
  EXPECT_GE(files, 96);
}

// Judges the font by its size and its first four bytes; single characters are not looked up.
TEST(Assets, FontCoversChineseAndLatin) {
  auto font = read_file(kAssets / "fonts/DroidSansFallbackFull.ttf");
  ASSERT_TRUE(font);
  // An ASSERT, so the header is read only when the bytes are there.
  ASSERT_GT(font->size(), 1000000u);       // the full CJK fallback, not a subset
  EXPECT_EQ(be32(*font, 0), 0x00010000u);  // TrueType outlines
}

std::vector<int> album_ids() {
  auto album = nlohmann::json::parse(
      read_file(kAssets / "G1_Tavoro/config/album.json").value_or(""), nullptr, false);
  // Stays empty when the configuration is not an array; the test that uses the ids asserts a
  // minimum number, so it cannot pass on an empty list.
  std::vector<int> ids;
  if (album.is_array())
    for (const auto& item : album) ids.push_back(item.value("id", 0));
  return ids;
}

// -- The same assets as the game loads them: through the resource store. --

class AssetsInStore : public ::testing::Test {
 protected:
  // The members exist by the time this body runs, so the mixer can be made current here.
  AssetsInStore() { mixer.make_current(); }
  // Runs before the members are destroyed, so the cached clips are dropped while the mixer and the
  // run still exist.
  void TearDown() override { eng::AudioClip::clear_cache(); }
  eng::Run run;  // the store and the clips' mixer belong to the run
  // Members are built in the order written and destroyed in reverse: run comes first, so it is
  // there before store and mixer and outlives both.
  eng::ResourceStore store{kAssets.string()};
  eng::Mixer mixer;
};

TEST_F(AssetsInStore, EverySoundOfTheTableLoadsAsAClip) {
  for (const auto& name : kSounds) {
    SCOPED_TRACE(name);
    // The store is given the name without ".wav", unlike the file check above.
    auto clip = eng::AudioClip::load(store, "G1_Tavoro/audio/" + name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->frames(), 0);
    // 0.02 seconds are 441 frames at 22050 a second, so a clip of only a few samples fails.
    EXPECT_GT(clip->length(), 0.02f);
  }
  // Used without a null check because "BGM" is in kSounds and the loop has just asserted that it
  // loads.
  EXPECT_GE(eng::AudioClip::load(store, "G1_Tavoro/audio/BGM")->length(), 30.0f);
}

TEST_F(AssetsInStore, EveryAlbumPictureLoadsAsASprite) {
  auto ids = album_ids();
  // Keeps the loop from passing with few or no ids.
  ASSERT_GE(ids.size(), 96u);
  for (int id : ids) {
    SCOPED_TRACE(id);
    std::string error;
    auto sprite = store.load_sprite("G1_Tavoro/res/album/" + std::to_string(id), &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite.texture->width, 128);
    EXPECT_EQ(sprite.texture->height, 128);
  }
  auto listed = store.list("G1_Tavoro/res/album", eng::ResourceKind::Picture);
  // Each id has loaded by now, so with unique ids an equal count means that the folder holds no
  // picture beyond the listed ones.
  EXPECT_EQ(listed.size(), ids.size());
}

TEST_F(AssetsInStore, EveryRequiredPictureLoadsWithItsSizeAndBorder) {
  for (const auto& pic : kPictures) {
    SCOPED_TRACE(pic.path);
    std::string error;
    auto sprite = store.load_sprite(pic.path, &error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite.texture->width, pic.width);
    EXPECT_EQ(sprite.texture->height, pic.height);
    // Works in both directions: a sliced picture without a border fails, and so does a plain
    // picture that has one.
    EXPECT_EQ(!sprite.border.empty(), pic.sliced);
  }
}

// Both are asked for without their file extension, which shows that the store finds a font and a
// text by resource path.
TEST_F(AssetsInStore, TheFontAndTheAlbumConfigurationLoad) {
  EXPECT_TRUE(store.load_font("fonts/DroidSansFallbackFull"));
  auto text = store.load_text("G1_Tavoro/config/album");
  ASSERT_TRUE(text);
  EXPECT_TRUE(nlohmann::json::parse(*text, nullptr, false).is_array());
}

}  // namespace
