// The teleporter pair in the real level scene: its discs, the deferred move that keeps the
// ball's motion, what Stop, the suspend and the capture do to a move still pending, and a
// ball put at the exit onto a star or the hole.
#include <box2d/box2d.h>

#include <algorithm>

#include "GadgetFixtures.h"

using namespace gadgettest;

namespace {

// The play count of this sound is how the tests notice a contact: it goes up in the contact frame,
// one frame before the move shows in the trace. A test that waits through untilEntryContact
// therefore needs sound effects on.
const char* kTlp = "sound/teleporte.mp3";
// y grows downwards, so this exit lies 350 units above the entry in the same column, and a ball
// leaving it without sideways speed drops back into the entry.
constexpr float kInX = 320, kInY = 600, kOutX = 320, kOutY = 250;

LevelDefinition pairLevel(float outX = kOutX, float outY = kOutY) {
  LevelDefinition d = emptyLevel(4, 2, 100, 300);
  d.teleporter = game::TeleporterPlacement{kInX, kInY, outX, outY};
  return d;
}

// Runs frame by frame until the entry's sound has played `plays` times in all; false if it
// never does.
bool untilEntryContact(FixtureGame& g, int plays = 1, int maxFrames = 90) {
  // The count is checked before each wait, so the helper returns on the contact frame itself, with
  // the move still pending. Waiting first would run one frame too many on a contact already made.
  // The count is a running total: a second contact in the same game needs plays = 2.
  for (int f = 0; f < maxFrames; ++f) {
    if (g.audioPlays(kTlp) >= plays) return true;
    g.waitFrames(1);
  }
  // Catches a contact made in the last frame waited for, which the loop no longer checks.
  return g.audioPlays(kTlp) >= plays;
}

}  // namespace

TEST(TeleporterPair, DiscsAfterTheBallAndTheEntryAKinematicSensorCircle) {
  FixtureGame g;
  g.play(pairLevel());
  auto& s = g.scene();
  std::vector<std::string> names;
  for (auto& c : s.topGrp->children()) names.push_back(c->name);
  const auto ball = std::find(names.begin(), names.end(), "ball") - names.begin();
  // Also covers a missing ball: find then gives the end, ball equals the size, and the test stops
  // here before it indexes past the names.
  ASSERT_LT(ball + 2, static_cast<long>(names.size()));
  EXPECT_EQ(names[ball + 1], "teleporteOn");
  EXPECT_EQ(names[ball + 2], "teleporteOff");

  auto* in = dynamic_cast<engine::Image*>(g.object("teleporteOn"));
  auto* out = dynamic_cast<engine::Image*>(g.object("teleporteOff"));
  ASSERT_TRUE(in && out);
  EXPECT_EQ(in->path(), "images/niveis/teleporte.png");
  EXPECT_EQ(out->path(), "images/niveis/teleporteOff.png");
  for (auto* d : {in, out}) {
    EXPECT_EQ(d->width(), 102);
    EXPECT_EQ(d->height(), 102);
  }
  EXPECT_EQ(in->x, kInX);
  EXPECT_EQ(in->y, kInY);
  EXPECT_EQ(out->x, kOutX);
  EXPECT_EQ(out->y, kOutY);
  EXPECT_EQ(out->body(), nullptr) << "the exit is a picture only";
  ASSERT_NE(in->body(), nullptr);
  EXPECT_EQ(in->body()->type(), engine::BodyType::Kinematic);
  EXPECT_TRUE(in->body()->isSensor());
  b2Fixture* f = in->body()->raw()->GetFixtureList();
  ASSERT_EQ(f->GetType(), b2Shape::e_circle);
  // Box2D holds the radius in metres, hence the factor. The sensor is smaller than the picture, 35
  // units against a half width of 51, so the ball has to overlap the disc's rim before it counts
  // as a contact.
  EXPECT_NEAR(f->GetShape()->m_radius * engine::kUnitsPerMetre, 35, 1e-4);
  EXPECT_EQ(f->GetNext(), nullptr);
}

TEST(TeleporterPair, BothDiscsTurnTwoDegreesAFrameInEveryStateNeverWrapped) {
  const LevelDefinition d = pairLevel();
  {
    FixtureGame g;
    g.add(d);
    game::startGame({});
    // The scene is built but not played, so the angles read below are the ones its creation
    // leaves, before a frame has turned anything.
    ASSERT_TRUE(g.scenes().buildScene(game::levelSceneName(4, 2)));
    auto* built = dynamic_cast<game::LevelScene*>(g.scenes().find(game::levelSceneName(4, 2)));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(shelltest::findByName(*built->topGrp, "teleporteOn")->rotation, 0);
    EXPECT_EQ(shelltest::findByName(*built->topGrp, "teleporteOff")->rotation, 0);
    EXPECT_EQ(built->blackhole->rotation, 0) << "World 4's create ends without a turn";
  }

  FixtureGame h;
  h.play(d);
  auto* in = h.object("teleporteOn");
  auto* out = h.object("teleporteOff");
  // Each frame is compared with the angle just before it, so the check works from whatever angle
  // the earlier states have left.
  auto stepChecks = [&](const char* where) {
    SCOPED_TRACE(where);
    for (int k = 0; k < 5; ++k) {
      const float before = in->rotation;
      h.waitFrames(1);
      EXPECT_EQ(in->rotation, before + 2);
      EXPECT_EQ(out->rotation, in->rotation);
    }
  };
  stepChecks("drawing");
  h.run();
  stepChecks("rolling");
  // Play pressed during a run is Stop, so the pause that follows is entered from drawing.
  h.pressPlay();
  h.pressPause();
  ASSERT_EQ(h.state(), PlayState::Paused);
  stepChecks("paused");
  // 200 frames at 2 degrees add 400, enough to pass 360 whatever the angle was before.
  h.waitFrames(200);
  EXPECT_GT(in->rotation, 360) << "never wrapped";
  // The entry has a body, and Box2D keeps angles in radians. Rounding on a way through the body
  // could leave a fraction of a degree, which the remainder would show.
  EXPECT_EQ(std::fmod(in->rotation, 2.f), 0) << "exactly 2 a frame, the body's turn included";
  EXPECT_EQ(out->rotation, in->rotation);
}

TEST(TeleporterPair, MovesTheBallAfterTheContactKeepingItsMotion) {
  FixtureGame g;
  g.play(pairLevel());
  g.run();
  auto& ball = *g.scene().ball;
  // Off centre and with sideways speed and spin, so that losing either part of the velocity or the
  // turning would show.
  g.throwBall(kInX + 20, 450, 60, 300);
  ball.body()->setAngularVelocity(200);
  ASSERT_TRUE(untilEntryContact(g));
  // The contact frame: the sound has played, the ball is still by the entry.
  EXPECT_TRUE(g.traceOf("teleport").empty()) << "never inside the contact";
  // Ball and sensor both have a radius of 35, so they touch at 70 between centres; one unit is
  // slack.
  EXPECT_LT(std::hypot(ball.x - kInX, ball.y - kInY), 71);
  // Speed, spin and angle must be read now, while the move is pending, because the next frame both
  // moves the ball and steps it.
  const engine::Vec2 v = g.ballVelocity();
  const float spin = ball.body()->angularVelocity();
  const float angle = ball.rotation;
  const float gravity = g.rt().physics().gravity().y;

  g.waitFrames(1);
  const auto moves = g.traceOf("teleport");
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_FLOAT_EQ(moves[0]["vx"].get<float>(), v.x);
  EXPECT_FLOAT_EQ(moves[0]["vy"].get<float>(), v.y);
  EXPECT_EQ(moves[0]["x"], kOutX);
  EXPECT_EQ(moves[0]["y"], kOutY);
  // One frame of free flight from the exit's centre.
  const float dt = 1.f / 30;
  EXPECT_NEAR(ball.x, kOutX + v.x * dt, 1);
  // The wider tolerance leaves room for gravity: 15 units/s gained in one frame is about half a
  // unit of travel in 1/30 s.
  EXPECT_NEAR(ball.y, kOutY + v.y * dt, 1.5f);
  EXPECT_NEAR(g.ballVelocity().x, v.x, 0.5f);
  EXPECT_NEAR(g.ballVelocity().y, v.y + gravity * engine::kUnitsPerMetre * dt, 0.5f);
  EXPECT_NEAR(ball.body()->angularVelocity(), spin, 0.01f);
  EXPECT_NEAR(ball.rotation, angle + spin * dt, 0.1f);
  EXPECT_EQ(g.rt().physics().gravity().y, gravity);
  EXPECT_EQ(g.state(), PlayState::Rolling);
}

TEST(TeleporterPair, EveryNewContactMovesAgainAndSoundsOnlyWithSoundEffectsOn) {
  // The exit straight above the entry: the ball falls through the pair again and again.
  for (bool soundOn : {true, false}) {
    SCOPED_TRACE(soundOn);
    FixtureGame g;
    g.soundOn = soundOn;
    g.play(pairLevel());
    g.run();
    g.throwBall(kInX, 450, 0, 100);
    // The speed is kept through each move, so every fall from the exit is quicker than the one
    // before and several fit into 90 frames.
    g.waitFrames(90);
    const size_t moves = g.traceOf("teleport").size();
    EXPECT_GE(moves, 3u);
    // Sound leads the move by a frame, so the two counts agree as long as the last frame waited
    // for is not itself a contact frame. Keep that in mind when changing the throw or the wait.
    EXPECT_EQ(g.audioPlays(kTlp), soundOn ? static_cast<int>(moves) : 0);
    for (const auto& m : g.traceOf("teleport")) EXPECT_EQ(m["scene"], "mundo4.lvls.lvl2");
  }
}

TEST(TeleporterPair, StopAndTheSuspendCancelAMoveStillPending) {
  for (bool byStop : {true, false}) {
    SCOPED_TRACE(byStop ? "stop" : "suspend");
    FixtureGame g;
    const LevelDefinition d = pairLevel();
    g.play(d);
    g.run();
    auto& s = g.scene();
    if (byStop) {  // Stop acts on the release: hold the press through the run
      const engine::Rect r = s.playpause->contentBounds();
      g.rt().queueTouch(engine::TouchPhase::Began, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    g.throwBall(kInX, 450, 0, 300);
    ASSERT_TRUE(untilEntryContact(g));
    if (byStop) {
      const engine::Rect r = s.playpause->contentBounds();
      g.touch(engine::TouchPhase::Ended, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else {
      g.suspend();
    }
    EXPECT_EQ(g.state(), PlayState::Drawing);
    // A pending move would run in the first of these frames; the rest would reveal a late one.
    g.waitFrames(5);
    EXPECT_TRUE(g.traceOf("teleport").empty());
    EXPECT_EQ(s.ball->x, d.ballStartX);
    EXPECT_EQ(s.ball->y, d.ballStartY);
    // The next Play starts from the start.
    g.run();
    g.waitFrames(1);
    EXPECT_NEAR(s.ball->x, d.ballStartX, 1);
    EXPECT_LT(std::abs(s.ball->y - d.ballStartY), 20);
  }
}

TEST(TeleporterPair, AMoveCancelledByStopOrTheSuspendStaysCancelledWhenPlayComesAtOnce) {
  // Play in the very frame of the Stop or the suspend: the ball has its new body when the
  // cancelled move would have run, so only the cancel keeps it at the start.
  for (bool byStop : {true, false}) {
    SCOPED_TRACE(byStop ? "stop" : "suspend");
    FixtureGame g;
    const LevelDefinition d = pairLevel();
    g.play(d);
    g.run();
    auto& s = g.scene();
    const engine::Rect r = s.playpause->contentBounds();
    const float px = (r.left + r.right) / 2, py = (r.top + r.bottom) / 2;
    if (byStop) g.rt().queueTouch(engine::TouchPhase::Began, px, py);
    g.throwBall(kInX, 450, 0, 300);
    ASSERT_TRUE(untilEntryContact(g));
    if (byStop)
      g.rt().queueTouch(engine::TouchPhase::Ended, px, py);
    else
      g.rt().queueSuspend();
    // A second press and release queued behind the Stop or the suspend: the events are taken in
    // order within one frame, so the run ends and a new one begins before the old move's turn
    // comes.
    g.rt().queueTouch(engine::TouchPhase::Began, px, py);
    g.rt().queueTouch(engine::TouchPhase::Ended, px, py);
    g.waitFrames(1);
    ASSERT_EQ(g.state(), PlayState::Rolling) << "Play came in the same frame";
    ASSERT_NE(s.ball->body(), nullptr);
    g.waitFrames(4);
    EXPECT_TRUE(g.traceOf("teleport").empty());
    EXPECT_NEAR(s.ball->x, d.ballStartX, 1);
    EXPECT_LT(std::abs(s.ball->y - d.ballStartY), 40);
  }
}

TEST(TeleporterPair, ABallPutAtTheExitMeetsWhatLiesThereFromTheNextStep) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture; they repeat the exit's
    // coordinates, which must match the pairLevel call in the loop.
    void (*place)(LevelDefinition&);  ///< puts the thing on the exit at (520, 250)
    const char* event;                ///< what the ball meets there
  };
  const Case cases[] = {
      {"a star", [](LevelDefinition& d) { d.star2X = 520, d.star2Y = 250; }, "starPickup"},
      {"the hole", [](LevelDefinition& d) { d.holeX = 520, d.holeY = 250; }, "capture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelDefinition d = pairLevel(520, 250);
    c.place(d);
    FixtureGame g;
    g.play(d);
    g.run();
    g.throwBall(kInX, 450, 0, 300);
    ASSERT_TRUE(untilEntryContact(g));
    g.waitFrames(1);
    const auto moves = g.traceOf("teleport");
    const auto met = g.traceOf(c.event);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(met.size(), 1u);
    // Equal frames show the order inside a frame: the move comes first, then the physics step that
    // finds the new contact.
    EXPECT_EQ(met[0]["frame"], moves[0]["frame"]) << "the first step after the move";
    if (std::string(c.event) == "starPickup") {
      EXPECT_EQ(met[0]["star"], 2);
    } else {
      EXPECT_EQ(g.state(), PlayState::Captured);
    }
  }
}

TEST(TeleporterPair, AtTheExitTheCannonCatchesTheBallAndAShotThroughThePairKeepsItsSpeed) {
  game::CannonPlacement cannon;
  cannon.cannonMinAngle = -10, cannon.cannonMaxAngle = 10;
  cannon.cannonSweepStep = 0;  // it stays upright
  cannon.cannonSpeed = 1000;
  {  // the exit on the cannon
    LevelDefinition d = pairLevel(520, 250);
    cannon.cannonX = 520, cannon.cannonY = 250;
    d.cannon = cannon;
    FixtureGame g;
    g.play(d);
    g.run();
    g.throwBall(kInX, 450, 0, 300);
    ASSERT_TRUE(untilEntryContact(g));
    g.waitFrames(1);
    const auto moves = g.traceOf("teleport");
    const auto catches = g.traceOf("cannonCatch");
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(catches.size(), 1u);
    EXPECT_EQ(catches[0]["frame"], moves[0]["frame"]);
  }
  {  // the cannon below the entry fires the ball up through it
    LevelDefinition d = pairLevel(120, 400);
    // The start is 120 units below the entry, beyond the 70 at which they touch, so the ball drops
    // into the cannon without setting off the pair first.
    d.ballStartX = kInX, d.ballStartY = 720;
    cannon.cannonX = kInX, cannon.cannonY = 850;
    d.cannon = cannon;
    FixtureGame g;
    g.play(d);
    g.run();
    // Polls for the loading, since a tap before the ball is in the cannon would not test the shot.
    for (int f = 0; f < 60 && g.traceOf("cannonLoaded").empty(); ++f) g.waitFrames(1);
    ASSERT_EQ(g.traceOf("cannonLoaded").size(), 1u);
    g.tap(kInX, 850);
    ASSERT_EQ(g.traceOf("cannonFire").size(), 1u);
    ASSERT_TRUE(untilEntryContact(g));
    const engine::Vec2 v = g.ballVelocity();
    g.waitFrames(1);
    const auto moves = g.traceOf("teleport");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0]["vy"].get<float>(), v.y);
    // Up is negative. The shot starts at 1000, and the margin allows for what gravity takes on the
    // climb to the entry.
    EXPECT_LT(v.y, -800) << "still flying up fast";
    EXPECT_NEAR(g.scene().ball->x, 120, 1);
    EXPECT_LT(g.scene().ball->y, 400) << "leaves the exit rising";
    // 15 units/s is one frame of gravity, which slows the rise.
    EXPECT_NEAR(g.ballVelocity().y, v.y + 15, 0.5f);
  }
}

TEST(TeleporterPair, ACaptureLetsAPendingMoveRunAndTheSwallowStillEndsAtTheHole) {
  // The entry over the hole: the ball meets both in one step, so the move is pending when
  // the capture takes the ball's body.
  LevelDefinition d = pairLevel();
  d.holeX = kInX, d.holeY = kInY;
  FixtureGame g;
  g.play(d);
  g.run();
  // Starts at y 435, 165 above the centre. The steps bring it to 135, 105, 75 and then 45, jumping
  // over the 70 at which the entry is touched, so one step reaches both entry and hole.
  g.throwBall(kInX, kInY - 75 - 3 * 30, 0, 1800);  // 30 units a step: from 75 away to 45
  ASSERT_TRUE(untilEntryContact(g));
  EXPECT_EQ(g.state(), PlayState::Captured);
  g.waitMs(1100);
  auto& ball = *g.scene().ball;
  EXPECT_EQ(ball.body(), nullptr);
  EXPECT_NEAR(ball.x, d.holeX, 0.5f);
  // The exit is at y 250, so a pending move that displaced the swallowed ball for good would fail
  // here.
  EXPECT_NEAR(ball.y, d.holeY, 0.5f);
}

TEST(TeleporterPair, AMoveThatFindsTheBallWithoutItsBodyLeavesItAlone) {
  FixtureGame g;
  g.play(pairLevel());
  g.run();
  auto& s = g.scene();
  g.throwBall(kInX, 450, 0, 300);
  ASSERT_TRUE(untilEntryContact(g));
  s.ball->removeBody();  // as the capture's swallow does
  // Read after the body is gone: physics can no longer carry the ball, so a change in the next
  // frames would come from the move.
  const float x = s.ball->x, y = s.ball->y;
  g.waitFrames(2);
  EXPECT_TRUE(g.traceOf("teleport").empty());
  EXPECT_EQ(s.ball->x, x);
  EXPECT_EQ(s.ball->y, y);
}

TEST(TeleporterPair, StrokesMayStartOnAndCrossEitherDiscAndNeverSetItOff) {
  FixtureGame g;
  g.play(pairLevel());
  // Drawn before any run: one stroke begins at the entry's centre, the other passes right across
  // the exit.
  g.drawStroke({{kInX, kInY}, {kInX + 150, kInY + 40}});
  g.drawStroke({{kOutX - 80, kOutY}, {kOutX + 80, kOutY + 10}});
  EXPECT_EQ(g.scene().strokes.size(), 2u);
  g.waitFrames(10);
  EXPECT_EQ(g.audioPlays(kTlp), 0);
  EXPECT_TRUE(g.traceOf("teleport").empty());
}
