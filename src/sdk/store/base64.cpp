#include "src/sdk/store/base64.h"

#include <algorithm>
#include <bitset>

#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/services/crypto.h"

namespace {

constexpr std::string_view kStandardTable =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 128; }

}  // namespace

CorvaneSDK_Base64::CorvaneSDK_Base64() : m_codeTable(kStandardTable) { rebuild_maps(); }

eng::Result<CorvaneSDK_Base64> CorvaneSDK_Base64::make(std::string_view codeTable,
                                                       std::string_view pad) {
  if (eng::Status usable = check(codeTable, pad); !usable) return eng::Error{usable.error()};
  CorvaneSDK_Base64 b64;
  b64.m_codeTable = codeTable;
  b64.m_pad = pad[0];
  b64.rebuild_maps();
  return b64;
}

eng::Status CorvaneSDK_Base64::check(std::string_view table, std::string_view pad) {
  if (pad.size() != 1) return eng::Error{"密码表的补码长度必须为1"};
  if (table.size() < 64) return eng::Error{"密码表长度必须至少为64"};
  std::bitset<128> seen;
  for (char c : table) {
    if (!is_ascii(c)) return eng::Error{"code table characters must be ASCII"};
    if (seen[static_cast<unsigned char>(c)])
      return eng::Error{std::string("密码表中含有重复字符：") + c};
    seen[static_cast<unsigned char>(c)] = true;
  }
  if (!is_ascii(pad[0])) return eng::Error{"code table characters must be ASCII"};
  if (seen[static_cast<unsigned char>(pad[0])])
    return eng::Error{std::string("密码表中包含了补码字符：") + pad[0]};
  return {};
}

eng::Status CorvaneSDK_Base64::CodeTable(std::string_view table) {
  if (eng::Status usable = check(table, std::string_view(&m_pad, 1)); !usable) return usable;
  m_codeTable = table;
  rebuild_maps();
  return {};
}

eng::Status CorvaneSDK_Base64::Pad(std::string_view pad) {
  if (eng::Status usable = check(m_codeTable, pad); !usable) return usable;
  m_pad = pad[0];
  rebuild_maps();
  return {};
}

void CorvaneSDK_Base64::rebuild_maps() {
  m_t2.fill(kNotInTable);
  for (size_t i = 0; i < m_codeTable.size(); ++i) {
    if (i < m_t1.size()) m_t1[i] = m_codeTable[i];
    m_t2[static_cast<unsigned char>(m_codeTable[i])] = static_cast<std::int16_t>(i);
  }
  m_t2[static_cast<unsigned char>(m_pad)] = kPadValue;
}

std::string CorvaneSDK_Base64::Encode(std::string_view source) const {
  size_t padding = (3 - source.size() % 3) % 3;
  std::string out;
  out.reserve((source.size() + padding) / 3 * 4);
  auto byte = [&](size_t i) {
    return i < source.size() ? static_cast<unsigned char>(source[i]) : 0u;
  };
  for (size_t i = 0; i < source.size(); i += 3) {
    unsigned b0 = byte(i), b1 = byte(i + 1), b2 = byte(i + 2);
    out += m_t1[b0 >> 2];
    out += m_t1[((b0 << 4) & 63) | (b1 >> 4)];
    out += m_t1[((b1 << 2) & 63) | (b2 >> 6)];
    out += m_t1[b2 & 63];
  }
  out.replace(out.size() - padding, padding, padding, m_pad);
  return out;
}

eng::Result<std::string> CorvaneSDK_Base64::Decode(std::string_view source) const {
  source = source.substr(0, source.size() / 4 * 4);  // a trailing partial group is dropped
  size_t first_pad = source.find(m_pad);
  size_t padding = first_pad == std::string_view::npos ? 0 : source.size() - first_pad;

  std::string out;
  out.reserve(source.size() / 4 * 3);
  for (size_t i = 0; i < source.size(); i += 4) {
    int c[4];
    for (int k = 0; k < 4; ++k) {
      std::int16_t value = m_t2[static_cast<unsigned char>(source[i + k])];
      if (value == kNotInTable)
        return eng::Error{std::string("not an encoded text: bad character '") + source[i + k] +
                          "'"};
      c[k] = value == kPadValue ? 255 : value;
    }
    out += static_cast<char>((c[0] << 2) | ((c[1] >> 4) & 3));
    out += static_cast<char>(((c[1] << 4) & 255) | ((c[2] >> 2) & 15));
    out += static_cast<char>(((c[2] & 3) * 64 + c[3]) & 255);
  }
  // A pad run longer than the output (damaged text) leaves nothing rather than failing.
  out.resize(out.size() - std::min(padding, out.size()));
  return out;
}

std::string CorvaneSDK_Base64::Encrypt(std::string_view input) { return shared().Encode(input); }

eng::Result<std::string> CorvaneSDK_Base64::Decrypt(std::string_view input) {
  return shared().Decode(input);
}

std::string CorvaneSDK_Base64::Base64Encrypt(std::string_view str) {
  return eng::crypto::base64_encode(str);
}

eng::Result<std::string> CorvaneSDK_Base64::Base64Decrypt(std::string_view str) {
  return eng::crypto::base64_decode(str);
}

namespace {
// The run's shared instance.
struct SharedBase64 {
  std::optional<CorvaneSDK_Base64> instance;
};
}  // namespace

// Built on first use, once the settings are loaded.
const CorvaneSDK_Base64& CorvaneSDK_Base64::shared() {
  std::optional<CorvaneSDK_Base64>& s_b64 = eng::RunFields<SharedBase64>::get().instance;
  if (!s_b64) {
    auto table = eng::config::value<std::string>("sdk.base64Table", "");
    auto pad = eng::config::value<std::string>("sdk.base64Pad", "");
    auto configured = make(table, pad);
    if (configured) {
      s_b64 = std::move(configured).value();
    } else {
      eng::log::error("the SDK's Base64 table setting (sdk.base64Table, sdk.base64Pad) is ",
                      table.empty() ? "missing" : "unusable: " + configured.error(),
                      "; using the standard table");
      s_b64.emplace();
    }
  }
  return *s_b64;
}
