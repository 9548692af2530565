// The wall clock of the run: seconds since 1970 (UTC) and the local calendar. Every date
// and time the game reads comes from here, so a test sets one source for all of them.
//
//   eng::clock::set_source([&] { return now; });   // tests: the time they choose
//   eng::clock::local(eng::clock::now()).weekday;  // 0 = Sunday
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace eng::clock {

// A local date and time, as the player's calendar shows it.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 = Sunday .. 6 = Saturday
};

// Seconds since 1970 from the run's source (the system clock unless a test set one).
std::int64_t now();
// The same in milliseconds (the system clock's milliseconds, or the source's seconds * 1000).
std::int64_t now_ms();
// Replaces the source for this run; an empty function brings the system clock back.
void set_source(std::function<std::int64_t()> source);
// The local calendar at that moment (the process's time zone).
LocalTime local(std::int64_t seconds);
// Seconds since 1970 of a local date and time (normalised: 24:00 is the next day's 0:00).
std::int64_t from_local(const LocalTime& time);

}  // namespace eng::clock
