// screens_sheet: lays pictures out on one contact sheet, in groups under a heading, each
// picture reduced to kThumbWidth with its file name beneath it.
//
//   screens_sheet OUT.png FONT.ttf --group HEADING A.png B.png ... [--group HEADING ...]
//
// Exit code 0 when the sheet was written, 2 for a bad command line, 1 when a picture or
// the font cannot be read or the sheet cannot be written.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The column step is kThumbWidth + kGap = 162 pixels, used both for the sheet's width and for
// placing pictures, so the two have to change together.
constexpr int kThumbWidth = 150;
constexpr int kColumns = 10;
constexpr int kPad = 16;
// Separates neighbouring columns, and also the bottom of a caption from the next row or heading.
constexpr int kGap = 12;
constexpr int kCaption = 24;  // height of the file name under a picture
constexpr int kHeading = 44;
constexpr SDL_Colour kInk{122, 74, 46, 255};
constexpr Uint8 kPaper[3] = {255, 244, 226};

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// After parse each group holds at least one file; run keeps its thumbnails in the same order as
// groups and files.
struct Group {
  std::string heading;
  std::vector<std::string> files;
};

// RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which lets shrink
// address channels by index. The result is null if SDL cannot create the surface.
Surface rgba(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

// The picture reduced to width (the height kept in proportion), each pixel the mean of the
// pixels it covers, so that text and lines stay readable.
Surface shrink(SDL_Surface& picture, int width) {
  Surface source(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_RGBA32, 0));
  // The division rounds down, so 750 x 1334 becomes 150 x 266; a very flat picture such as 4000 x
  // 10 would come to 0 and is held at 1.
  int height = std::max(1, picture.h * width / std::max(1, picture.w));
  Surface out = rgba(width, height);
  if (!source || !out) return nullptr;
  auto at = [](SDL_Surface& s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than 4 * w because of padding.
    return static_cast<Uint8*>(s.pixels) + y * s.pitch + x * 4;
  };
  for (int y = 0; y < height; ++y) {
    // Neighbouring boxes share their borders, so when reducing, each source pixel is counted once:
    // at 750 pixels wide, x = 1 covers columns 5 to 9. The max keeps a box at least one pixel wide
    // when the source is smaller than the thumbnail, which would otherwise make count zero.
    int y0 = y * source->h / height, y1 = std::max(y0 + 1, (y + 1) * source->h / height);
    for (int x = 0; x < width; ++x) {
      int x0 = x * source->w / width, x1 = std::max(x0 + 1, (x + 1) * source->w / width);
      unsigned sum[4] = {};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += at(*source, sx, sy)[c];
      unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) at(*out, x, y)[c] = static_cast<Uint8>(sum[c] / count);
    }
  }
  return out;
}

// Draws with x as the left edge or, given centre_width, centred in that width from x. A text that
// cannot be rendered is left out without failing the sheet.
void draw_text(SDL_Surface& sheet, TTF_Font& font, const std::string& text, int x, int y,
               int centre_width = 0) {
  Surface label(TTF_RenderUTF8_Blended(&font, text.c_str(), kInk));
  if (!label) return;
  // A label wider than the space spills over equally on both sides: 200 in 150 moves x by -25.
  if (centre_width > 0) x += (centre_width - label->w) / 2;
  SDL_Rect to{x, y, label->w, label->h};
  SDL_BlitSurface(label.get(), nullptr, &sheet, &to);
}

// Parses "OUT FONT --group HEADING FILE... ..."; false when it does not read.
bool parse(int argc, char** argv, std::string& out, std::string& font, std::vector<Group>& groups) {
  if (argc < 5) return false;
  out = argv[1];
  font = argv[2];
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--group") {
      // The word after --group is taken as the heading whatever it looks like.
      if (++i >= argc) return false;
      groups.push_back({argv[i], {}});
    } else if (groups.empty()) {
      return false;
    } else {
      groups.back().files.emplace_back(argv[i]);
    }
  }
  // Refuses a heading with no pictures, including the five-argument line that passes the first
  // check.
  return std::ranges::all_of(groups, [](const Group& g) { return !g.files.empty(); });
}

// Works in two passes: all pictures are loaded and reduced first, because the tallest thumbnail
// sets the row height for the whole sheet, and only then is the sheet created and drawn. An
// unreadable picture therefore ends the run before anything is written.
int run(const std::string& out, TTF_Font& small, TTF_Font& large,
        const std::vector<Group>& groups) {
  std::vector<std::vector<Surface>> thumbs;
  int thumb_height = 0;
  for (const Group& group : groups) {
    auto& row = thumbs.emplace_back();
    for (const std::string& file : group.files) {
      Surface picture(IMG_Load(file.c_str()));
      if (!picture) {
        std::cerr << "screens_sheet: cannot read " << file << ": " << IMG_GetError() << "\n";
        return 1;
      }
      row.push_back(shrink(*picture, kThumbWidth));
      if (!row.back()) return 1;
      thumb_height = std::max(thumb_height, row.back()->h);
    }
  }
  int cell_height = thumb_height + kCaption + kGap;
  // Rows are rounded up before multiplying: 10 files take (10 + 9) / 10 = 1 row, 11 take 2. The
  // drawing loop advances y by these same amounts, so a change to one needs the other.
  int height = kPad;
  for (const Group& group : groups)
    height +=
        kHeading + (static_cast<int>(group.files.size()) + kColumns - 1) / kColumns * cell_height;
  // The last column needs no gap after it: 32 + 10 * 162 - 12 = 1640 pixels.
  Surface sheet = rgba(kPad * 2 + kColumns * (kThumbWidth + kGap) - kGap, height);
  if (!sheet) return 1;
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, kPaper[0], kPaper[1], kPaper[2]));
  int y = kPad;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    draw_text(*sheet, large, groups[g].heading, kPad, y);
    y += kHeading;
    for (std::size_t i = 0; i < thumbs[g].size(); ++i) {
      // Picture 12 goes to column 2 of the second row, at x = 16 + 2 * 162 = 340.
      int x = kPad + static_cast<int>(i % kColumns) * (kThumbWidth + kGap);
      int top = y + static_cast<int>(i / kColumns) * cell_height;
      SDL_Rect to{x, top, thumbs[g][i]->w, thumbs[g][i]->h};
      SDL_BlitSurface(thumbs[g][i].get(), nullptr, sheet.get(), &to);
      std::string name = std::filesystem::path(groups[g].files[i]).stem().string();
      // Captions hang from the tallest thumbnail's height, not their own picture's, so they line
      // up along a row.
      draw_text(*sheet, small, name, x, top + thumb_height + 2, kThumbWidth);
    }
    y += (static_cast<int>(thumbs[g].size()) + kColumns - 1) / kColumns * cell_height;
  }
  if (IMG_SavePNG(sheet.get(), out.c_str()) != 0) {
    std::cerr << "screens_sheet: cannot write " << out << ": " << IMG_GetError() << "\n";
    return 1;
  }
  std::cout << "screens_sheet: " << out << " (" << sheet->w << " x " << sheet->h << ")\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, font_file;
  std::vector<Group> groups;
  if (!parse(argc, argv, out, font_file, groups)) {
    std::cerr << "usage: screens_sheet OUT.png FONT.ttf --group HEADING FILE... [--group ...]\n";
    return 2;
  }
  // The two calls report differently: TTF_Init returns 0 on success, IMG_Init the formats it
  // loaded, so there 0 is failure.
  if (TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
    std::cerr << "screens_sheet: " << SDL_GetError() << "\n";
    return 1;
  }
  // A TTF_Font carries one point size, so the file is opened once for captions and once for
  // headings.
  TTF_Font* small = TTF_OpenFont(font_file.c_str(), 15);
  TTF_Font* large = TTF_OpenFont(font_file.c_str(), 24);
  int code = 1;
  if (small && large) {
    code = run(out, *small, *large, groups);
  } else {
    std::cerr << "screens_sheet: cannot read the font " << font_file << "\n";
  }
  // Fonts have to be closed before TTF_Quit shuts the library down.
  if (small) TTF_CloseFont(small);
  if (large) TTF_CloseFont(large);
  IMG_Quit();
  TTF_Quit();
  return code;
}
