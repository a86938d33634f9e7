// Each death of the shipped standard enemy as the player sees it: the enemy is put
// into the death by id, stepped to the moment that tells the death apart, drawn
// offscreen and written as a PNG (see death_looks_fixture.h). One cheap pixel check
// per death fails when its look is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "death_looks_fixture.h"
#include "platform/core/random.h"

using namespace enemy_test;

namespace {

// One row is one picture rather than one death: a death with two telling moments has two rows with
// the same id and different seconds, as the skeleton at 0.1 and 1.5.
struct LookCase {
  const char* png;  // the frame's file name, without ".png"
  const char* id;
  double seconds;  // after the frame the death is entered
  const char* what;
  // `before` is the same enemy drawn alive, just before the death.
  std::function<void(const Frame& before, const Frame& after)> check;
};

// Each row gets its own enemy, a frame of it alive, the death, the wait and a second frame, and
// then its check compares the two. Fixed limits count pixels, so they hold only for the size and
// framing of the frames the fixture draws; limits taken from `before` scale with the enemy.
TEST_F(DeathLooks, EachDeathShowsItsOwnLookOnScreen) {
  const LookCase cases[] = {
      {"skeleton-glowing", "SkeletonDeathState", 0.1, "the body hidden, the bones glowing",
       [](const Frame& before, const Frame& after) {
         // Proves that the living enemy does show green. Without it the low count below would also
         // pass if the colour were never matched at all.
         EXPECT_GT(before.Count(Looks::BodyGreen), 2000);
         EXPECT_LT(after.Count(Looks::BodyGreen), 50) << "the body is hidden";
         EXPECT_GT(after.Count(Looks::Pale), 150) << "the skeleton glows";
       }},
      {"skeleton-thrown", "SkeletonDeathState", 1.5, "the glowing bones thrown down with the body",
       [](const Frame& before, const Frame& after) {
         // y grows upwards here. With a living body from y 90 to a height of 300, the top of the
         // bones must stay below 90 + 200 = 290.
         const auto body = before.Bounds(), bones = after.Bounds(Looks::Pale);
         // A fatal assertion leaves only this lambda, which must therefore return void. The loop
         // over the rows goes on to the next death.
         ASSERT_FALSE(bones.empty());
         EXPECT_LT(bones.maxY, body.minY + body.height() * 2 / 3) << "no longer standing";
       }},
      {"transparent", "TransparentDeathState", 0.1, "nothing of the enemy left to see",
       [](const Frame& before, const Frame& after) {
         EXPECT_GT(before.Count(Looks::BodyGreen), 2000);
         EXPECT_LT(after.Count(Looks::BodyGreen), 50) << "the body is hidden";
         // Counts everything drawn and not just green, so a head left visible would fail. The
         // division is whole: 5000 pixels alive allow at most 249 afterwards.
         EXPECT_LT(after.Bounds().count, before.Bounds().count / 20) << "and the head with it";
       }},
      {"dissolve-burning", "DissolveDeathState", 0.3, "burning and dissolving, in flames",
       [](const Frame&, const Frame& after) {
         EXPECT_GT(after.Count(Looks::Burning), 300);
         EXPECT_GT(after.Count(Looks::Flame), 100);
       }},
      {"dissolve-gone", "DissolveDeathState", 2.0, "dissolved away, nothing of the body left",
       [](const Frame& before, const Frame& after) { EXPECT_LT(after.Bounds().count, before.Bounds().count / 20); }},
      {"spider-web", "SpiderDeathState", 0.5, "wrapped in a pale web",
       [](const Frame& before, const Frame& after) {
         // The living enemy has almost no pale pixels, so the 1500 asked for below can only come
         // from the death.
         EXPECT_LT(before.Count(Looks::Pale), 50);
         EXPECT_GT(after.Count(Looks::Pale), 1500) << "the web is drawn round the body";
         EXPECT_LT(after.Count(Looks::BodyGreen), 50) << "arms and all";
       }},
      {"burning-bump-swollen", "FireBumpingDeathState", 0.33, "swollen, in flames",
       [](const Frame& before, const Frame& after) {
         // The multiplication comes first to keep the whole-number division exact: a body 101 wide
         // must grow beyond 151.
         EXPECT_GT(after.Bounds().width(), before.Bounds().width() * 3 / 2) << "swollen";
         EXPECT_GT(after.Count(Looks::Burning), 2000) << "burning";
         EXPECT_GT(after.Count(Looks::Flame), 100) << "in flames";
       }},
      {"lifting-risen", "LiftingDeathState", 2.2, "risen, and turned side-on by its spin",
       [](const Frame& before, const Frame& after) {
         const auto body = before.Bounds(), lifted = after.Bounds(Looks::BodyGreen);
         // The lowest green pixel must be above where the top of the living enemy was, so a mere
         // stretch upwards does not pass.
         EXPECT_GT(lifted.minY, body.minY + body.height()) << "risen by more than its height";
         EXPECT_LT(lifted.width(), body.width() / 2) << "a quarter turn from facing the camera";
       }},
      {"transforming-appears", "TransformingDeathState", 0.0, "the new model rising out of the enemy's feet",
       [](const Frame& before, const Frame& after) {
         const auto body = before.Bounds(), model = after.Bounds(Looks::Purple);
         ASSERT_FALSE(model.empty()) << "the model is drawn";
         EXPECT_LT(after.Count(Looks::BodyGreen), 50) << "the enemy is gone";
         // The jump has lifted it for one frame already.
         EXPECT_LT(model.minY, body.minY + body.height() / 4) << "at the feet";
         // minX + maxX is twice a centre, so the difference is twice the sideways offset, and the
         // limit allows an eighth of the body's width. A body from 100 to 200 and a model from 120
         // to 190 give 310 - 300 = 10, well under 25.
         EXPECT_LT(std::abs(model.minX + model.maxX - body.minX - body.maxX), body.width() / 4) << "under the enemy";
         EXPECT_LT(model.height(), body.height() / 2) << "still small";
       }},
      {"transforming-grown", "TransformingDeathState", 0.25, "the new model grown to the enemy's size",
       [](const Frame& before, const Frame& after) {
         const auto body = before.Bounds(), model = after.Bounds(Looks::Purple);
         EXPECT_GT(model.height(), body.height() / 2);
         EXPECT_GT(model.count, body.count) << "a solid block of about the enemy's volume";
       }},
      {"poisoned", "PoisonedDeathState", 0.5, "sickly lime, on a poison spot",
       [](const Frame&, const Frame& after) { EXPECT_GT(after.Count(Looks::PoisonLime), 600); }},
      {"fire-pushing", "FirePushingDeathState", 0.07, "burning before the break",
       [](const Frame&, const Frame& after) {
         EXPECT_GT(after.Count(Looks::Burning), 1500);
         EXPECT_LT(after.Count(Looks::BodyGreen), 100);
       }},
      {"ice-pushing", "IcePushingDeathState", 0.07, "frozen before the break",
       [](const Frame&, const Frame& after) {
         EXPECT_GT(after.Count(Looks::Ice), 2000);
         EXPECT_LT(after.Count(Looks::BodyGreen), 100);
       }},
      {"thunder-pushing", "ThunderPushingDeathState", 0.07, "electrified before the break",
       [](const Frame&, const Frame& after) {
         EXPECT_GT(after.Count(Looks::Electric), 2000);
         EXPECT_LT(after.Count(Looks::BodyGreen), 100);
       }},
  };
  // The first row uses the enemy the fixture already has; every later one needs a new enemy, since
  // the last is left in its death.
  bool first = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + ": " + c.what);
    if (!first) Respawn();
    first = false;
    // Seeded again for each row, so that a row's random draws do not depend on the rows run before
    // it.
    platform::Random::InitState(16);
    const Frame before = Shoot(std::string(c.png) + "-before");
    Enter(c.id);
    // At zero seconds the picture is taken just as Enter leaves the enemy, before any growth can
    // hide the start.
    if (c.seconds > 0) harness.StepSeconds(c.seconds);
    const Frame after = Shoot(c.png);
    c.check(before, after);
  }
}

}  // namespace
