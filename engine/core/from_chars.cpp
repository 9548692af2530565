#include "engine/core/from_chars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
namespace {

// A float's 24-bit significand and the exponent range of its last bit (denormals at -149).
constexpr int kSignificandBits = 24;
constexpr int kLowestExponent = -149;
constexpr int kHighestExponent = 127 - (kSignificandBits - 1);
// Every float and every midpoint between two has at most 113 significant decimal digits,
// so digits past these change the rounding only by being there (see read_digits).
constexpr std::size_t kKeptDigits = 120;
// Outside these decimal magnitudes a number is surely beyond the float range or rounds to 0.
constexpr long kOverflowMagnitude = 39;    // >= 1e39
constexpr long kUnderflowMagnitude = -46;  // < 1e-46, below half the least denormal

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An unsigned integer of any size, just what exact rounding needs.
class BigNumber {
 public:
  explicit BigNumber(std::uint32_t v = 0) {
    if (v) limbs_.push_back(v);
  }

  // *this = *this * factor + addend.
  void multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  void multiply_by_power_of_ten(long exponent) {
    for (; exponent > 0; exponent -= 9)
      multiply_add(exponent >= 9 ? 1000000000u : power10(exponent), 0);
  }
  void shift_left(int bits) {
    if (limbs_.empty() || bits <= 0) return;
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
    if (int rest = bits % 32) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        std::uint32_t next = limb >> (32 - rest);
        limb = (limb << rest) | carry;
        carry = next;
      }
      if (carry) limbs_.push_back(carry);
    }
  }
  void shift_right_one() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
      limbs_[i] = (limbs_[i] >> 1) | high;
    }
    trim();
  }
  // *this -= other, which is not larger.
  void subtract(const BigNumber& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t d = std::int64_t{limbs_[i]} - borrow -
                       (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
      borrow = d < 0;
      limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    trim();
  }
  int bit_length() const {
    if (limbs_.empty()) return 0;
    int top = 32;
    while (!(limbs_.back() >> (top - 1))) --top;
    return static_cast<int>(limbs_.size() - 1) * 32 + top;
  }
  friend int compare(const BigNumber& a, const BigNumber& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

 private:
  static std::uint32_t power10(long exponent) {
    std::uint32_t p = 1;
    while (exponent-- > 0) p *= 10;
    return p;
  }
  void trim() {
    while (!limbs_.empty() && !limbs_.back()) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero at the top
};

// The text's value as digits * 10^exponent, the digits without leading zeros.
struct Decimal {
  std::string digits;
  long exponent = 0;
};

// Reads digits with an optional point; false when there is no digit. Of a long number only
// kKeptDigits are kept, and a last digit 1 stands for any non-zero ones dropped: no float
// or midpoint lies strictly between the kept number and the next one of as many digits, so
// the rounding is the same.
bool read_digits(const char*& p, const char* last, Decimal& d) {
  bool any = false, dropped_non_zero = false, after_point = false;
  for (; p != last; ++p) {
    if (*p == '.' && !after_point) {
      after_point = true;
      continue;
    }
    if (!is_digit(*p)) break;
    any = true;
    if (d.digits.empty() && *p == '0') {
      if (after_point) --d.exponent;
    } else if (d.digits.size() < kKeptDigits) {
      d.digits.push_back(*p);
      if (after_point) --d.exponent;
    } else {
      dropped_non_zero = dropped_non_zero || *p != '0';
      if (!after_point) ++d.exponent;
    }
  }
  if (dropped_non_zero) {
    d.digits.push_back('1');
    --d.exponent;
  }
  return any;
}

// Adds an exponent part ("e-12") when one follows; a bare "e" is not part of the number.
void read_exponent(const char*& p, const char* last, Decimal& d) {
  if (p == last || (*p != 'e' && *p != 'E')) return;
  const char* q = p + 1;
  bool negative = q != last && *q == '-';
  if (q != last && (*q == '-' || *q == '+')) ++q;
  if (q == last || !is_digit(*q)) return;
  long exponent = 0;
  for (; q != last && is_digit(*q); ++q)
    exponent = std::min(exponent * 10 + (*q - '0'), 100000L);  // far past any float
  d.exponent += negative ? -exponent : exponent;
  p = q;
}

// floor(n * 2^-k / d) and how twice the remainder compares with the divisor.
struct Quotient {
  std::uint32_t q = 0;
  int half = 0;  // <0, 0, >0: the rest is below, at or above one half
};

Quotient divide(BigNumber n, BigNumber d, int k) {
  if (k < 0) n.shift_left(-k);
  if (k > 0) d.shift_left(k);
  Quotient result;
  // The quotient has at most kSignificandBits + 1 bits.
  BigNumber shifted = d;
  shifted.shift_left(kSignificandBits + 1);
  for (int bit = kSignificandBits + 1; bit >= 0; --bit, shifted.shift_right_one()) {
    if (compare(n, shifted) >= 0) {
      n.subtract(shifted);
      result.q |= std::uint32_t{1} << bit;
    }
  }
  n.shift_left(1);
  result.half = compare(n, d);
  return result;
}

// The float nearest n / d (ties to even), n and d not zero; nothing when out of range.
std::optional<float> nearest_float(const BigNumber& n, const BigNumber& d) {
  int k = std::max(n.bit_length() - d.bit_length() - kSignificandBits, kLowestExponent);
  Quotient r = divide(n, d, k);
  if (r.q >> kSignificandBits) r = divide(n, d, ++k);
  std::uint32_t q = r.q;
  if (r.half > 0 || (r.half == 0 && (q & 1))) ++q;
  if (q >> kSignificandBits) {
    q >>= 1;
    ++k;
  }
  if (q == 0 || k > kHighestExponent) return std::nullopt;
  return std::ldexp(static_cast<float>(q), k);
}

}  // namespace

std::from_chars_result from_chars(const char* first, const char* last, float& value) {
  const char* p = first;
  bool negative = p != last && *p == '-';
  if (negative) ++p;
  Decimal d;
  if (!read_digits(p, last, d)) return {first, std::errc::invalid_argument};
  read_exponent(p, last, d);
  if (d.digits.empty()) {
    value = negative ? -0.0f : 0.0f;
    return {p, std::errc()};
  }
  long magnitude = static_cast<long>(d.digits.size()) + d.exponent;  // value < 10^magnitude
  if (magnitude - 1 >= kOverflowMagnitude || magnitude < kUnderflowMagnitude)
    return {p, std::errc::result_out_of_range};
  BigNumber numerator, denominator(1);
  for (char c : d.digits) numerator.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
  if (d.exponent > 0) numerator.multiply_by_power_of_ten(d.exponent);
  if (d.exponent < 0) denominator.multiply_by_power_of_ten(-d.exponent);
  std::optional<float> nearest = nearest_float(numerator, denominator);
  if (!nearest) return {p, std::errc::result_out_of_range};
  value = negative ? -*nearest : *nearest;
  return {p, std::errc()};
}

}  // namespace eng
