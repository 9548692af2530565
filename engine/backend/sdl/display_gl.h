// The name of the display's GL renderer (such as "llvmpipe (LLVM 15.0.6, 256 bits)"), which
// decides whether drawing goes through GL or SDL's software renderer. Asking it loads the GL
// driver, so it is asked in a child process, and the answer is kept in a file and used again
// while the display server and the installed libraries stay the same.
// Threads: main thread only, before this process talks to the display.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace eng {

// What the display's GL depends on: the display server (its socket, which a restarted server
// makes anew), the GL choices made through the environment and the installed libraries.
// Empty when the answer must not be kept: a display on another machine, or none, or a
// platform that does not ask.
std::string display_gl_key();

// The answer kept in the file when it was kept for this key; otherwise asks probe and keeps
// a non-empty answer there (a file that cannot be written only costs the next start a probe).
// An empty key always asks and keeps nothing.
std::string cached_gl_name(const std::filesystem::path& file, const std::string& key,
                           const std::function<std::string()>& probe);

// Asks the display in a child process, so that this one never loads a GL it will not use: a
// GL that draws on the CPU keeps its threads and memory for the life of the process. "" when
// there is no GL or it cannot be asked, and always on phones.
std::string probe_display_gl();

}  // namespace eng
