// The level's controls in each state, drawing and undo, and the run.
#include "LevelHarness.h"
#include "game/Music.h"

using namespace playtest;

namespace {

// Gets a level into one of the five states, with one stroke drawn where drawing works.
void reach(Level& l, PlayState s) {
  switch (s) {
    case PlayState::Tutorial:
      l.startAt(1, 1);
      break;
    case PlayState::Drawing:
      l.startAt(1, 2);
      l.drawStroke({{300, 300}, {350, 320}});
      break;
    case PlayState::Rolling:
      l.startAt(1, 2);
      l.drawStroke({{300, 300}, {350, 320}});
      l.pressPlay();
      break;
    case PlayState::Paused:
      l.startAt(1, 2);
      l.drawStroke({{300, 300}, {350, 320}});
      l.pressPause();
      break;
    case PlayState::Captured:
      l.startAt(1, 1);
      l.closeTutorial();
      l.winLevel1();
      break;
  }
  ASSERT_EQ(l.state(), s);
}

const PlayState kStates[] = {PlayState::Drawing, PlayState::Rolling, PlayState::Captured,
                             PlayState::Paused, PlayState::Tutorial};

}  // namespace

TEST(StateTable, EachControlActsOnlyWhereItShould) {
  struct Row {
    PlayState state;
    bool draws, undoes;
    PlayState afterPlay, afterPause;
  };
  const Row rows[] = {
      {PlayState::Drawing, true, true, PlayState::Rolling, PlayState::Paused},
      {PlayState::Rolling, false, false, PlayState::Drawing, PlayState::Rolling},
      {PlayState::Captured, false, false, PlayState::Captured, PlayState::Captured},
      {PlayState::Paused, false, false, PlayState::Paused, PlayState::Paused},
      {PlayState::Tutorial, false, false, PlayState::Tutorial, PlayState::Tutorial},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(game::toString(r.state));
    {  // the draw area
      Level l;
      reach(l, r.state);
      const size_t strokes = l.scene().strokes.size();
      l.drawStroke({{40, 800}, {60, 850}, {80, 900}});  // clear of every button
      EXPECT_EQ(l.scene().strokes.size(), strokes + (r.draws ? 1 : 0));
      EXPECT_EQ(l.state(), r.state);
    }
    {  // undo
      Level l;
      reach(l, r.state);
      const size_t strokes = l.scene().strokes.size();
      const int clicks = l.clicks();
      l.pressUndo();
      EXPECT_EQ(l.scene().strokes.size(), r.undoes ? strokes - 1 : strokes);
      EXPECT_EQ(l.clicks(), clicks + (r.undoes ? 1 : 0));
    }
    {  // play / stop
      Level l;
      reach(l, r.state);
      const int clicks = l.clicks();
      const float scale = l.scene().playpause->xScale;
      l.pressPlay();
      EXPECT_EQ(l.state(), r.afterPlay);
      const bool acts = r.state == PlayState::Drawing || r.state == PlayState::Rolling;
      EXPECT_EQ(l.clicks(), clicks + (acts ? 1 : 0));
      if (!acts) {
        EXPECT_EQ(l.scene().playpause->xScale, scale) << "no pressed look";
      }
    }
    {  // the pause button
      Level l;
      reach(l, r.state);
      const int clicks = l.clicks();
      l.pressPause();
      EXPECT_EQ(l.state(), r.afterPause);
      EXPECT_EQ(l.clicks(), clicks + (r.state == PlayState::Drawing ? 1 : 0));
    }
  }
}

TEST(StateTable, SuspendStopsOnlyARun) {
  for (PlayState s : kStates) {
    SCOPED_TRACE(game::toString(s));
    Level l;
    reach(l, s);
    const size_t strokes = l.scene().strokes.size();
    l.frames(5);
    const float bx = l.scene().ball->x, by = l.scene().ball->y;
    l.suspend();
    if (s == PlayState::Rolling) {
      EXPECT_EQ(l.state(), PlayState::Drawing);
      EXPECT_FALSE(l.rt().physics().running());
      EXPECT_EQ(l.scene().ball->x, l.scene().level.ballStartX);
      EXPECT_EQ(l.scene().ball->y, l.scene().level.ballStartY);
      EXPECT_EQ(l.scene().ball->body(), nullptr);
      EXPECT_EQ(l.scene().playpause->frame(), 1);
      // Drawing works and the next Play runs as any first one.
      l.drawStroke({{100, 600}, {200, 620}});
      EXPECT_EQ(l.scene().strokes.size(), strokes + 1);
      l.pressPlay();
      EXPECT_EQ(l.state(), PlayState::Rolling);
      EXPECT_TRUE(l.rt().physics().running());
    } else {
      EXPECT_EQ(l.state(), s);
      EXPECT_EQ(l.scene().strokes.size(), strokes);
      if (s != PlayState::Captured) {
        EXPECT_EQ(l.scene().ball->x, bx);
        EXPECT_EQ(l.scene().ball->y, by);
      }
    }
  }
}

TEST(Drawing, StrokesSegmentsAndJoints) {
  Level l;
  l.startAt(1, 2);
  auto& s = l.scene();
  // A touch with no move leaves an empty stroke that counts and that undo removes.
  l.tap(320, 500);
  ASSERT_EQ(s.strokes.size(), 1u);
  EXPECT_EQ(l.segmentCount(), 0u);
  l.pressUndo();
  EXPECT_TRUE(s.strokes.empty());
  // A move to the same point adds nothing; a move in x alone or y alone adds a segment.
  l.touch(TouchPhase::Began, 200, 500);
  l.touch(TouchPhase::Moved, 200, 500);
  EXPECT_EQ(l.segmentCount(), 0u);
  l.touch(TouchPhase::Moved, 201, 500);
  EXPECT_EQ(l.segmentCount(), 1u);
  l.touch(TouchPhase::Moved, 201, 501);
  EXPECT_EQ(l.segmentCount(), 2u);
  // The stroke follows the finger out of the draw area, across the HUD band.
  l.touch(TouchPhase::Moved, 300, 20);
  l.touch(TouchPhase::Moved, 700, -50);
  l.touch(TouchPhase::Ended, 700, -50);
  ASSERT_EQ(s.strokes.size(), 1u);
  EXPECT_EQ(l.segmentCount(), 4u);
  // Segment, disc, segment, disc...: the first point has no disc. The stroke is solid: one
  // static body with a piece of line for each run of points in line to within a quarter of
  // the line's width (the one-unit wiggle at the start lies in line with the long segment
  // after it: two pieces), and a disc at the joint of the two.
  const auto& parts = s.strokes[0]->children();
  ASSERT_EQ(parts.size(), 8u);
  ASSERT_NE(s.strokes[0]->body(), nullptr);
  EXPECT_EQ(s.strokes[0]->body()->type(), engine::BodyType::Static);
  EXPECT_EQ(s.strokes[0]->body()->fixtureCount(), 3);
  EXPECT_FALSE(s.strokes[0]->body()->isSensor());
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k % 2 == 0) {
      ASSERT_NE(dynamic_cast<engine::Line*>(parts[k].get()), nullptr);
    } else {
      auto* disc = dynamic_cast<engine::Circle*>(parts[k].get());
      ASSERT_NE(disc, nullptr);
      EXPECT_EQ(disc->radius, 6);
      EXPECT_EQ(disc->body(), nullptr);
    }
  }
  const auto* last = dynamic_cast<engine::Circle*>(parts[7].get());
  EXPECT_EQ(last->x, 700);
  EXPECT_EQ(last->y, -50);
  // LC 1: 9, 235, 249.
  EXPECT_NEAR(parts[0]->fill.g, 235 / 255.f, 1e-6);
  // A touch that begins in the HUD band and moves into the draw area draws nothing.
  l.touch(TouchPhase::Began, 200, 60);
  l.touch(TouchPhase::Moved, 200, 400);
  l.touch(TouchPhase::Moved, 250, 500);
  l.touch(TouchPhase::Ended, 250, 500);
  EXPECT_EQ(s.strokes.size(), 1u);
}

TEST(Drawing, TinyMovesGiveValidBodiesAndUndoGoesNewestFirst) {
  Level l;
  l.startAt(1, 2);
  auto& s = l.scene();
  const size_t bodiesBefore = l.rt().physics().bodyCount();
  l.drawStroke({{100, 500}, {100.001f, 500}, {100.001f, 500.0005f}, {300, 600}});
  l.drawStroke({{100, 700}, {400, 720}});
  l.drawStroke({{150, 800}, {450, 790}});
  EXPECT_EQ(l.segmentCount(), 5u);
  // One body a stroke; the first stroke's tiny moves lie in line with its first point.
  EXPECT_EQ(l.rt().physics().bodyCount(), bodiesBefore + 3);
  ASSERT_NE(s.strokes[0]->body(), nullptr);
  EXPECT_EQ(s.strokes[0]->body()->fixtureCount(), 1);
  auto second = s.strokes[1];
  l.pressUndo();
  ASSERT_EQ(s.strokes.size(), 2u);
  EXPECT_EQ(s.strokes[1], second);
  EXPECT_EQ(l.rt().physics().bodyCount(), bodiesBefore + 2);
  // Undo pressed and slid off: no click, nothing removed.
  const int clicks = l.clicks();
  l.pressSlideOffAndBack(*s.undo);
  EXPECT_EQ(s.strokes.size(), 2u);
  EXPECT_EQ(l.clicks(), clicks);
  l.pressUndo();
  l.pressUndo();
  EXPECT_TRUE(s.strokes.empty());
  l.pressUndo();  // only clicks
  EXPECT_EQ(l.clicks(), clicks + 3);
  EXPECT_EQ(l.rt().physics().bodyCount(), bodiesBefore);
  // Restart empties every stroke, and the next stroke takes position 1.
  l.drawStroke({{100, 700}, {400, 720}});
  l.pressPause();
  l.tap(*s.pauseMenu->menurestart);
  EXPECT_TRUE(s.strokes.empty());
  EXPECT_EQ(s.lineGrp->alpha, 1);
  l.drawStroke({{100, 700}, {400, 720}});
  EXPECT_EQ(s.strokes.size(), 1u);
}

TEST(Drawing, LineColourAndSilenceComeFromTheOptions) {
  Level l;
  l.writeOptions(0, 0, 2);  // written before start-up: kept
  l.startAt(1, 2);
  l.drawStroke({{100, 500}, {300, 600}});
  const auto& c = l.scene().strokes[0]->children()[0]->fill;
  EXPECT_NEAR(c.r, 154 / 255.f, 1e-6);
  EXPECT_NEAR(c.g, 0, 1e-6);
  EXPECT_EQ(l.audioPlays("sound/mundo1.mp3"), 0) << "music off";
  EXPECT_EQ(game::worldMusic(1).playing, 0);
  // Sound effects off: the buttons act without the click.
  l.pressUndo();
  EXPECT_TRUE(l.scene().strokes.empty());
  l.pressPause();
  l.tap(*l.scene().pauseMenu->menucontinue);
  l.pressPlay();
  EXPECT_EQ(l.state(), PlayState::Rolling);
  EXPECT_EQ(l.clicks(), 0);
}

TEST(Run, StopKeepsStrokesAndPutsBallAndStarsBack) {
  Level l;
  l.startAt(1, 1);
  l.closeTutorial();
  auto& s = l.scene();
  for (const Stroke& st : level1Solution()) l.drawStroke(st);
  l.pressPlay();
  ASSERT_NE(s.ball->body(), nullptr);
  EXPECT_EQ(s.playpause->frame(), 2);
  EXPECT_EQ(s.undo->frame(), 2);
  // Run until the first star is in flight, then Stop.
  for (int f = 0; f < 900 && s.starsCollected == 0; ++f) l.frames(1);
  ASSERT_EQ(s.starsCollected, 1);
  l.pressPlay();
  EXPECT_EQ(l.state(), PlayState::Drawing);
  const float rotation = s.ball->rotation;
  EXPECT_NE(rotation, 0) << "Stop keeps the ball's rotation";
  EXPECT_EQ(s.starsCollected, 0);
  EXPECT_EQ(s.strokes.size(), 4u);
  EXPECT_EQ(s.ball->body(), nullptr);
  EXPECT_EQ(s.ball->x, 80);
  EXPECT_EQ(s.ball->y, 180);
  EXPECT_EQ(s.ball->rotation, rotation);
  l.frames(20);
  EXPECT_EQ(s.ball->rotation, rotation);
  // The flight was cancelled: the star stays at its place
  EXPECT_EQ(s.star[0]->x, 320);
  EXPECT_EQ(s.star[0]->y, 360);
  EXPECT_EQ(s.star[0]->body(), nullptr) << "the pending body removal still ran";
  EXPECT_EQ(s.playpause->frame(), 1);
  EXPECT_EQ(l.rt().physics().gravity().y, 15);
  // The next Play gives the star a new body and it can be picked up again.
  l.pressPlay();
  EXPECT_NE(s.star[0]->body(), nullptr);
  l.waitForState(PlayState::Captured, 1800);
  EXPECT_EQ(s.starsCollected, 3);
}

TEST(Run, StarSlotsFillInPickupOrder) {
  Level l;
  l.startAt(1, 1);
  l.closeTutorial();
  auto& s = l.scene();
  // Swap the stars along the ball's path: star3 is met first, then star1, then star2.
  s.star[2]->x = 320, s.star[2]->y = 360;
  s.star[0]->x = 320, s.star[0]->y = 540;
  s.star[1]->x = 320, s.star[1]->y = 730;
  l.winLevel1();
  l.waitMs(600);
  EXPECT_EQ(s.star[2]->x, s.staroff[0]->x);
  EXPECT_EQ(s.star[0]->x, s.staroff[1]->x);
  EXPECT_EQ(s.star[1]->x, s.staroff[2]->x);
  EXPECT_EQ(s.star[1]->y, s.staroff[2]->y);
  const auto pickups = l.traceOf("starPickup");
  ASSERT_EQ(pickups.size(), 3u);
  EXPECT_EQ(pickups[0]["star"], 3);
  EXPECT_EQ(pickups[0]["slot"], 1);
  EXPECT_EQ(pickups[2]["star"], 2);
  EXPECT_EQ(l.audioPlays("sound/stars.mp3"), 3);
}

TEST(Run, CaptureTimeIsTheWholeSecondsBetweenPlayAndContact) {
  const struct {
    int64_t atPlay, atContact;
    int elapsed;
  } cases[] = {
      {10, 12, 2},     // play at 10.9 s, contact at 12.1 s: 12 - 10
      {50, 50, 1},     // the same second gives 1
      {100, 90, 1},    // a clock set back gives 1
      {0, 75, 75},
  };
  for (auto& c : cases) {
    Level l;
    l.startAt(1, 1);
    l.closeTutorial();
    for (const Stroke& st : level1Solution()) l.drawStroke(st);
    l.clock->seconds = c.atPlay;
    l.pressPlay();
    l.clock->seconds = c.atContact;
    ASSERT_TRUE(l.waitForState(PlayState::Captured, 1800));
    EXPECT_EQ(l.scene().elapsedSeconds, c.elapsed) << c.atPlay << " -> " << c.atContact;
    const auto capture = l.traceOf("capture");
    ASSERT_EQ(capture.size(), 1u);
    EXPECT_EQ(capture[0]["seconds"], c.elapsed);
    // The ball is swallowed: no body, gravity off, and it ends in the hole.
    l.waitMs(1100);
    EXPECT_EQ(l.scene().ball->body(), nullptr);
    EXPECT_EQ(l.rt().physics().gravity().y, 0);
    EXPECT_EQ(l.scene().ball->x, l.scene().blackhole->x);
    EXPECT_NEAR(l.scene().ball->xScale, 0.1f, 1e-4);
  }
}

TEST(Run, BlackHoleTurnsInEveryStateFromThreeDegrees) {
  Level l;
  game::StartOptions o;
  game::startGame(o);
  ASSERT_TRUE(l.scenes().buildScene("mundo1.lvls.lvl1"));
  auto& s = *dynamic_cast<LevelScene*>(l.scenes().find("mundo1.lvls.lvl1"));
  EXPECT_EQ(s.blackhole->rotation, 3) << "first shown at 3 degrees";
  EXPECT_EQ(s.ball->body(), nullptr) << "no ball body before Play";
  EXPECT_EQ(s.star[0]->body()->type(), engine::BodyType::Kinematic);
  EXPECT_TRUE(s.star[0]->body()->isSensor());
  EXPECT_TRUE(s.blackhole->body()->isSensor());
  EXPECT_FALSE(s.obj1->body()->isSensor());
  EXPECT_EQ(s.obj1->body()->fixtureCount(), 4);
  l.scenes().gotoScene("mundo1.lvls.lvl1");
  ASSERT_TRUE(l.waitFor("mundo1.lvls.lvl1"));
  const float r0 = s.blackhole->rotation;
  l.frames(10);
  EXPECT_EQ(s.blackhole->rotation, r0 + 30) << "under the tutorial";
  l.closeTutorial();
  l.pressPause();
  const float r1 = s.blackhole->rotation;
  l.frames(10);
  EXPECT_EQ(s.blackhole->rotation, r1 + 30) << "under the pause menu";
}

TEST(Run, TheFirstFrameShownHasTheBlackHoleAtThreeDegreesThenItTurns) {
  // Entered through the loading screen, as a grid does, and straight from start-up: the
  // frame that shows the level draws the hole at 3 degrees (the turn at the end of
  // create); the per-frame turning attached by show starts with the next frame.
  for (int world : {1, 2}) {
    for (bool throughLoading : {true, false}) {
      Level l;
      if (throughLoading) {
        l.startToMenu();
        l.enterThroughLoading(world, 2);
      } else {
        l.startAt(world, 2);
      }
      auto& s = l.scene();
      EXPECT_EQ(s.blackhole->rotation, 3) << "world " << world << (throughLoading ? ", loading" : ", start");
      l.frames(1);
      EXPECT_EQ(s.blackhole->rotation, 6) << "world " << world;
    }
  }
}

TEST(Buttons, LevelButtonsShrinkSlowlyAndAbandonedPressesNeverAct) {
  Level l;
  l.startAt(1, 2);
  auto& s = l.scene();
  for (int k = 0; k < 10; ++k) {
    l.pressPlay();
    l.pressPlay();
  }
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_NEAR(s.playpause->xScale, std::pow(1.1f * 0.909f, 20), 1e-4);
  EXPECT_LT(s.playpause->xScale, 1);
  const float scale = s.playpause->xScale;
  const int clicks = l.clicks();
  l.pressSlideOffAndBack(*s.playpause);
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_EQ(l.clicks(), clicks);
  EXPECT_NEAR(s.playpause->xScale, scale * 1.1f * 0.909f, 1e-5);
  // The release acts on the state at the moment of release.
  l.pressPlay();
  ASSERT_EQ(l.state(), PlayState::Rolling);
  l.touch(TouchPhase::Began, s.playpause->x, s.playpause->y);
  s.setPlayState(PlayState::Captured);  // the ball meets the hole while the finger is down
  l.touch(TouchPhase::Ended, s.playpause->x, s.playpause->y);
  EXPECT_EQ(l.state(), PlayState::Captured);
  EXPECT_EQ(l.clicks(), clicks + 2);
}
