#include "engine/backend/sdl/desktop_app.h"

#include <filesystem>

#include "engine/audio/audio_types.h"
#include "engine/backend/null/null_audio.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/motion/motion_types.h"
#include "engine/services/device.h"
#include "engine/services/settings.h"
#include "engine/services/web.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "fonts/DroidSansFallbackFull";
// Fonts for what the text font lacks: a shipped one first, else the desktop's own.
constexpr std::pair<const char*, const char*> kLatinFont{"fonts/DejaVuSans",
                                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr std::pair<const char*, const char*> kEmojiFont{"fonts/NotoColorEmoji",
                                                         "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};

std::string chosen_assets(const DesktopOptions& options, const AppSetup& setup) {
  return options.assets_dir.empty() ? setup.assets_dir : options.assets_dir;
}

// The file of a font resource, else the system file when it exists, else "".
std::string font_file(const ResourceStore& store, std::pair<const char*, const char*> font) {
  if (auto file = store.file_for(font.first, ResourceKind::Font)) return *file;
  std::error_code ec;
  return fs::exists(font.second, ec) ? font.second : "";
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options, AppSetup setup)
    : options_(std::move(options)),
      setup_(std::move(setup)),
      store_(chosen_assets(options_, setup_)),
      ui_(world_),
      scenes_(world_, store_) {
  store_.make_current();
  world_.make_current();
  mixer_.make_current();
  ui_.make_current();
  scenes_.make_current();
  pumps_.push_back(world_.listen(FramePhase::EarlyUpdate, [this](float) { store_.poll(); }));
  pumps_.push_back(world_.listen(FramePhase::EarlyUpdate, [](float) { Web::instance().poll(); }));
  boot_services();
}

DesktopApp::~DesktopApp() {
  // Everything in the scene goes while the services it may use are still there.
  for (auto& root : world_.roots()) root->destroy();
  world_.flush_destroyed();
  for (ListenerId id : pumps_) world_.unlisten(id);
  ui_.set_renderer(nullptr);
  Settings::instance().close();
  log::info("closed");
  log::open_file("");
}

void DesktopApp::boot_services() {
  fs::path data = data_folder(options_);
  std::error_code ec;
  fs::create_directories(data, ec);
  if (ec) log::error("data folder ", data.string(), ": ", ec.message());
  log::open_file((data / "tavoro.log").string());
  log::info("tavoro starting: assets ", store_.root(), ", data ", data.string());
  if (!setup_.config_dir.empty() && !config::load_folder(setup_.config_dir))
    log::warn("no config folder ", setup_.config_dir);
  Settings::instance().open(data);
  if (!options_.language.empty()) Device::instance().set_language_override(options_.language);
  if (options_.seed) random::seed(*options_.seed);
  register_ui_types();
  register_audio_types();
  register_motion_types();
  if (setup_.register_game_types) setup_.register_game_types();
  if (auto font = store_.load_font(kFont)) Text::set_default_font(*font);
}

bool DesktopApp::open_backend() {
  if (options_.headless) {
    renderer_ = std::make_unique<NullRenderer>();
    null_audio_ = std::make_unique<NullAudio>(world_, mixer_);
    screen_ = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    Canvas::set_screen_size(screen_);
    Device::instance().set_screen_size({options_.width, options_.height});
    if (!options_.screenshots.empty()) log::warn("--headless draws nothing: screenshots are skipped");
    ui_.set_renderer(renderer_.get());
    return true;
  }
  WindowOptions w;
  w.width = options_.width;
  w.height = options_.height;
  w.offscreen = options_.offscreen;
  auto opened = SdlWindow::open(w);
  if (!opened) {
    log::error("cannot open the window: ", opened.error());
    return false;
  }
  window_ = std::move(opened).value();
  limiter_ = FrameLimiter(window_->vsync());
  FontFiles fonts{store_.file_for(kFont, ResourceKind::Font).value_or(""), {}, font_file(store_, kEmojiFont)};
  if (std::string latin = font_file(store_, kLatinFont); !latin.empty()) fonts.fallbacks.push_back(latin);
  renderer_ = std::make_unique<SdlRenderer>(*window_, std::move(fonts));
  ui_.set_renderer(renderer_.get());
  input_ = std::make_unique<SdlInput>(*window_, ui_.pointer());
  if (!options_.offscreen) {
    auto audio = SdlAudio::open(mixer_);
    if (audio) {
      sdl_audio_ = std::move(audio).value();
    } else {
      log::warn(audio.error(), "; playing without sound");
    }
  }
  if (!sdl_audio_) null_audio_ = std::make_unique<NullAudio>(world_, mixer_);
  sync_screen();
  return true;
}

bool DesktopApp::load_start_scene() {
  if (!options_.scene.empty()) return scenes_.load(options_.scene);
  for (const std::string& name : setup_.start_scenes)
    if (scenes_.path_of(name)) return scenes_.load(name);
  log::error("none of the ", setup_.start_scenes.size(), " start scenes exists in ", store_.root());
  return false;
}

bool DesktopApp::start() { return open_backend() && load_start_scene(); }

void DesktopApp::sync_screen() {
  if (!window_) return;
  Vec2 pixels = window_->pixel_size();
  if (pixels == screen_ || pixels.x <= 0 || pixels.y <= 0) return;
  screen_ = pixels;
  Canvas::set_screen_size(pixels);
  Device::instance().set_screen_size({static_cast<int>(pixels.x), static_cast<int>(pixels.y)});
}

void DesktopApp::request_screenshots(long frame) {
  if (!window_) return;
  for (const auto& shot : options_.screenshots)
    if (shot.frame == frame) window_->request_screenshot(shot.path);
}

bool DesktopApp::frame() {
  if (input_) input_->poll();
  if ((input_ && input_->quit()) || Device::instance().quit_requested()) return false;
  sync_screen();
  request_screenshots(world_.frame_count() + 1);
  world_.step(next_dt_);
  if (window_) next_dt_ = std::min(limiter_.end_frame(), kLongestFrame);
  return options_.frames == 0 || world_.frame_count() < options_.frames;
}

int DesktopApp::run() {
  if (!start()) return 1;
  while (frame()) {
  }
  return 0;
}

SdlRenderer* DesktopApp::sdl_renderer() const {
  return window_ ? static_cast<SdlRenderer*>(renderer_.get()) : nullptr;
}

}  // namespace eng
