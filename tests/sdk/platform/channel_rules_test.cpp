/*
 * Checks which channels show native spots, first with the channel passed in, then without one,
 * when the platformString of the SDK manager decides.
 */
#include "src/sdk/platform/channel_rules.h"

#include <gtest/gtest.h>

#include <string_view>

#include "src/sdk/platform/sdk_manager.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using ChannelRules = sdk_test::SdkTest;

TEST_F(ChannelRules, OnlyTheTwoAdNetworkChannelsShowNativeSpots) {
  struct Case {
    std::string_view channel;
    bool spots;
  };
  // The match is exact: another case, one more digit or a trailing space makes a different
  // channel.
  for (const Case& c :
       {Case{"g233", true}, Case{"mintegral", true}, Case{"", false}, Case{"G233", false},
        Case{"g2333", false}, Case{"mintegral ", false}, Case{"huawei", false}})
    EXPECT_EQ(channel_rules::showsNativeSpots(c.channel), c.spots) << '"' << c.channel << '"';

  EXPECT_FALSE(channel_rules::showsNativeSpots()) << "a desktop build has no channel";
  CorvaneSDKManager::GetInstance().platformString = "mintegral";
  EXPECT_TRUE(channel_rules::showsNativeSpots());
}

}  // namespace
