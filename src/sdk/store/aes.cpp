#include "src/sdk/store/aes.h"

#include <string>

#include "engine/core/config.h"
#include "engine/services/crypto.h"

namespace {

constexpr int kDefaultIterations = 1000;
// Far above any count a build uses; a key derivation of 2^31 rounds would stall start-up for
// half an hour.
constexpr int kMaxIterations = 100000;

// The cipher settings for a pass phrase; fails when the pass phrase or the salt is missing.
eng::Result<eng::crypto::AesParams> params_for(std::string_view key) {
  eng::crypto::AesParams params;
  params.pass_phrase = key;
  params.salt = eng::config::value<std::string>("crypto.salt", "");
  params.iv = eng::config::value<std::string>("crypto.iv", "");
  params.mode = eng::crypto::CipherMode::Ecb;
  params.iterations = eng::config::value<int>("crypto.iterations", kDefaultIterations);
  if (params.pass_phrase.empty()) return eng::Error{"no pass phrase for the configuration cipher"};
  if (params.salt.empty())
    return eng::Error{"the configuration cipher's salt (crypto.salt) is not set"};
  if (params.iterations < 1 || params.iterations > kMaxIterations)
    return eng::Error{"the configuration cipher's iteration count (crypto.iterations) is " +
                      std::to_string(params.iterations) + ", not 1 to " +
                      std::to_string(kMaxIterations)};
  return params;
}

}  // namespace

eng::Result<std::string> AES::AESDecrypt(std::string_view data, std::string_view key) {
  auto params = params_for(key);
  if (!params) return eng::Error{params.error()};
  return eng::crypto::aes_decrypt(data, *params);
}

eng::Result<std::string> AES::AESEncrypt(std::string_view data, std::string_view key) {
  auto params = params_for(key);
  if (!params) return eng::Error{params.error()};
  return eng::crypto::aes_encrypt(data, *params);
}
