// ChildProcess: the tavoro binary run as a child, its standard output and error going to a
// file, so that a test can read the log while the game runs and end it as a player would
// (or kill it).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The game's binary in this build.
inline const std::filesystem::path kTavoroBinary =
    std::filesystem::path(TAVORO_BINARY_DIR) / "app" / "tavoro";

class ChildProcess {
 public:
  // Starts program with args; both output streams go to output_file.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& output_file);
  // Kills a child still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Waits for the exit; its status code, or none when the timeout passed first or the child
  // ended by a signal.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  // Polls until done() is true or the child ended or the timeout passed; the final done().
  bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
  // SIGKILL, then reaps the child.
  void kill();
  bool running();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;  // waitpid's status once reaped
};

// The whole text of a file ("" when missing).
std::string read_text(const std::filesystem::path& file);
// Frames of the lines "autoplay: <what> at frame <n>" in a log text, in order.
std::vector<long> marks(const std::string& log, const std::string& what);
