/*
 * Tells the time and converts it to and from the local calendar. now and now_ms ask the run's
 * source when one is set, else the system clock; local and from_local work only on the value they
 * are given.
 */
#include "engine/services/clock.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "engine/core/run.h"

namespace eng::clock {
namespace {

// The source belongs to the run: each run starts on the system clock.
struct Source {
  std::function<std::int64_t()> seconds;
};

std::function<std::int64_t()>& source() { return RunFields<Source>::get().seconds; }

}  // namespace

std::int64_t now() {
  if (source()) return source()();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t now_ms() {
  if (source()) return source()() * 1000;
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void set_source(std::function<std::int64_t()> seconds) { source() = std::move(seconds); }

LocalTime local(std::int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

std::int64_t from_local(const LocalTime& time) {
  std::tm tm{};
  tm.tm_year = time.year - 1900;
  tm.tm_mon = time.month - 1;
  tm.tm_mday = time.day;
  tm.tm_hour = time.hour;
  tm.tm_min = time.minute;
  tm.tm_sec = time.second;
  // Lets mktime find out whether summer time applies on that date; 0 would claim that it does not.
  // The weekday is not passed on, as mktime ignores it.
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace eng::clock
