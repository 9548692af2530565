// Picture: a screenshot read back for checks: is it more than a blank screen, and how much
// of it differs from another one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class Picture {
 public:
  // The PNG file's pixels, or none when it cannot be read.
  static std::optional<Picture> load(const std::filesystem::path& file);

  int width() const { return width_; }
  int height() const { return height_; }
  // Distinct colours.
  std::size_t colours() const;
  // Share of the pixels that have the most common colour (1: one flat colour).
  double flat_share() const;
  // Share of the pixels that differ clearly (a channel by more than 24) from the same pixel
  // of other; 1 when the sizes differ.
  double difference(const Picture& other) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // RGB, 0xRRGGBB, row by row
};
