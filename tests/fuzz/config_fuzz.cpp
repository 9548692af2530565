// Config files: any text of a settings file is merged or skipped, and every reader of the
// settings (cipher, Base64 table, server, online-data id, bundle folder, edition logos)
// answers a value or its default.
#include "engine/core/config.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/store/aes.h"
#include "src/sdk/store/base64.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavoro_fuzz::FuzzRun run;
  static const std::filesystem::path folder = tavoro_fuzz::scratch_dir() / "config";
  std::filesystem::create_directories(folder);
  tavoro_fuzz::write_scratch("config/build.json", tavoro_fuzz::text(data, size));
  eng::config::load_folder(folder.string());
  CorvaneSDK_ConfigData::studioHost();
  CorvaneSDK_ConfigData::getOnlineDataId();
  static_cast<void>(CorvaneSDK_Base64::Decrypt(CorvaneSDK_Base64::Encrypt("stored text")));
  MO_Tool::DecryptString(MO_Tool::EncryptString("configuration text").value_or(""));
  eng::config::value<int>("device.graphicsMemoryMb", 4096);
  eng::config::value<std::string>("sdk.bundleDir", "packaged");
  eng::config::get("loading.editionLogos");
  return 0;
}
