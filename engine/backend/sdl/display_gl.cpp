/*
 * Finds the name of the display's GL renderer and remembers it between runs. One function
 * condenses what the answer depends on into a single line of text, another compares that line with
 * the one in the file and calls the probe it was given unless they match, and the last can serve
 * as that probe, loading GL in a forked child. An empty string stands for an answer that is
 * unknown or must not be kept.
 */
#include "engine/backend/sdl/display_gl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#if defined(__linux__) && !defined(__ANDROID__)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

#if defined(__linux__) && !defined(__ANDROID__)

// Device, inode and modification time of a file; "" when it does not exist.
std::string identity(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "";
  std::ostringstream out;
  // Inode numbers can be used again, so the modification time, down to nanoseconds, tells a file
  // made anew at the same path from the old one.
  out << st.st_dev << ':' << st.st_ino << ':' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec;
  return out.str();
}

// The local socket of an X display such as ":0", ":1.0" or "unix:0"; "" for one on another
// machine ("host:0"), whose server this process cannot tell apart from the next one there.
std::string x_socket(std::string_view display) {
  // ":1.0" has an empty host and the number "1.0", cut at the dot to "1", which gives
  // "/tmp/.X11-unix/X1".
  size_t colon = display.find(':');
  if (colon == std::string_view::npos) return "";
  std::string_view host = display.substr(0, colon);
  if (!host.empty() && host != "unix") return "";
  std::string_view number = display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  if (number.empty()) return "";
  return "/tmp/.X11-unix/X" + std::string(number);
}

// An absolute name is the socket itself; any other is relative to XDG_RUNTIME_DIR, and without
// that there is no socket to look at.
std::string wayland_socket(std::string_view name) {
  if (name.starts_with('/')) return std::string(name);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? std::string(runtime) + "/" + std::string(name) : "";
}

#endif

}  // namespace

std::string display_gl_key() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::string key;
  bool local_server = false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  for (const auto& [label, socket] :
       {std::pair{"x", x && *x ? x_socket(x) : ""},
        std::pair{"wayland", wayland && *wayland ? wayland_socket(wayland) : ""}}) {
    std::string id = socket.empty() ? "" : identity(socket);
    if (!id.empty()) local_server = true;
    key += std::string(label) + "=" + socket + "@" + id + " ";
  }
  // One existing socket is enough for a key. With none, a restarted server could not be noticed,
  // so nothing may be kept.
  if (!local_server) return "";
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_OPENGL_LIBRARY",
        "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
        "LIBGL_DRIVERS_PATH", "__GLX_VENDOR_LIBRARY_NAME", "LD_LIBRARY_PATH", "LD_PRELOAD"}) {
    // An unset variable and an empty one give the same key.
    const char* value = std::getenv(name);
    std::string_view v = value ? value : "";
    if (v.find('\n') != std::string_view::npos) return "";  // the key is one line of the file
    key += std::string(name) + "=" + std::string(v) + " ";
  }
  // Installing or updating a library (a GL driver among them) rewrites the loader's cache.
  return key + "libraries@" + identity("/etc/ld.so.cache");
#else
  return "";
#endif
}

std::string cached_gl_name(const fs::path& file, const std::string& key,
                           const std::function<std::string()>& probe) {
  if (key.empty()) return probe();
  {
    std::ifstream in(file, std::ios::binary);
    std::string kept_key, name;
    char rest;
    // Anything but exactly the key's line and a name's line is damaged and asked anew.
    if (in && std::getline(in, kept_key) && kept_key == key && std::getline(in, name) &&
        !name.empty() && !in.get(rest))
      return name;
  }
  std::string name = probe();
  // A name with a line break would never read back as one line, so it is returned but not kept.
  if (name.empty() || name.find('\n') != std::string::npos) return name;
  // The new content goes to a file beside the old one and is then renamed over it, so a write that
  // breaks off cannot leave half an answer under the real name.
  fs::path part = file;
  part += ".part";
  std::ofstream out(part, std::ios::binary | std::ios::trunc);
  out << key << '\n' << name << '\n';
  // Closed before out is tested, because buffered data may fail to reach the disk only now.
  out.close();
  std::error_code ec;
  if (out) fs::rename(part, file, ec);
  if (!out || ec) {
    log::warn("cannot keep the display's GL name in ", file.string());
    fs::remove(part, ec);
  }
  return name;
}

std::string probe_display_gl() {
#if defined(__linux__) && !defined(__ANDROID__)
  using GetString = const GLubyte* (*)(GLenum);
  int fds[2];
  if (pipe(fds) != 0) return "";
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string_view name;
    SDL_Window* probe =
        SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
            ? SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)
            : nullptr;
    // Fetched through SDL, so this code does not call the GL library directly; null when no GL is
    // loaded, hence the test of get below.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (probe && SDL_GL_CreateContext(probe) && get)
      if (const GLubyte* n = get(GL_RENDERER)) name = reinterpret_cast<const char*>(n);
    ssize_t written = write(fds[1], name.data(), name.size());
    // _exit skips the exit handlers and stream buffers copied from the parent, which must not run
    // or be written twice.
    _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
  }
  // The parent must give up its own writing end before it reads, or read would wait forever for an
  // end of data that never comes.
  close(fds[1]);
  std::string name;
  char buffer[256];
  // Reads until the child's end closes. After a failed fork child is -1, so the loop is skipped
  // and the name stays empty.
  for (ssize_t n; child > 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    name.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  // Collects the ended child so that it does not stay behind as a zombie; its exit status is not
  // used.
  if (child > 0) waitpid(child, nullptr, 0);
  return name;
#else
  return "";  // phones draw with their graphics chip
#endif
}

}  // namespace eng
