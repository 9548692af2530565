// CorvaneSDK_Base64: Base64-style text encoding with a code table and pad of one's own.
// Stored encrypted values and archive contents use the SDK's shared instance, whose table
// and pad are build settings ("sdk.base64Table", "sdk.base64Pad"); data encoded with one
// table reads back only with the same one. With the standard table and pad this is
// standard Base64.
//
// A table is at least 64 distinct ASCII characters (position i encodes the 6-bit value i);
// the pad is one ASCII character outside the table. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/result.h"

class CorvaneSDK_Base64 {
 public:
  // An encoder with the standard table and pad "=".
  CorvaneSDK_Base64();
  // An encoder with this table and pad, or the reason they are unusable.
  static eng::Result<CorvaneSDK_Base64> make(std::string_view codeTable, std::string_view pad);

  // `input` encoded by the SDK's shared instance.
  static std::string Encrypt(std::string_view input);
  // `input` decoded by the SDK's shared instance; fails on a character outside its table.
  static eng::Result<std::string> Decrypt(std::string_view input);
  // Standard Base64 (RFC 4648) of the bytes, and back.
  static std::string Base64Encrypt(std::string_view str);
  static eng::Result<std::string> Base64Decrypt(std::string_view str);
  // A new encoder with the standard table and pad.
  static CorvaneSDK_Base64 GetStandardBase64() { return {}; }

  // Encodes the bytes of `source` (empty gives empty).
  std::string Encode(std::string_view source) const;
  // Decodes `source` (empty gives empty); fails on a character neither in the table nor the pad.
  eng::Result<std::string> Decode(std::string_view source) const;

  const std::string& CodeTable() const { return m_codeTable; }
  // Replaces the table; fails (leaving the encoder as it was) when it is unusable.
  eng::Status CodeTable(std::string_view table);
  char Pad() const { return m_pad; }
  // Replaces the pad; fails (leaving the encoder as it was) when it is unusable.
  eng::Status Pad(std::string_view pad);

 private:
  static constexpr std::int16_t kNotInTable = -2;
  static constexpr std::int16_t kPadValue = -1;

  static eng::Status check(std::string_view table, std::string_view pad);
  static const CorvaneSDK_Base64& shared();
  void rebuild_maps();

  std::string m_codeTable;
  char m_pad = '=';
  std::array<char, 64> m_t1{};           // 6-bit value -> character
  std::array<std::int16_t, 256> m_t2{};  // character -> value; the pad is kPadValue
};
