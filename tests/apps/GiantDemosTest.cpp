// The steered giants' demos through the executable: each runs on the scene and seed its
// header names, steered by the script's keys, and must show in its figures that the giant
// walked, used both its buttons and was sent away.
#include <gtest/gtest.h>

#include "tests/apps/DemoRun.h"

namespace {

using DemoRun::DemoCase;

class GiantDemosTest : public ::testing::TestWithParam<DemoCase> {};

TEST_P(GiantDemosTest, TheDemoDoesWhatItsHeaderSays) { ASSERT_NO_FATAL_FAILURE(DemoRun::CheckDemo(GetParam(), "giant-")); }

// Floors leave a little room: another build (the sanitizer's -O0 tree) may roll a piece a
// little differently.
INSTANTIATE_TEST_SUITE_P(
    Demos, GiantDemosTest,
    ::testing::Values(
        // One beast: it walks some 17 m both ways, four swipes and three pounds break
        // storeys, and the pad's X sends it away.
        DemoCase{"goju_rampage.txt",
                 {{"monsters_summoned", 1}, {"goju_walked", 12}, {"goju_swipes", 4}, {"goju_pounds", 3},
                  {"goju_blocks", 20}, {"goju_removed", 1}}},
        // One walker: a dozen steps both ways, seven bolts of which most blast storeys, and the
        // steering window's remove button sends it away.
        DemoCase{"tripod.txt",
                 {{"monsters_summoned", 1}, {"tripod_steps", 8}, {"tripod_bolts", 7}, {"tripod_bolt_blasts", 5},
                  {"blocks_shattered", 20}, {"tripod_removed", 1}}}),
    DemoRun::CaseName);

}  // namespace
