// encrypt_config: writes a configuration text encrypted the way MO_Tool::DecryptString reads
// it, with the pass phrase, salt, initialisation vector and iteration count of a settings
// folder.
//
//   encrypt_config [--config <folder>] <input> [<output>]
//
// The output is one line of Base64, to <output> or else to standard output. Exit status 0
// on success, 1 on a bad argument, an unreadable file or missing settings.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "src/sdk/adapter/mo_tool.h"

namespace {

struct Arguments {
  std::string config = TAVORO_CONFIG_DIR;
  std::string input;
  std::optional<std::string> output;
};

std::optional<Arguments> parse(const std::vector<std::string>& args) {
  Arguments parsed;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--config" && i + 1 < args.size()) {
      parsed.config = args[++i];
    } else if (args[i].starts_with("-")) {
      return std::nullopt;
    } else {
      files.push_back(args[i]);
    }
  }
  if (files.empty() || files.size() > 2) return std::nullopt;
  parsed.input = files[0];
  if (files.size() == 2) parsed.output = files[1];
  return parsed;
}

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int fail(const std::string& why) {
  std::cerr << "encrypt_config: " << why << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!args) return fail("usage: encrypt_config [--config <folder>] <input> [<output>]");
  if (!eng::config::load_folder(args->config)) return fail("no settings folder " + args->config);
  if (MO_Tool::aesKey().empty())
    return fail("the pass phrase (crypto.aesKey) is not set in " + args->config);
  auto plain = read_file(args->input);
  if (!plain) return fail("cannot read " + args->input);

  auto encrypted = MO_Tool::EncryptString(*plain);
  if (!encrypted) return fail(encrypted.error());
  if (!args->output) {
    std::cout << *encrypted << "\n";
    return 0;
  }
  std::ofstream out(*args->output, std::ios::binary);
  out << *encrypted << "\n";
  return out.flush() ? 0 : fail("cannot write " + *args->output);
}
