// Floats from text: the grammar of std::from_chars (finite decimals only), the float nearest
// the exact value with ties to even, and the ends of the range.
#include "engine/core/from_chars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace eng {
namespace {

struct Read {
  std::errc error;
  std::size_t used;
  float value;
};

Read read(const std::string& text) {
  float value = -1234.5f;  // untouched unless the read succeeds
  auto [end, error] = from_chars(text.data(), text.data() + text.size(), value);
  return {error, static_cast<std::size_t>(end - text.data()), value};
}

float float_of_bits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The exact decimal of a double (every float and every midpoint of two is one).
std::string exact(double v) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "%.118e", v);
  return buffer;
}

TEST(FromCharsTest, ReadsTheGrammarOfFromCharsAndNothingElse) {
  constexpr std::errc ok{}, invalid = std::errc::invalid_argument,
                            range = std::errc::result_out_of_range;
  struct Case {
    const char* text;
    std::errc error;
    std::size_t used;
    float value;
  };
  const Case cases[] = {
      {"0.5", ok, 3, 0.5f},
      {"-12.25", ok, 6, -12.25f},
      {"1.", ok, 2, 1.0f},
      {".5", ok, 2, 0.5f},
      {"000120", ok, 6, 120.0f},
      {"0.000123", ok, 8, 0.000123f},
      {"12e3", ok, 4, 12000.0f},
      {"1E-2", ok, 4, 0.01f},
      {"2.5e+1", ok, 6, 25.0f},
      {"0e999999999", ok, 11, 0.0f},
      {"1e", ok, 1, 1.0f},  // a bare exponent is not part of the number
      {"1e+", ok, 1, 1.0f},
      {"1.5.2", ok, 3, 1.5f},
      {"7 apples", ok, 1, 7.0f},
      {"0x1p3", ok, 1, 0.0f},  // no hexadecimal
      {"", invalid, 0, -1234.5f},
      {".", invalid, 0, -1234.5f},
      {"-", invalid, 0, -1234.5f},
      {"+1", invalid, 0, -1234.5f},
      {" 1", invalid, 0, -1234.5f},
      {"e5", invalid, 0, -1234.5f},
      {"inf", invalid, 0, -1234.5f},
      {"-infinity", invalid, 0, -1234.5f},
      {"nan", invalid, 0, -1234.5f},
      {"3.4028235e38", ok, 12, FLT_MAX},
      {"3.40282357e38", range, 13, -1234.5f},  // past the midpoint to 2^128
      {"1e39", range, 4, -1234.5f},
      {"-1e99999999999", range, 14, -1234.5f},
      {"1.17549435e-38", ok, 14, FLT_MIN},
      {"1e-45", ok, 5, FLT_TRUE_MIN},
      {"8e-46", ok, 5, FLT_TRUE_MIN},
      {"7e-46", range, 5, -1234.5f},  // below half the least denormal
      {"1e-99999", range, 8, -1234.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Read r = read(c.text);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.used, c.used);
    EXPECT_EQ(r.value, c.value);
  }
  Read negative_zero = read("-0.0");
  EXPECT_EQ(negative_zero.error, ok);
  EXPECT_TRUE(negative_zero.value == 0 && std::signbit(negative_zero.value));
}

TEST(FromCharsTest, LongNumbersRoundAsTheirExactValue) {
  // 1 + 2^-24 is the midpoint between 1 and the next float: ties go to the even 1, anything
  // above it, however far out, to the next float.
  const std::string midpoint = "1.000000059604644775390625";
  const float above_one = std::nextafter(1.0f, 2.0f);
  struct Case {
    std::string text;
    float value;
  };
  const Case cases[] = {
      {midpoint, 1.0f},
      {midpoint + std::string(300, '0'), 1.0f},
      {midpoint + std::string(300, '0') + "1", above_one},
      {"1.000000059604644775390624" + std::string(300, '9'), 1.0f},
      {std::string(300, '0') + "1" + std::string(30, '0'), 1e30f},
      {"0." + std::string(40, '0') + "14012984643e-4", FLT_TRUE_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    Read r = read(c.text);
    EXPECT_EQ(r.error, std::errc());
    EXPECT_EQ(r.used, c.text.size());
    EXPECT_EQ(r.value, c.value);
  }
}

// Across the range, denormals included: the shortest text of a float reads back as it, its
// exact decimal too, and the midpoint to the next float goes to the even one of the two,
// a hair below it to the lower and a hair above to the upper.
TEST(FromCharsTest, EveryFloatReadsBackAndMidpointsRoundToEven) {
  for (std::uint32_t bits = 1; bits < 0x7f7fffffu; bits += 200003) {
    float low = float_of_bits(bits), high = float_of_bits(bits + 1);
    char shortest[32];
    auto written = std::to_chars(shortest, shortest + sizeof shortest, low);
    ASSERT_EQ(read(std::string(shortest, written.ptr)).value, low) << shortest;
    ASSERT_EQ(read(exact(low)).value, low) << exact(low);
    double middle = (static_cast<double>(low) + high) / 2;  // exact: 25 bits
    float even = (bits & 1) ? high : low;
    ASSERT_EQ(read(exact(middle)).value, even) << exact(middle);
    ASSERT_EQ(read(exact(std::nextafter(middle, 0.0))).value, low) << exact(middle);
    ASSERT_EQ(read(exact(std::nextafter(middle, 1e300))).value, high) << exact(middle);
  }
}

}  // namespace
}  // namespace eng
