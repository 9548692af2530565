// A fresh run and world for each test: the SDK's managers start anew with the run.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/run.h"
#include "engine/core/world.h"

namespace sdk_test {

class SdkTest : public ::testing::Test {
 protected:
  SdkTest() { world.make_current(); }

  // Runs frames of the given lengths.
  void run(std::initializer_list<float> frames) {
    for (float dt : frames) world.step(dt);
  }

  eng::Run run_;
  eng::World world;
};

}  // namespace sdk_test
