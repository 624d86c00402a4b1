// Timers and tweens on the virtual clock.
#include <gtest/gtest.h>

#include "engine/Display.h"
#include "engine/Timers.h"
#include "engine/Tweens.h"

using namespace engine;

namespace {

constexpr double kFrame = 1000.0 / 30;

// ---- Timers ------------------------------------------------------------------------------

TEST(Timers, DueTimersFireEarliestFirstTiesInCreationOrder) {
  Timers timers;
  std::vector<std::string> fired;
  timers.after(30, [&] { fired.push_back("30"); });
  timers.after(10, [&] { fired.push_back("10a"); });
  timers.after(20, [&] { fired.push_back("20"); });
  timers.after(10, [&] { fired.push_back("10b"); });
  timers.after(40, [&] { fired.push_back("40"); });
  timers.runPass(35);
  EXPECT_EQ((std::vector<std::string>{"10a", "10b", "20", "30"}), fired);
  EXPECT_EQ(timers.size(), 1u);
}

TEST(Timers, ARepeatFiresOnceForEveryPeriodElapsed) {
  struct Case {
    double period;
    int count;
    int passes;
    int expected;
  };
  // Period shorter than a frame: several firings a pass, as many as periods elapsed
  // (1 ms over 5 frames of 33.3 ms: 166). Period 0: once a pass. A count ends the repeat.
  // A period that does not fit the frames keeps its rhythm (due at 50, 100, 150 ... ms,
  // not 50 ms after each late firing).
  const Case cases[] = {{1, 0, 5, 166}, {0, 0, 3, 3}, {kFrame, 3, 10, 3}, {2 * kFrame, 0, 10, 5},
                        {1, 2, 10, 2},  {0, 2, 10, 2}, {50, 0, 10, 6},    {5, 50, 10, 50}};
  for (const Case& c : cases) {
    Timers timers;
    int n = 0;
    Handle h = timers.every(c.period, c.count, [&] { ++n; });
    for (int p = 1; p <= c.passes; ++p) timers.runPass(p * kFrame);
    EXPECT_EQ(n, c.expected) << "every " << c.period << " ms, count " << c.count;
    EXPECT_EQ(timers.pending(h), c.count == 0);
  }
}

TEST(Timers, AShortRepeatKeepsItsPaceAcrossPassesAndEndsOnTime) {
  // 50 firings 5 ms apart, started at 0: 250 ms, so the last comes in the pass of frame 8
  // (266.7 ms), the first pass that has reached 250 ms.
  Timers timers;
  std::vector<double> at;
  timers.every(5, 50, [&] { at.push_back(timers.now()); });
  std::vector<size_t> perPass;
  for (int p = 1; p <= 10; ++p) {
    const size_t before = at.size();
    timers.runPass(p * kFrame);
    perPass.push_back(at.size() - before);
  }
  EXPECT_EQ((std::vector<size_t>{6, 7, 7, 6, 7, 7, 6, 4, 0, 0}), perPass);
  EXPECT_EQ(timers.size(), 0u);
}

TEST(Timers, FiringsOfAShortRepeatTakeTheirPlaceAmongTheOtherTimers) {
  Timers timers;
  std::vector<std::string> fired;
  Handle repeat = timers.every(5, 0, [&] { fired.push_back("r"); });
  timers.after(12, [&] { fired.push_back("a12"); });
  timers.after(10, [&] { fired.push_back("a10"); });  // ties with the repeat's second: creation order
  timers.runPass(21);
  EXPECT_EQ((std::vector<std::string>{"r", "r", "a10", "a12", "r", "r"}), fired);
  // Cancelled by a callback in the middle of a pass: no firing after that one.
  fired.clear();
  timers.after(6, [&] { timers.cancel(repeat); });  // due at 21 + 6 = 27
  timers.runPass(40);
  EXPECT_EQ((std::vector<std::string>{"r"}), fired) << "25 fires, 27 cancels, 30 and 35 do not";
  EXPECT_EQ(timers.size(), 0u);
}

TEST(Timers, ARepeatStopsInThePassWhereItsOwnerIsDestroyed) {
  Timers timers;
  auto owner = std::make_shared<int>(0);
  int fired = 0;
  timers.every(
      2, 0,
      [&] {
        if (++fired == 3) owner.reset();
      },
      owner);
  timers.runPass(kFrame);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(timers.size(), 0u);
}

TEST(Timers, AShortTimerStartedInAPassFiresAtTheNextPass) {
  Timers timers;
  std::vector<int> fired;
  int pass = 0;
  timers.after(0, [&] {
    fired.push_back(pass);
    timers.after(0.1, [&] { fired.push_back(pass); });  // deferred work from a callback
  });
  for (pass = 1; pass <= 3; ++pass) timers.runPass(pass * kFrame);
  EXPECT_EQ((std::vector<int>{1, 2}), fired);
}

TEST(Timers, CancelStopsItEvenLaterInTheSamePassAndIsIdempotent) {
  Timers timers;
  int fired = 0;
  Handle second;
  timers.after(5, [&] { timers.cancel(second); });
  second = timers.after(6, [&] { ++fired; });
  Handle copy = second;
  timers.runPass(10);
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(second);
  timers.cancel(second);
  timers.cancel(copy);  // an old copy of the handle: nothing left to cancel
  Handle none;
  timers.cancel(none);
  EXPECT_EQ(timers.size(), 0u);
}

TEST(Timers, ATimerOfADestroyedOwnerNeverRuns) {
  Timers timers;
  auto owner = std::make_shared<int>(0);
  int fired = 0;
  timers.every(1, 0, [&] { ++fired; }, owner);
  // Destroyed by an earlier timer of the same pass.
  timers.after(0, [&] { owner.reset(); });
  timers.runPass(kFrame);  // the owner's timer is due at 1, after the one at 0
  timers.runPass(2 * kFrame);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(timers.size(), 0u);
}

// ---- Tweens ------------------------------------------------------------------------------

TEST(Easing, EndsAndShapes) {
  struct Case {
    Easing e;
    float t, value;
  };
  const Case cases[] = {
      {Easing::Linear, 0, 0},      {Easing::Linear, 0.25f, 0.25f}, {Easing::Linear, 1, 1},
      {Easing::OutBack, 0, 0},     {Easing::OutBack, 1, 1},
      {Easing::OutBack, 0.5f, 1.0876975f},  // past the end value, on the way back
      {Easing::OutBack, 0.2f, 0.7058021f},
  };
  for (const Case& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.value, 1e-5) << int(c.e) << " at " << c.t;
  float peak = 0;
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, ease(Easing::OutBack, i / 1000.f));
  EXPECT_NEAR(peak, 1.1f, 0.005);  // the standard overshoot: about 10%
}

class TweenRun : public ::testing::Test {
 protected:
  Tweens tweens;
  std::shared_ptr<Group> root = Group::make();
  std::shared_ptr<RectShape> box = RectShape::make(root.get(), 0, 0, 10, 10);
  int frame = 0;
  void frames(int n) {
    for (int i = 0; i < n; ++i) tweens.advance(++frame * kFrame);
  }
};

TEST_F(TweenRun, ReachesTheExactEndValuesOnTimeAndCompletesOnce) {
  int done = 0;
  box->rotation = 10;
  TweenOptions o;
  o.time = 500;
  o.onComplete = [&] {
    ++done;
    EXPECT_FLOAT_EQ(box->x, 300);  // end values are set before the completion
  };
  Handle h = tweens.to(box, {.x = 300, .alpha = 0.f, .rotation = 370.f}, o);
  frames(7);  // 233 ms of 500
  EXPECT_NEAR(box->x, 300 * 233.333 / 500, 0.01);
  EXPECT_FLOAT_EQ(box->y, 0);  // untouched fields stay
  frames(7);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(tweens.running(h));
  frames(1);  // frame 15 = 500 ms
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(box->x, 300);
  EXPECT_FLOAT_EQ(box->alpha, 0);
  EXPECT_FLOAT_EQ(box->rotation, 370);  // rotation is not wrapped
  EXPECT_FALSE(tweens.running(h));
  frames(5);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenRun, BackOutOvershootsThenSettles) {
  TweenOptions o;
  o.time = 1000;
  o.easing = Easing::OutBack;
  tweens.to(box, {.xScale = 2.f}, o);
  float most = 0;
  for (int i = 0; i < 30; ++i) {
    frames(1);
    most = std::max<float>(most, box->xScale);
  }
  EXPECT_GT(most, 2.05f);
  EXPECT_FLOAT_EQ(box->xScale, 2);
}

TEST_F(TweenRun, ADelayedTweenTakesItsStartValuesWhenItStarts) {
  TweenOptions o;
  o.time = 100;
  o.delay = 200;
  tweens.to(box, {.y = 100}, o);
  frames(3);
  EXPECT_FLOAT_EQ(box->y, 0);
  box->y = 50;  // moved by the game before the tween starts
  frames(4);    // 233 ms: started at 200 from 50
  EXPECT_NEAR(box->y, 50 + 50 * (33.333 / 100), 0.01);
  frames(3);
  EXPECT_FLOAT_EQ(box->y, 100);
}

TEST_F(TweenRun, CancelledTweensNeitherJumpNorComplete) {
  int done = 0;
  TweenOptions o;
  o.time = 300;
  o.onComplete = [&] { ++done; };
  Handle h = tweens.to(box, {.x = 90}, o);
  Handle copy = h;
  frames(3);
  tweens.cancel(h);
  EXPECT_FALSE(h);
  float where = box->x;
  EXPECT_NEAR(where, 30, 0.01);
  tweens.cancel(h);
  tweens.cancel(copy);
  frames(20);
  EXPECT_FLOAT_EQ(box->x, where);
  EXPECT_EQ(done, 0);

  // Cancelling every tween of the object, from another tween's completion.
  Handle a = tweens.to(box, {.y = 10}, {.time = 300, .onComplete = [&] { ++done; }});
  tweens.to(box, {.alpha = 0.5f}, {.time = 100, .onComplete = [&] { tweens.cancelAll(box.get()); }});
  frames(20);
  EXPECT_FALSE(tweens.running(a));
  EXPECT_EQ(done, 0);
  EXPECT_LT(box->y, 10);
}

TEST_F(TweenRun, NothingRunsOnADestroyedTarget) {
  int done = 0;
  auto child = RectShape::make(root.get(), 0, 0, 10, 10);
  tweens.to(child, {.x = 100}, {.time = 100, .onComplete = [&] { ++done; }});
  frames(1);
  float where = child->x;
  root->removeSelf();  // destroying the parent destroys the child
  frames(10);
  EXPECT_EQ(done, 0);
  EXPECT_FLOAT_EQ(child->x, where);
  EXPECT_EQ(tweens.size(), 0u);
  EXPECT_FALSE(tweens.to(child, {.x = 5}));  // no new tween on a destroyed object
}

}  // namespace
