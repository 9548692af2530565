#include "src/sdk/store/md5.h"

#include "engine/services/crypto.h"

std::string CorvaneSDK_MD5::MD5Php(std::string_view input) { return eng::crypto::md5_hex(input); }
