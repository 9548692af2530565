// Runs frames of the harness, as the frame loop does, until no web request is pending (at
// most 10 s), sleeping a little between them so that a loopback server can answer.
#pragma once

#include <chrono>
#include <thread>

#include "engine/services/web.h"
#include "engine/testing/harness.h"

namespace sdk_test {

inline void poll_web(eng::testing::Harness& h) {
  using namespace std::chrono_literals;
  auto deadline = std::chrono::steady_clock::now() + 10s;
  do {
    h.step();
    std::this_thread::sleep_for(1ms);
  } while (eng::Web::instance().pending() > 0 && std::chrono::steady_clock::now() < deadline);
  h.step();  // callbacks that wait a frame
}

}  // namespace sdk_test
