// SDK start-up: one set of persistent pieces however often it runs, the switches of the
// native component (and their defaults without it), the device identifier, the stored
// start-up values, the start-up callback and the starting coin balance.
#include "src/sdk/startup/common_init.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/clock.h"
#include "src/sdk/platform/sdk_base.h"
#include "tests/sdk/android_util_fake.h"

namespace sdk_test {
namespace {

class CommonInitTest : public BridgeTest {
 protected:
  // Every call passes the same name and a new on-file object, so calling it twice in a test stands
  // for start-up running again in one process.
  void init() {
    CorvaneSDK_CommonInit::Init("G1_Tavoro", std::make_shared<CorvaneSDK_OnFileBase>(),
                                {{"BGM", CorvaneSDK_musInfo(true, true)}}, true);
  }
  // Components of type T anywhere in the world.
  template <class T>
  std::size_t count() {
    // Adds up the matches below each root, so a duplicate is found even when it hangs under
    // another parent.
    std::size_t n = 0;
    for (auto& root : h.world().roots()) n += root->get_components_in_children<T>(true).size();
    return n;
  }
  std::size_t roots_named(const std::string& name) {
    std::size_t n = 0;
    // The comparison counts as 0 or 1.
    for (auto& root : h.world().roots()) n += root->name() == name;
    return n;
  }
  // Fetched at each call and not kept in a member, because h.restart() begins a new process in the
  // middle of some tests and a kept reference would belong to the old one.
  CorvaneSDKManager& facade() { return CorvaneSDKManager::GetInstance(); }
};

TEST_F(CommonInitTest, InitTwiceLeavesOneOfEachPersistentPiece) {
  init();
  h.step();
  init();
  h.step();
  EXPECT_EQ(roots_named("androidReceiverObj"), 1u);
  EXPECT_EQ(count<CorvaneSDK_AndroidUtil>(), 1u);
  EXPECT_EQ(count<CorvaneSDKTimer>(), 1u);
  EXPECT_EQ(count<CorvaneSDKBase>(), 1u);
  // Two starts in one process count as one visit; the identifier test below reaches 2 by
  // restarting.
  EXPECT_EQ(h.settings().get_int("G1_TavorocomeInGameTimes"), 1);
  EXPECT_EQ(CorvaneSDKTimer::current()->node(), CorvaneSDK_CanvasDontDestory::GetInstance().node());
}

// The desktop: no native component, so every switch takes its default and videos work.
TEST_F(CommonInitTest, WithoutTheNativeComponentTheSwitchesTakeTheirDefaults) {
  // Set before init(), because start-up picks its platform then.
  eng::Device::instance().set_platform(eng::Platform::Desktop);
  init();
  EXPECT_EQ(CorvaneSDK_GlobalValue::GameName, "G1_Tavoro");
  EXPECT_FALSE(CorvaneSDK_GlobalValue::isAudit) << "review mode ends off";
  EXPECT_TRUE(CorvaneSDK_GlobalValue::isOpenVedio);
  EXPECT_EQ(CorvaneSDK_ConfigData::corvane_AgeAppropriate, -1);
  EXPECT_EQ(facade().platformString, "");
  EXPECT_EQ(facade().platform, "2");
  EXPECT_FALSE(facade().isShenhe());
  EXPECT_TRUE(facade().sdk->ipFromChina);
  EXPECT_EQ(facade().sdk->GetIsbnTest(), "");
  EXPECT_FALSE(facade().isRemovedAD);
  // The fake records the calls it gets, so an empty list shows that the values above are defaults
  // and not native answers.
  EXPECT_TRUE(native.calls.empty());
}

TEST_F(CommonInitTest, TheFirstStartIsNotedOnceInMillisecondsOfTheRunsClock) {
  // The source counts seconds and the stored text milliseconds: 1767225600 becomes
  // "1767225600000".
  eng::clock::set_source([] { return 1767225600; });
  init();
  // A minute later; had the second start written again, the text would be "1767225660000".
  eng::clock::set_source([] { return 1767225660; });
  init();
  EXPECT_EQ(h.settings().get_string("G1_Tavorofirsttime"), "1767225600000");
}

TEST_F(CommonInitTest, TheNativeSwitchesAreReadAtStartUp) {
  // isAudit is answered differently by two calls, true here and 0 by getValue2; the switch is
  // expected to end true.
  native.answer_by_key("JsUtil.getBooleanValue", {{"isAudit", true}, {"isOpenVideo", false}});
  native.answer_by_key("JsUtil.getValue2", {{"AgeAppropriate", 2}, {"isAudit", 0}});
  native.answer_by_key("JsUtil.getStringValue",
                       {{"channel", std::string("g233")}, {"isbn", std::string("a~b")}});
  // Starts at 0, which is neither the default -1 nor the native answer 2, so reading -1 afterwards
  // proves both that the callback ran and that it ran before the 2 was taken over.
  int ageDuringCallback = 0;
  CorvaneSDK_CommonInit::SetSDKInitCallBack(
      [&] { ageDuringCallback = CorvaneSDK_ConfigData::corvane_AgeAppropriate; });
  init();
  EXPECT_TRUE(CorvaneSDK_GlobalValue::isAudit);
  EXPECT_FALSE(CorvaneSDK_GlobalValue::isOpenVedio);
  EXPECT_EQ(CorvaneSDK_ConfigData::corvane_AgeAppropriate, 2);
  EXPECT_EQ(ageDuringCallback, -1) << "the callback runs before the platform's own start-up";
  EXPECT_EQ(facade().platformString, "g233");
  EXPECT_EQ(facade().sdk->isbn, "a~b");
  EXPECT_TRUE(facade().isShenhe());
}

TEST_F(CommonInitTest, TheStartUpCallbackRunsOnce) {
  int calls = 0;
  CorvaneSDK_CommonInit::SetSDKInitCallBack([&calls] { ++calls; });
  init();
  init();
  EXPECT_EQ(calls, 1);
}

TEST_F(CommonInitTest, TheDeviceIdentifierIsMadeOnceAndKept) {
  init();
  // A copy, because it is compared with the facade's value after the restart.
  std::string id = facade().openid_uuid;
  ASSERT_EQ(id.size(), 32u);
  // No character outside the 62 letters and digits may occur; npos means none was found.
  EXPECT_EQ(id.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
            std::string::npos);
  EXPECT_EQ(h.settings().get_string("corvane_sdk_openid_uuid"), id);
  // The facade, the store and the configuration data must all hold the same identifier.
  EXPECT_EQ(CorvaneSDK_ConfigData::openid_uuid, id);

  // A restart: a new process over the same store.
  h.restart();
  init();
  EXPECT_EQ(facade().openid_uuid, id);
  EXPECT_EQ(h.settings().get_int("G1_TavorocomeInGameTimes"), 2);

  h.restart();
  // Deleted after the restart and before init(), so that start-up finds nothing stored and has to
  // make a new identifier.
  ASSERT_TRUE(h.settings().delete_key("corvane_sdk_openid_uuid"));
  init();
  EXPECT_NE(facade().openid_uuid, id) << "a new one when none is stored";
}

TEST_F(CommonInitTest, StoredAndBuildValuesAreTakenAtStartUp) {
  // The part up to and including the underscore is expected to be gone from what getOnlineDataId()
  // returns.
  eng::config::set("sdk.onlineDataId", "qgame_f0635f47968674bca71da77b");
  ASSERT_TRUE(h.settings().set_string("G1_TavoroisRemovedAD", "1"));
  // Given before init(), since start-up takes the balance from it. It ends as the text "20" under
  // "Key_Gold", a key without the game's prefix.
  CorvaneSDK_CommonInit::SetInitGold(20);
  init();
  EXPECT_EQ(CorvaneSDK_ConfigData::getOnlineDataId(), "f0635f47968674bca71da77b");
  EXPECT_TRUE(facade().isRemovedAD) << "the prefixed key counts too";
  EXPECT_EQ(CorvaneSDK_CoinData::coin(), 20);
  EXPECT_EQ(h.settings().get_string("Key_Gold"), "20");

  // The initial value is held as text in its shortest form: 1.5 gives "1.5", just as 20 gave "20"
  // without decimals.
  CorvaneSDK_CommonInit::SetInitGold(1.5f);
  EXPECT_EQ(CorvaneSDK_CoinData::CoinInitVal, "1.5");
}

TEST_F(CommonInitTest, TheFacadeHandsTheGameDataObjectToTheStorage) {
  auto onFileBase = std::make_shared<CorvaneSDK_OnFileBase>();
  // An entry put in before start-up, to show that Init replaces the dictionary of the object it is
  // given.
  onFileBase->ChangeGameDataDic("stale", 1);
  EXPECT_FALSE(facade().GetDataByKey("x")) << "none before start-up";
  CorvaneSDK_CommonInit::Init("G1_Tavoro", onFileBase, {}, false);
  EXPECT_FALSE(onFileBase->GetDataByKey("stale")) << "a new, empty dictionary";
  // The storage manager adds the prefix, so "level" lands in the shared object as "G1_Tavorolevel"
  // with the text "4", and the facade must ask for the full key.
  CorvaneSDK_StorageMgr::GetInstance().SetInt("level", 4);
  EXPECT_EQ(facade().GetDataByKey("G1_Tavorolevel"), "4");
}

}  // namespace
}  // namespace sdk_test
