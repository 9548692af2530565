#include "engine/backend/sdl/desktop_app.h"

#include <filesystem>

#include "engine/backend/null/null_audio.h"
#include "engine/backend/null/null_renderer.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/config.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/device.h"
#include "engine/services/folder_lock.h"
#include "engine/services/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFont = "fonts/DroidSansFallbackFull";
// Fonts for what the text font lacks: a shipped one first, else the desktop's own.
constexpr std::pair<const char*, const char*> kLatinFont{
    "fonts/DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr std::pair<const char*, const char*> kEmojiFont{
    "fonts/NotoColorEmoji", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};

// The graphics memory the desktop reports (MB), for trying how the game fits small devices.
constexpr std::string_view kGraphicsMemorySetting = "device.graphicsMemoryMb";

// A folder named in the options wins over the program's own.
std::string chosen_assets(const DesktopOptions& options, const AppSetup& setup) {
  return options.assets_dir.empty() ? setup.assets_dir : options.assets_dir;
}

// The file of a font resource, else the system file when it exists, else "".
std::string font_file(const ResourceStore& store, std::pair<const char*, const char*> font) {
  if (auto file = store.file_for(font.first, ResourceKind::Font)) return *file;
  // With an error code exists() does not throw; a path that cannot be checked counts as missing.
  std::error_code ec;
  return fs::exists(font.second, ec) ? font.second : "";
}

}  // namespace

// The parameters are moved from by the time runtime_ is built, so it reads the members instead.
// That requires options_ and setup_ to be declared before runtime_.
DesktopApp::DesktopApp(DesktopOptions options, AppSetup setup)
    : options_(std::move(options)),
      setup_(std::move(setup)),
      runtime_(chosen_assets(options_, setup_)) {
  boot_services();
}

DesktopApp::~DesktopApp() {
  // Everything in the scene goes while the services it may use are still there.
  runtime_.clear_scene();
  // Members are destroyed in reverse order, so renderer_ goes before runtime_; the UI must let go
  // of it first.
  runtime_.ui().set_renderer(nullptr);
  Settings::instance().close();
  log::info("closed");
  log::open_file("");
}

void DesktopApp::boot_services() {
  fs::path data = data_folder(options_, setup_.name);
  std::error_code ec;
  fs::create_directories(data, ec);
  if (ec) log::error("data folder ", data.string(), ": ", ec.message());
  // The second copy writes nothing there, not even its log.
  Result<FolderLock> lock = FolderLock::take(data);
  if (!lock) {
    log::error(setup_.name, ": ", lock.error(), "; this copy stops");
    return;
  }
  folder_lock_.emplace(std::move(lock).value());
  log::open_file((data / (setup_.name + ".log")).string());
  log::info(setup_.name, " starting: assets ", runtime_.resources().root(), ", data ",
            data.string());
  if (!setup_.config_dir.empty() && !config::load_folder(setup_.config_dir))
    log::warn("no config folder ", setup_.config_dir);
  Device::instance().set_graphics_memory_mb(
      config::value(kGraphicsMemorySetting, Device::kDefaultGraphicsMemoryMb));
  Settings::instance().open(data);
  if (!options_.language.empty()) Device::instance().set_language_override(options_.language);
  if (options_.seed) random::seed(*options_.seed);
  if (setup_.register_game_types) setup_.register_game_types();
  if (auto font = runtime_.resources().load_font(kFont)) Text::set_default_font(*font);
}

bool DesktopApp::open_backend() {
  if (options_.headless) {
    renderer_ = std::make_unique<NullRenderer>();
    null_audio_ = std::make_unique<NullAudio>(runtime_.world(), runtime_.mixer());
    screen_ = {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    Canvas::set_screen_size(screen_);
    Device::instance().set_screen_size({options_.width, options_.height});
    if (!options_.screenshots.empty())
      log::warn("--headless draws nothing: screenshots are skipped");
    runtime_.ui().set_renderer(renderer_.get());
    return true;
  }
  WindowOptions w;
  w.width = options_.width;
  w.height = options_.height;
  w.offscreen = options_.offscreen;
  w.title = setup_.title.empty() ? setup_.name : setup_.title;
  // The second copy of the game writes nothing into the data folder.
  std::string gl_name_file =
      folder_lock_ ? (fs::path(data_folder(options_, setup_.name)) / "display_gl").string() : "";
  auto opened = SdlWindow::open(w, gl_name_file);
  if (!opened) {
    log::error("cannot open the window: ", opened.error());
    return false;
  }
  window_ = std::move(opened).value();
  limiter_ = FrameLimiter(window_->vsync());
  FontFiles fonts{runtime_.resources().file_for(kFont, ResourceKind::Font).value_or(""),
                  {},
                  font_file(runtime_.resources(), kEmojiFont)};
  if (std::string latin = font_file(runtime_.resources(), kLatinFont); !latin.empty())
    fonts.fallbacks.push_back(latin);
  renderer_ = std::make_unique<SdlRenderer>(*window_, std::move(fonts));
  runtime_.ui().set_renderer(renderer_.get());
  input_ = std::make_unique<SdlInput>(*window_, runtime_.ui().pointer());
  if (!options_.offscreen) {
    auto audio = SdlAudio::open(runtime_.mixer());
    if (audio) {
      sdl_audio_ = std::move(audio).value();
    } else {
      log::warn(audio.error(), "; playing without sound");
    }
  }
  if (!sdl_audio_) null_audio_ = std::make_unique<NullAudio>(runtime_.world(), runtime_.mixer());
  sync_screen();
  return true;
}

bool DesktopApp::load_start_scene() {
  if (!options_.scene.empty()) return runtime_.scenes().load(options_.scene);
  for (const std::string& name : setup_.start_scenes)
    if (runtime_.scenes().path_of(name)) return runtime_.scenes().load(name);
  log::error("none of the ", setup_.start_scenes.size(), " start scenes exists in ",
             runtime_.resources().root());
  // Asking for the first one all the same hands its failure to the failure handler.
  return !setup_.start_scenes.empty() && runtime_.scenes().load(setup_.start_scenes.front());
}

bool DesktopApp::start() {
  if (!open_backend()) return false;
  // A start scene that fails may leave the game's screen that says so.
  return load_start_scene() || !runtime_.world().roots().empty();
}

void DesktopApp::sync_screen() {
  if (!window_) return;
  Vec2 pixels = window_->pixel_size();
  // An empty size is ignored, so the canvas keeps the last usable one.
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

void DesktopApp::follow_lifecycle() {
  if (input_->take_low_memory()) {
    log::info("low memory: cached textures and texts dropped");
    if (SdlRenderer* renderer = sdl_renderer()) renderer->drop_caches();
  }
  if (SdlInput::Lost lost = input_->take_graphics_loss(); lost != SdlInput::Lost::nothing) {
    log::info(lost == SdlInput::Lost::device ? "the graphics context was lost: textures made again"
                                             : "render targets were lost: the frame drawn again");
    if (SdlRenderer* renderer = sdl_renderer()) {
      if (lost == SdlInput::Lost::device)
        renderer->device_lost();
      else
        renderer->render_targets_lost();
    }
    runtime_.ui().redraw();
  }
  if (!input_->asleep()) return;
  // No frames while away: the clocks hold, the sound stops and the CPU rests.
  if (sdl_audio_) sdl_audio_->set_paused(true);
  while (input_->asleep() && !input_->quit()) input_->wait();
  if (sdl_audio_) sdl_audio_->set_paused(false);
  limiter_.resume();
}

bool DesktopApp::frame() {
  if (input_) {
    input_->poll();
    follow_lifecycle();
  }
  if ((input_ && input_->quit()) || Device::instance().quit_requested()) return false;
  sync_screen();
  if (input_ && input_->take_exposed()) runtime_.ui().redraw();
  request_screenshots(runtime_.world().frame_count() + 1);
  runtime_.world().step(next_dt_);
  // The world steps every frame (frame-counted rules keep their pace); an unchanged frame is
  // not presented, and the limiter then holds the loop to the frame rate.
  // Unpaced runs keep the headless step: the same frames, at the machine's speed.
  if (window_ && !options_.unpaced) {
    bool presented = runtime_.ui().drew_last_frame();
    // Between frames the loop waits for input: a tap is stepped and drawn at once.
    float took = limiter_.end_frame(
        presented, [this](FrameLimiter::Clock::time_point due) { return input_->wait_until(due); });
    pacing_.add(took, presented);
    next_dt_ = std::min(took, kLongestFrame);
  }
  return options_.frames == 0 || runtime_.world().frame_count() < options_.frames;
}

int DesktopApp::run() {
  if (!folder_lock_) return kFolderInUse;
  if (!start()) return 1;
  while (frame()) {
  }
  if (window_) log::info("pacing: ", pacing_.summary());
  runtime_.world().application_quit();
  return Device::instance().exit_code();
}

// The cast holds because open_backend creates an SdlRenderer whenever it has set window_, and a
// NullRenderer only without one.
SdlRenderer* DesktopApp::sdl_renderer() const {
  return window_ ? static_cast<SdlRenderer*>(renderer_.get()) : nullptr;
}

}  // namespace eng
