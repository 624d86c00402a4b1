// The cannon through the real level scene: the swing, the catch and pull-in, the fire, the
// drawing guard, what Stop, Play and a suspend do to a held ball, and fast fired balls.
#include <cmath>
#include <cstdlib>

#include <box2d/box2d.h>

#include "CannonHarness.h"

using namespace cannontest;
using engine::TouchPhase;
using playtest::PlayState;

namespace {

// ---- the swing --------------------------------------------------------------------------

struct SweepCase {
  const char* name;
  CannonPlacement cannon;
  int levelNumber;
  int worldNumber;
  std::vector<std::pair<int, float>> after;  ///< (event k, rotation after it)
};

class CannonSweep : public ::testing::TestWithParam<SweepCase> {};

// Counting the per-frame events from the first one after the level shows; the level first
// shows the start rotation itself. The test is strict, the turn never clamped, the cannon
// rests one frame at each end, and rotations are signed, never wrapped.
TEST_P(CannonSweep, FollowsTheSwingOfItsLevel) {
  const SweepCase& c = GetParam();
  CannonLevel l;
  auto d = cannonLevel(c.cannon, c.levelNumber);
  d.worldNumber = c.worldNumber;
  l.enter(d);
  int last = 0;
  for (auto& [k, r] : c.after) last = std::max(last, k);
  l.waitFrames(last + 2);
  ASSERT_GT(l.rotations.size(), size_t(last));
  EXPECT_EQ(l.rotations[0], c.cannon.cannonStartRotation) << "the level first shows the start";
  for (auto& [k, r] : c.after) EXPECT_EQ(l.rotations[k], r) << c.name << ", event " << k;
  if (c.levelNumber == 1) {
    EXPECT_EQ(l.state(), PlayState::Tutorial) << "it swings beneath the tutorial";
    l.tapCannon();
    EXPECT_EQ(l.cannonSounds(), 0);
  }
  // Every value is the start plus a whole number of steps, and never leaves the swing's ends.
  for (float r : l.rotations) {
    const float steps = (r - c.cannon.cannonStartRotation) / c.cannon.cannonSweepStep;
    EXPECT_EQ(steps, std::round(steps)) << r;
    EXPECT_GT(r, c.cannon.cannonMinAngle - c.cannon.cannonSweepStep);
    EXPECT_LT(r, c.cannon.cannonMaxAngle + c.cannon.cannonSweepStep);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CannonSweep,
    ::testing::Values(
        // World 3 level 1, under its tutorial: 80 on the 40th, a swing of 92 frames.
        SweepCase{"w3l1", placement(-10, 80, Sweep::Clockwise), 1, 3,
                  {{1, 2}, {39, 78}, {40, 80}, {41, 80}, {42, 78}, {86, -10}, {87, -10},
                   {88, -8}, {132, 80}, {133, 80}, {134, 78}}},
        // World 3 level 3, anticlockwise first.
        SweepCase{"w3l3", placement(-50, 30, Sweep::Anticlockwise), 3, 3,
                  {{1, -2}, {25, -50}, {26, -50}, {27, -48}, {66, 30}, {67, 30}, {68, 28}}},
        // World 3 level 22, starting at 10.
        SweepCase{"w3l22", placement(-10, 80, Sweep::Clockwise, 2, 10), 22, 3,
                  {{1, 12}, {35, 80}, {36, 80}, {81, -10}, {82, -10}, {83, -8}}},
        // World 3 level 18, step 1.5: past both bounds by less than a step.
        SweepCase{"w3l18", placement(-50, 10, Sweep::Clockwise, 1.5f), 18, 3,
                  {{6, 9}, {7, 10.5f}, {8, 10.5f}, {9, 9}, {49, -51}, {50, -51}, {51, -49.5f}}},
        // World 4 level 12: 0 to 2 at once, then down to -120, not 240.
        SweepCase{"w4l12", placement(-120, 1, Sweep::Clockwise), 12, 4,
                  {{1, 2}, {2, 2}, {3, 0}, {63, -120}, {64, -120}, {65, -118}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CannonSweepRuns, OnThroughPlayStopAndSuspendAsIfNothingHappened) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  l.waitFrames(10);
  l.pressPlay();
  l.waitFrames(5);
  l.pressPlay();  // Stop
  l.waitFrames(3);
  l.pressPlay();
  l.waitFrames(4);
  l.suspend();
  l.waitFrames(30);
  EXPECT_EQ(l.state(), PlayState::Drawing);
  // Same values as the undisturbed swing: 2 per event up to 80, rest, then down.
  for (size_t k = 1; k < l.rotations.size(); ++k) {
    const int e = static_cast<int>(k);
    const float expected = e <= 40 ? 2.f * e : (e == 41 ? 80.f : 80.f - 2.f * (e - 41));
    ASSERT_EQ(l.rotations[k], expected) << "event " << e;
  }
  EXPECT_EQ(l.cannon().cannonSweepPhase(), l.rotations.size() >= 41 ? 1 : 0);
}

TEST(CannonBuild, LastInTopGrpWithATurningKinematicSensorOfItsPictureSize) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise, 2, 10)));
  auto& s = l.scene();
  ASSERT_FALSE(s.topGrp->children().empty());
  EXPECT_EQ(s.topGrp->children().back().get(), &l.canhao()) << "the cannon is drawn over all";
  EXPECT_EQ(l.canhao().width(), 89);
  EXPECT_EQ(l.canhao().height(), 104);
  EXPECT_EQ(l.canhao().x, 320);
  EXPECT_EQ(l.canhao().y, 500);
  ASSERT_NE(l.canhao().body(), nullptr);
  EXPECT_EQ(l.canhao().body()->type(), engine::BodyType::Kinematic);
  EXPECT_TRUE(l.canhao().body()->isSensor());
  // The body turns with the picture, and the picture keeps its exact values.
  l.waitFrames(5);
  const float r = l.canhao().rotation;
  EXPECT_EQ(r, l.rotations.back() + 2);
  l.pressPlay();  // the physics runs
  l.waitFrames(3);
  const float turned = l.canhao().body()->raw()->GetAngle() * 180 / 3.14159265f;
  EXPECT_NEAR(turned, l.canhao().rotation, 1e-3) << "the body follows each turn";
  EXPECT_EQ(l.canhao().x, 320) << "the cannon never moves";
  EXPECT_EQ(l.canhao().y, 500);
  EXPECT_EQ((l.canhao().rotation - 10) / 2, std::round((l.canhao().rotation - 10) / 2))
      << "the body gives back no rounded rotation";
}

// ---- the catch and the fire ----------------------------------------------------------

TEST(CannonCatch, StopsTheBallPullsItInAndHoldsItWhileTheCannonTurns) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  ASSERT_TRUE(l.playUntilCaught());
  auto catches = l.traceOf("cannonCatch");
  ASSERT_EQ(catches.size(), 1u);
  EXPECT_NEAR(catches[0]["x"].get<float>(), 320, 0.01);
  EXPECT_LT(catches[0]["y"].get<float>(), 500 - 52);
  EXPECT_TRUE(catches[0].contains("rotation"));
  // Stopped dead, gravity off, and drawn in over 100 ms.
  EXPECT_EQ(l.gravity().x, 0);
  EXPECT_EQ(l.gravity().y, 0);
  EXPECT_NEAR(l.ballVelocity().y, 0, 1e-3);
  EXPECT_EQ(l.scene().ball->body()->angularVelocity(), 0);
  EXPECT_TRUE(l.cannon().pulling());
  EXPECT_FALSE(l.cannon().cannonLoaded());
  // A tap within the 100 ms does nothing.
  l.tapCannon();
  EXPECT_FALSE(l.cannon().cannonLoaded());
  for (int i = 0; i < 2 && !l.cannon().cannonLoaded(); ++i) l.waitFrames(1);
  EXPECT_TRUE(l.cannon().cannonLoaded());
  EXPECT_EQ(l.cannonSounds(), 0);
  EXPECT_NEAR(l.scene().ball->x, 320, 0.01);
  EXPECT_NEAR(l.scene().ball->y, 500, 0.01);
  // Held: the ball stays at the centre, unturned, while the cannon swings on.
  const float ballTurn = l.scene().ball->rotation, cannonTurn = l.canhao().rotation;
  l.waitFrames(60);
  EXPECT_NEAR(l.scene().ball->x, 320, 0.01);
  EXPECT_NEAR(l.scene().ball->y, 500, 0.01);
  EXPECT_EQ(l.scene().ball->rotation, ballTurn);
  EXPECT_NE(l.canhao().rotation, cannonTurn);
  EXPECT_EQ(l.traceOf("cannonCatch").size(), 1u) << "a held ball is never caught twice";
  EXPECT_EQ(l.state(), PlayState::Rolling);
}

struct FireCase {
  float rotation, vx, vy;
};

class CannonFire : public ::testing::TestWithParam<FireCase> {};

TEST_P(CannonFire, SendsTheBallTheWayTheBarrelPointsAtTheLevelSpeed) {
  const FireCase c = GetParam();
  CannonLevel l;
  l.enter(cannonLevel(fixedAt(c.rotation, 1400)));
  ASSERT_TRUE(l.playUntilLoaded());
  const int clicks = l.clicks();
  const float scale = l.canhao().xScale;
  l.touch(TouchPhase::Began, 320, 500);
  EXPECT_NEAR(l.canhao().xScale, scale * 1.1f, 1e-5);
  EXPECT_TRUE(l.cannon().pressed());
  l.touch(TouchPhase::Ended, 320, 500);
  EXPECT_NEAR(l.canhao().xScale, scale * 1.1f * 0.909f, 1e-5);
  EXPECT_FALSE(l.cannon().pressed());
  EXPECT_NE(l.rt().touch().focus(), &l.canhao());
  EXPECT_FALSE(l.cannon().cannonLoaded());
  EXPECT_NEAR(l.cannon().lastFire().x, c.vx, 0.1);
  EXPECT_NEAR(l.cannon().lastFire().y, c.vy, 0.1);
  // The ball flies so (one frame of gravity, 15 units/s, since the release).
  EXPECT_NEAR(l.ballVelocity().x, c.vx, 1);
  EXPECT_NEAR(l.ballVelocity().y, c.vy + 15, 1);
  EXPECT_EQ(l.gravity().y, 15);
  EXPECT_EQ(l.cannonSounds(), 1);
  EXPECT_EQ(l.clicks(), clicks) << "no click where the level does not ask for it";
  auto fires = l.traceOf("cannonFire");
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_EQ(fires[0]["rotation"], c.rotation);
  EXPECT_NEAR(fires[0]["x"].get<float>(), 320, 0.01);
  EXPECT_NEAR(fires[0]["y"].get<float>(), 500, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rotations, CannonFire,
                         ::testing::Values(FireCase{0, 0, -1400}, FireCase{90, 1400, 0},
                                           FireCase{30, 700, -1212.4f},
                                           FireCase{-10, -243.1f, -1378.7f}));

TEST(CannonFireSound, ClickAfterTheCannonWhereAskedAndSilenceWithEffectsOff) {
  for (bool soundOn : {true, false}) {
    CannonLevel l;
    auto c = fixedAt(0, 600);
    c.cannonFireClick = true;
    l.enter(cannonLevel(c));
    l.scene().gameOptions->S = soundOn ? 1 : 0;
    ASSERT_TRUE(l.playUntilLoaded());
    const size_t logBefore = l.rt().audio().log().size();
    l.tapCannon();
    EXPECT_FALSE(l.cannon().cannonLoaded());
    EXPECT_LT(l.ballVelocity().y, -500) << "fires all the same";
    std::vector<std::string> plays;
    const auto& log = l.rt().audio().log();
    for (size_t i = logBefore; i < log.size(); ++i)
      if (log[i].action == "play") plays.push_back(log[i].path);
    if (soundOn)
      EXPECT_EQ(plays, (std::vector<std::string>{"sound/canhao.wav", "sound/button.wav"}));
    else
      EXPECT_TRUE(plays.empty());
  }
}

TEST(CannonPress, OnlyAPressBegunOnTheLoadedCannonAndHeldInItsBoxFires) {
  CannonLevel l;
  l.enter(cannonLevel(fixedAt(0, 600)));
  ASSERT_TRUE(l.playUntilCaught());
  // Begun while pulling: its later events do nothing, also once the cannon is loaded.
  l.touch(TouchPhase::Began, 320, 500);
  l.waitFrames(4);
  ASSERT_TRUE(l.cannon().cannonLoaded());
  EXPECT_FALSE(l.cannon().pressed());
  l.touch(TouchPhase::Moved, 322, 502);
  l.touch(TouchPhase::Ended, 322, 502);
  EXPECT_TRUE(l.cannon().cannonLoaded());
  EXPECT_EQ(l.cannonSounds(), 0);
  // Begun elsewhere and moved onto the cannon: nothing.
  l.touch(TouchPhase::Began, 500, 700);
  l.touch(TouchPhase::Moved, 320, 500);
  l.touch(TouchPhase::Ended, 320, 500);
  EXPECT_TRUE(l.cannon().cannonLoaded());
  // A point on the box's edge is inside; one beyond it gives the press up, loaded still.
  const float scale = l.canhao().xScale;
  l.touch(TouchPhase::Began, 320, 500);
  l.touch(TouchPhase::Moved, 320 + 44.5f, 500 + 52);
  EXPECT_TRUE(l.cannon().pressed());
  l.touch(TouchPhase::Moved, 320 + 45, 500);
  EXPECT_FALSE(l.cannon().pressed());
  EXPECT_NEAR(l.canhao().xScale, scale * 1.1f * 0.909f, 1e-5);
  EXPECT_NE(l.rt().touch().focus(), &l.canhao());
  l.touch(TouchPhase::Ended, 320, 500);
  EXPECT_TRUE(l.cannon().cannonLoaded());
  EXPECT_EQ(l.cannonSounds(), 0);
  EXPECT_NEAR(l.scene().ball->y, 500, 0.01);
  // A new press fires.
  l.tapCannon();
  EXPECT_FALSE(l.cannon().cannonLoaded());
  EXPECT_EQ(l.cannonSounds(), 1);
}

TEST(CannonCatch, AFiredBallThatFallsBackIsCaughtAgain) {
  CannonLevel l;
  l.enter(cannonLevel(fixedAt(0, 500)));  // rises about 280 units and falls back
  ASSERT_TRUE(l.playUntilLoaded());
  l.tapCannon();
  bool again = false;
  for (int i = 0; i < 120 && !again; ++i) {
    l.waitFrames(1);
    again = l.traceOf("cannonCatch").size() == 2;
  }
  ASSERT_TRUE(again);
  l.waitFrames(5);
  EXPECT_TRUE(l.cannon().cannonLoaded());
  EXPECT_NEAR(l.scene().ball->y, 500, 0.01);
}

// ---- Stop, Play and the suspend ------------------------------------------------------

TEST(CannonStop, DuringThePullInTheBallGoesBackAndTheCannonStaysEmpty) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  ASSERT_TRUE(l.playUntilCaught());
  l.pressPlay();  // two frames: still inside the 100 ms
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_FALSE(l.cannon().pulling());
  l.waitFrames(10);
  EXPECT_FALSE(l.cannon().cannonLoaded()) << "a cancelled pull-in loads nothing";
  EXPECT_EQ(l.scene().ball->x, 320);
  EXPECT_EQ(l.scene().ball->y, 150) << "nor moves the ball to the centre";
  EXPECT_EQ(l.gravity().y, 0) << "Stop leaves gravity as it is";
  l.pressPlay();
  EXPECT_EQ(l.gravity().y, 15);
}

TEST(CannonPlayTouch, APressOnPlayDuringThePullInChangesNothing) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  ASSERT_TRUE(l.playUntilCaught());
  const auto& pp = *l.scene().playpause;
  l.touch(TouchPhase::Began, pp.x, pp.y);
  l.touch(TouchPhase::Moved, pp.x + 200, pp.y + 300);
  l.touch(TouchPhase::Ended, pp.x + 200, pp.y + 300);
  l.waitFrames(2);
  EXPECT_EQ(l.state(), PlayState::Rolling);
  EXPECT_TRUE(l.cannon().cannonLoaded()) << "the pull-in still ends loaded";
}

// The disarmed hold: a press on Play slid off while the ball is held leaves it held, deaf
// to taps, until Stop, which still ends the run.
TEST(CannonPlayTouch, ADisarmedHoldStaysDeafUntilStopEndsIt) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  ASSERT_TRUE(l.playUntilLoaded());
  const auto& pp = *l.scene().playpause;
  l.touch(TouchPhase::Began, pp.x, pp.y);
  EXPECT_FALSE(l.cannon().cannonLoaded()) << "the first event on play disarms";
  l.touch(TouchPhase::Moved, pp.x + 200, pp.y + 300);
  l.touch(TouchPhase::Ended, pp.x + 200, pp.y + 300);
  EXPECT_EQ(l.state(), PlayState::Rolling);
  l.tapCannon();
  l.waitFrames(30);
  EXPECT_EQ(l.cannonSounds(), 0);
  EXPECT_NEAR(l.scene().ball->x, 320, 0.01);
  EXPECT_NEAR(l.scene().ball->y, 500, 0.01);
  EXPECT_EQ(l.gravity().y, 0);
  EXPECT_EQ(l.state(), PlayState::Rolling);
  l.pressPlay();  // Stop
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_EQ(l.scene().ball->body(), nullptr);
  EXPECT_EQ(l.scene().ball->y, 150);
  l.tapCannon();
  EXPECT_EQ(l.cannonSounds(), 0);
  // And the next run catches and fires as before.
  ASSERT_TRUE(l.playUntilLoaded());
  l.tapCannon();
  EXPECT_EQ(l.cannonSounds(), 1);
}

TEST(CannonSuspend, WhileLoadedTheBallGoesBackAndATapDoesNothing) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  ASSERT_TRUE(l.playUntilLoaded());
  l.suspend();
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_FALSE(l.cannon().cannonLoaded());
  EXPECT_EQ(l.scene().ball->y, 150);
  l.tapCannon();
  l.waitFrames(3);
  EXPECT_EQ(l.cannonSounds(), 0);
  EXPECT_EQ(l.scene().ball->y, 150);
}

TEST(CannonSuspend, DuringThePullInNothingLoadsAndTheBallStaysAtItsStart) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  ASSERT_TRUE(l.playUntilCaught());
  l.suspend();
  l.waitFrames(10);
  EXPECT_FALSE(l.cannon().cannonLoaded());
  EXPECT_EQ(l.scene().ball->y, 150);
}

// A press held on the loaded cannon through a suspend is given up at once: the cannon is
// back to its size, the focus free, and its release fires nothing.
TEST(CannonSuspend, APressHeldThroughItIsGivenUp) {
  CannonLevel l;
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  ASSERT_TRUE(l.playUntilLoaded());
  const float scale = l.canhao().xScale;
  l.touch(TouchPhase::Began, 320, 500);
  ASSERT_TRUE(l.cannon().pressed());
  l.suspend();
  EXPECT_FALSE(l.cannon().pressed());
  EXPECT_NE(l.rt().touch().focus(), &l.canhao());
  EXPECT_NEAR(l.canhao().xScale, scale * 1.1f * 0.909f, 1e-5);
  l.touch(TouchPhase::Moved, 330, 510);
  l.touch(TouchPhase::Ended, 330, 510);
  EXPECT_EQ(l.cannonSounds(), 0);
  EXPECT_NEAR(l.canhao().xScale, scale * 1.1f * 0.909f, 1e-5);
  EXPECT_EQ(l.segmentCount(), 0u);
  // The next run's press grows and shrinks the cannon once, as ever.
  ASSERT_TRUE(l.playUntilLoaded());
  l.touch(TouchPhase::Began, 320, 500);
  EXPECT_NEAR(l.canhao().xScale, scale * 1.1f * 0.909f * 1.1f, 1e-5);
  l.touch(TouchPhase::Ended, 320, 500);
  EXPECT_EQ(l.cannonSounds(), 1);
}

// ---- the drawing guard -----------------------------------------------------------------

TEST(CannonDrawingGuard, NoStrokeStartsInTheUnturnedBoxAndOneDraggedInEndsThere) {
  CannonLevel l;
  l.enter(cannonLevel(fixedAt(90)));  // turned: the guard's box does not turn with it
  const float left = 320 - 44.5f, top = 500 - 52;
  // Begun inside (an edge counts): nothing, also once dragged out.
  l.drawStroke({{left, 500}, {200, 500}, {150, 560}});
  l.drawStroke({{320, top}, {320, 300}});
  l.drawStroke({{320, 548}, {320, 650}});  // in the box, outside the turned picture
  EXPECT_EQ(l.segmentCount(), 0u);
  EXPECT_EQ(l.scene().strokes.size(), 0u);
  // Inside the turned picture but outside the unturned box: drawn.
  l.drawStroke({{370, 480}, {372, 420}});
  EXPECT_EQ(l.segmentCount(), 1u);
  // Dragged in: it ends at its last point outside; coming out again draws nothing more.
  l.drawStroke({{100, 700}, {200, 600}, {left - 0.5f, 540}, {left + 1, 530}, {200, 400}, {100, 300}});
  ASSERT_EQ(l.scene().strokes.size(), 2u);
  EXPECT_EQ(l.segmentCount(), 3u);
  EXPECT_FALSE(l.scene().strokePen->drawFocus);
}

// ---- the capture overlapping a catch ---------------------------------------------------

// A cannon too near the black hole: the pull-in draws the ball into the hole's reach and
// the capture takes it while the pull-in runs. The cannon must not load a ball that has no
// body, nor pull against the swallow, and a tap on it does nothing.
TEST(CannonCapture, ACatchOverlappingTheCaptureLoadsNothingAndATapIsHarmless) {
  CannonLevel l;
  auto d = cannonLevel(fixedAt(0, 1400));
  d.holeX = 320;
  d.holeY = 560;
  l.enter(d);
  ASSERT_TRUE(l.playUntilCaught());
  ASSERT_TRUE(l.waitForState(PlayState::Captured, 10));
  // Pressed at once, before the capture's next step has taken the ball's body: the press
  // is given up when the body goes, and its release fires nothing.
  const float scale = l.canhao().xScale;
  l.touch(TouchPhase::Began, 320, 500);
  l.waitFrames(2);
  EXPECT_FALSE(l.cannon().pressed());
  EXPECT_NE(l.rt().touch().focus(), &l.canhao());
  EXPECT_NEAR(l.canhao().xScale, scale, 0.01);
  l.touch(TouchPhase::Ended, 320, 500);
  l.tapCannon();
  EXPECT_FALSE(l.cannon().cannonLoaded());
  EXPECT_EQ(l.cannonSounds(), 0);
  EXPECT_EQ(l.traceOf("cannonFire").size(), 0u);
  l.waitFrames(40);
  EXPECT_NEAR(l.scene().ball->x, 320, 0.01);
  EXPECT_NEAR(l.scene().ball->y, 560, 0.01) << "the ball is swallowed, not held";
  l.waitForPanelEnd();
  EXPECT_GT(l.scene().winPanel->winGrp->alpha, 0) << "the win panel shows";
  EXPECT_EQ(l.state(), PlayState::Captured);
}

// ---- fast balls -----------------------------------------------------------------------

// A wall of the level's kind in the ball's way: a static box with its own bounce.
std::shared_ptr<engine::RectShape> wall(CannonLevel& l, float x, float y, float w, float h,
                                        float bounce = 0, float rotation = 0) {
  auto r = engine::RectShape::make(l.scene().topGrp.get(), 0, 0, w, h);
  r->x = x;
  r->y = y;
  r->rotation = rotation;
  r->name = "wall";
  engine::FixtureDef f;
  f.bounce = bounce;
  f.friction = 0.5f;
  EXPECT_EQ(l.rt().physics().addBody(*r, engine::BodyType::Static, {engine::rectangleOf(*r, f)}), "");
  return r;
}

struct ShotCase {
  float rotation, speed;
};

class CannonShot : public ::testing::TestWithParam<ShotCase> {};

// Fired at up to 1500 units/s the ball flies at its full speed and stops at a 12-unit
// stroke drawn across its way.
TEST_P(CannonShot, FliesAtFullSpeedAndNeverPassesAThinStroke) {
  const ShotCase c = GetParam();
  CannonLevel l;
  l.enter(cannonLevel(fixedAt(c.rotation, c.speed)));
  ASSERT_TRUE(l.playUntilLoaded());
  // A stroke's body, 150 units from the centre across the line of fire (made once the
  // ball is held, so that it does not stop the ball's fall onto the cannon).
  const double rad = c.rotation * 3.14159265 / 180;
  const float dx = float(std::sin(rad)), dy = float(-std::cos(rad));
  wall(l, 320 + 150 * dx, 500 + 150 * dy, 240, 12, 0, c.rotation);
  l.tapCannon();
  const float speed = std::hypot(l.ballVelocity().x, l.ballVelocity().y);
  EXPECT_NEAR(speed, c.speed, 20) << "not clamped";
  for (int i = 0; i < 20; ++i) {
    l.waitFrames(1);
    const float along = (l.scene().ball->x - 320) * dx + (l.scene().ball->y - 500) * dy;
    ASSERT_LT(along, 150 - 6 - 35 + 2) << "through the stroke after frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CannonShot,
                         ::testing::Values(ShotCase{90, 1000}, ShotCase{90, 1500},
                                           ShotCase{0, 1500}, ShotCase{-45, 1500},
                                           ShotCase{30, 1250}));

// Fired down onto a bounce-4 pad the ball comes back at four times its speed, unclamped,
// and still stops at a thin wall.
TEST(CannonShotFast, ABounceFourPadThrowsTheBallBackUnclampedAndAThinWallStillHoldsIt) {
  CannonLevel l;
  l.enter(cannonLevel(fixedAt(150, 1500)));  // down and to the right
  ASSERT_TRUE(l.playUntilLoaded());
  wall(l, 470, 800, 400, 20, 4);  // the pad, level, below and right of the cannon
  wall(l, 500, 300, 400, 12);     // a thin wall above, across the rebound
  l.tapCannon();
  float fastest = 0, lastY = l.scene().ball->y;
  for (int i = 0; i < 30; ++i) {
    l.waitFrames(1);
    // Speed from the distance flown in one frame: Box2D's limit would cut the flight, not
    // only the velocity it reports.
    fastest = std::max(fastest, (lastY - l.scene().ball->y) * 30);
    lastY = l.scene().ball->y;
    ASSERT_GT(l.scene().ball->y, 300 + 6 + 35 - 2) << "through the wall after frame " << i;
  }
  EXPECT_GT(fastest, 5000) << "the rebound is four times the impact, not cut to 3600";
}

// ---- a look at it ----------------------------------------------------------------------

TEST(CannonPicture, HeldBallLiesBeneathTheTurnedCannon) {
  CannonLevel l(true);
  l.enter(cannonLevel(placement(-10, 80, Sweep::Clockwise)));
  l.scene().obj1->isVisible = false;  // the test level has no terrain picture
  ASSERT_TRUE(l.playUntilLoaded());
  l.waitFrames(10);
  const auto out = l.dir / "cannon-held.png";
  ASSERT_TRUE(l.rt().screenshot(out.string()));
  if (const char* keep = std::getenv("INKHOLE_CANNON_SHOT"))
    std::filesystem::copy_file(out, keep, std::filesystem::copy_options::overwrite_existing);
  EXPECT_GT(std::filesystem::file_size(out), 1000u);
}

}  // namespace
