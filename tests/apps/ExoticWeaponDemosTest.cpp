// The demos of the placed explosives, balloons, beams and portals through the executable:
// each runs on the scene and seed its header names and must show in its figures that its
// weapon did what the header says.
#include <gtest/gtest.h>

#include "tests/apps/DemoRun.h"

namespace {

using DemoRun::DemoCase;

class ExoticWeaponDemosTest : public ::testing::TestWithParam<DemoCase> {};

TEST_P(ExoticWeaponDemosTest, TheDemoDoesWhatItsHeaderSays) { ASSERT_NO_FATAL_FAILURE(DemoRun::CheckDemo(GetParam(), "exotic-")); }

// Floors leave a little room: another build (the sanitizer's -O0 tree) may roll a piece a
// little differently.
INSTANTIATE_TEST_SUITE_P(
    Demos, ExoticWeaponDemosTest,
    ::testing::Values(
        // Five charges, one press: all five go off and bring storeys down.
        DemoCase{"c4_chain.txt", {{"c4_detonated", 5}, {"blocks_shattered", 10}}},
        // Six rockets: at least five have burst by the end.
        DemoCase{"fireworks_night.txt", {{"fireworks_burst", 5}}},
        // One point: its pull shatters storeys and it ends in its burst.
        DemoCase{"antimatter_downtown.txt", {{"antimatter_bursts", 1}, {"blocks_shattered", 10}}},
        // Fourteen taps: most tie a balloon, and one lifts what it holds (a car or a bench) two metres.
        DemoCase{"balloons_lift.txt", {{"balloons_tied", 5}, {"balloon_lift_max", 2}}},
        // The rubble of the blasts passes from one portal to the other.
        DemoCase{"portals.txt", {{"portal_passages", 3}}},
        // The sweep hits the roofs frame after frame and breaks storeys.
        DemoCase{"particle_beam.txt", {{"beam_hits", 100}, {"blocks_shattered", 5}}},
        // Three saucers, one bolt each, over a town whose SAM sites fire back.
        DemoCase{"ufo_attack.txt",
                 {{"ufo_runs", 3}, {"ufo_bolt_blasts", 2}, {"blocks_shattered", 8}, {"sam_missiles_fired", 1}}},
        // One bomber, a stick of five bombs on the suburb's roofs.
        DemoCase{"bomber_run.txt", {{"bomber_runs", 1}, {"bomber_bombs", 5}, {"bombs_detonated", 4}, {"blocks_shattered", 5}}},
        // Two strafing runs: a stream of shells each, most of them striking the houses.
        DemoCase{"a10_strafe.txt", {{"a10_runs", 2}, {"a10_shells", 80}, {"a10_shell_hits", 40}, {"blocks_shattered", 5}}},
        // Two steered missiles: one flown into a tower, one set off with A; both break storeys.
        DemoCase{"missile.txt", {{"missiles_launched", 2}, {"missiles_exploded", 2}, {"blocks_shattered", 10}}},
        // One helicopter, one hook: it catches a car on the road and carries it up, winched close.
        DemoCase{"chinook_lift.txt",
                 {{"chinooks_summoned", 1}, {"crane_hooks_stuck", 1}, {"crane_loads_hooked", 1}, {"crane_load_raised_max", 6}}},
        // One jump jet: three bombs and two missiles, storeys broken, then removed.
        DemoCase{"vtol.txt",
                 {{"vtol_spawned", 1}, {"vtol_bombs", 3}, {"vtol_missiles", 2}, {"bombs_detonated", 3},
                  {"blocks_shattered", 8}, {"vtol_removed", 1}}},
        // The steered saucer beams the huts, lifts rubble in its tractor beam and is shot down.
        DemoCase{"sam_defence.txt",
                 {{"saucer_flights", 1}, {"blocks_shattered", 5}, {"tractor_pulls", 100}, {"sam_missiles_fired", 2},
                  {"saucer_shot_down", 1}}}),
    DemoRun::CaseName);

}  // namespace
