// CorvaneSDK_MD5: MD5 digests as text.
#pragma once

#include <string>
#include <string_view>

class CorvaneSDK_MD5 {
 public:
  // MD5 of the UTF-8 bytes of input, as 32 lowercase hexadecimal digits.
  static std::string MD5Php(std::string_view input);
};
