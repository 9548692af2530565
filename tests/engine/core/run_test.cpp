// The run: objects made on first use and destroyed latest first, field blocks that start
// afresh with every run while references to them stay valid.
#include "engine/core/run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

std::vector<std::string> gone;

struct First {
  ~First() { gone.push_back("first"); }
};
// Uses First while it goes, and makes Late, which goes too.
struct Second {
  ~Second();
  int value = 0;
};
struct Late {
  ~Late() { gone.push_back("late"); }
};
Second::~Second() {
  Run::current().get<First>();
  Run::current().get<Late>();
  gone.push_back("second");
}

struct Fields {
  int count = 3;
  std::string name = "start";
};
int& count = RunFields<Fields>::get().count;

TEST(RunTest, ObjectsAreMadeOnceAndGoLatestFirstWithWhatTheyMakeWhileGoing) {
  gone.clear();
  {
    eng::Run run;
    EXPECT_EQ(run.find<Second>(), nullptr);
    run.get<First>();
    run.get<Second>().value = 7;
    EXPECT_EQ(&run.get<Second>(), run.find<Second>());
    EXPECT_EQ(run.get<Second>().value, 7);
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"second", "late", "first"}));
  EXPECT_FALSE(Run::exists());

  eng::Run again;
  EXPECT_EQ(again.get<Second>().value, 0) << "a new run has new objects";
}

TEST(RunTest, FieldBlocksStartAfreshWithEveryRunThroughTheSameReferences) {
  {
    eng::Run run;
    count = 10;
    RunFields<Fields>::get().name = "changed";
  }
  EXPECT_EQ(count, 3) << "the end of a run sets the block back";
  eng::Run run;
  EXPECT_EQ(count, 3);
  EXPECT_EQ(RunFields<Fields>::get().name, "start");
  count = 4;
  RunFields<Fields>::restart();
  EXPECT_EQ(count, 3);
}

TEST(RunDeathTest, RunStateWithoutARunStopsWithAMessage) {
  EXPECT_DEATH(Run::current(), "no run alive");
  eng::Run run;
  EXPECT_DEATH(eng::Run second, "a second run");
}

}  // namespace
}  // namespace eng
