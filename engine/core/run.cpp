/*
 * Holds the pointer to the one live run and the process-wide list of field resets, which outlasts
 * runs because it is not a member. Starting and ending a run both replay that list.
 */
#include "engine/core/run.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

Run* current_run = nullptr;

std::vector<void (*)()>& field_resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

Run::Run() {
  if (current_run) fail("a second run was started while one is alive");
  current_run = this;
  reset_fields();
}

Run::~Run() {
  while (!order_.empty()) {
    std::size_t index = order_.back();
    order_.pop_back();
    // The slot is emptied before its object dies, since a destructor may grow slots_ or make its
    // own type again.
    Slot gone = std::move(slots_[index]);
    gone.reset();
  }
  reset_fields();
  current_run = nullptr;
}

Run& Run::current() {
  if (!current_run) fail("run state used with no run alive");
  return *current_run;
}

void Run::fail(std::string_view message) {
  std::fprintf(stderr, "eng::Run: %.*s\n", static_cast<int>(message.size()), message.data());
  std::abort();
}

bool Run::exists() { return current_run != nullptr; }

void Run::add_field_reset(void (*reset)()) { field_resets().push_back(reset); }

std::size_t Run::next_slot_index() {
  static std::size_t next = 0;
  return next++;
}

void Run::reset_fields() {
  for (auto reset : field_resets()) reset();
}

}  // namespace eng
