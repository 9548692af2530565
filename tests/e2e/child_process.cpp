/*
 * Starts a program with fork and execv, sends both its output streams to one file and follows its
 * life through waitpid. status_ is the shared state: running() fills it when it reaps the child,
 * and wait(), wait_until() and kill() ask running() first, so a child once reaped is not waited
 * for or signalled again. read_text() and marks() then turn the output file into frame numbers.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(20);

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args,
                           const std::filesystem::path& output_file) {
  std::vector<std::string> argv_text{program.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // These pointers lead into the strings of argv_text, which must not change from here on; execv
  // needs the closing null pointer.
  std::vector<char*> argv;
  for (std::string& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) throw std::runtime_error("cannot write " + output_file.string());
  pid_ = ::fork();
  // The child leaves by _exit when execv fails, so the parent's exit handlers and buffered output
  // are not run a second time; a caller sees code 127.
  if (pid_ == 0) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out);
  if (pid_ < 0) throw std::runtime_error("fork failed");
}

ChildProcess::~ChildProcess() {
  if (running()) kill();
}

bool ChildProcess::running() {
  if (status_) return false;
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child lives, so status_ stays empty.
  if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
  return !status_;
}

bool ChildProcess::wait_until(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
  auto end = Clock::now() + timeout;
  while (!done() && running() && Clock::now() < end) std::this_thread::sleep_for(kPoll);
  // Asked once more, since the child may have met the condition just before it ended.
  return done();
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
  wait_until([this] { return !running(); }, timeout);
  if (!status_ || !WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}

void ChildProcess::kill() {
  if (!running()) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  status_ = status;
}

std::string read_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<long> marks(const std::string& log, const std::string& what) {
  std::regex line("autoplay: " + what + " at frame ([0-9]+)");
  std::vector<long> frames;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator();
       ++it)
    frames.push_back(std::stol((*it)[1]));
  return frames;
}
