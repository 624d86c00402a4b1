// The run: play and stop, star pickups, the capture, the suspend and the per-frame turn.
#include <cmath>

#include "engine/Runtime.h"
#include "game/Sounds.h"
#include "game/play/LevelScene.h"
#include "game/play/TweenSteps.h"

namespace game {

namespace {
constexpr double kDeferMs = 0.1;  // runs at the next timer pass, outside the physics step
}

void LevelScene::startRun() {
  auto& rt = engine::rt();
  auto& physics = rt.physics();
  // The ball's body, new and at rest.
  ball->removeBody();
  engine::FixtureDef b;
  b.shape = engine::CircleShape{35, 0, 0};
  b.density = 10000;
  b.friction = 2;
  b.bounce = 0.1f;
  physics.addBody(*ball, engine::BodyType::Dynamic, {b});
  if (ball->body()) ball->body()->setBullet(true);
  // Each star a kinematic sensor of its picture's rectangle, never two bodies.
  for (auto& s : star)
    if (!s->body()) giveStarBody(*s);
  // Ball and terrain solid.
  if (ball->body()) ball->body()->setSensor(false);
  if (obj1->body()) obj1->body()->setSensor(false);
  // The world runs (also after a suspend paused it), with gravity.
  physics.start();
  setGravity(true);
  // Play/stop, undo and menu show their running look (frame 2).
  playpause->setFrame(2);
  undo->setFrame(2);
  menu->setFrame(2);
  // The run's clock starts; the ball rolls.
  playStartTime = rt.system().clock().nowSeconds();
  setPlayState(PlayState::Rolling);
  for (auto& g : gadgets) g->startRun(*gadgetContext_);
}

void LevelScene::cancelRunSteps() {
  auto& tweens = engine::rt().tweens();
  tweens.cancel(ballFade);
  for (auto& h : countStarsT) tweens.cancel(h);
}

void LevelScene::dropBallBody() {
  if (ball->body()) ball->body()->setSensor(true);
  if (obj1->body()) obj1->body()->setSensor(true);
  ball->removeBody();
}

void LevelScene::backToDrawing() {
  ball->alpha = 1;
  engine::rt().tweens().to(ball, To().scale(1), over(1));
  playpause->setFrame(1);
  undo->setFrame(1);
  menu->setFrame(1);
  setPlayState(PlayState::Drawing);
  putBack();
  starsCollected = 0;
}

void LevelScene::stopRun() {
  cancelRunSteps();
  for (auto& g : gadgets) g->stopRun(*gadgetContext_);
  dropBallBody();
  backToDrawing();
}

void LevelScene::onSystemEvent(bool suspend) {
  if (!suspend || playState != PlayState::Rolling) return;
  cancelRunSteps();
  for (auto& g : gadgets) g->suspend(*gadgetContext_);
  dropBallBody();
  engine::rt().physics().pause();
  backToDrawing();
  engine::rt().trace().event("suspend", {{"scene", sceneName()}});
}

bool LevelScene::ballIsSound() const {
  if (!std::isfinite(ball->x) || !std::isfinite(ball->y)) return false;
  return !(ball->body() && ball->body()->faulted());
}

void LevelScene::endFailedRun() {
  engine::logWarning(sceneName() + ": the ball's motion broke down (numbers that are not finite); the run is stopped");
  engine::rt().trace().event("runFailed", {{"scene", sceneName()}});
  stopRun();
}

void LevelScene::onStarCollision(int index, const engine::CollisionEvent& e) {
  if (e.phase != engine::CollisionEvent::Phase::Began) return;
  auto& rt = engine::rt();
  // The body goes at the next timer pass, never inside the collision listener.
  std::weak_ptr<engine::DisplayObject> touched = star[index];
  rt.timers().after(
      kDeferMs,
      [touched] {
        if (auto s = touched.lock(); s && !s->destroyed()) s->removeBody();
      },
      lifetime());
  const int slot = starsCollected;
  if (slot < 3) {
    countStarsT[slot] = rt.tweens().to(star[index], To().x(staroff[slot]->x).y(staroff[slot]->y), over(500));
    starsCollected = slot + 1;
  }
  rt.trace().event("starPickup", {{"scene", sceneName()},
                                  {"star", index + 1},
                                  {"slot", slot < 3 ? slot + 1 : 0},
                                  {"starsCollected", starsCollected}});
  playEffect(sounds.strsound);
}

void LevelScene::onHoleCollision(const engine::CollisionEvent& e) {
  if (e.phase != engine::CollisionEvent::Phase::Began) return;
  auto& rt = engine::rt();
  setPlayState(PlayState::Captured);
  captureSpin = ball->body() ? ball->body()->angularVelocity() : 0;
  if (!std::isfinite(captureSpin)) captureSpin = 0;
  const int64_t seconds = rt.system().clock().nowSeconds() - playStartTime;
  elapsedSeconds = seconds < 1 ? 1 : static_cast<int>(seconds);
  rt.trace().event("capture", {{"scene", sceneName()},
                               {"seconds", elapsedSeconds},
                               {"spin", captureSpin},
                               {"starsCollected", starsCollected}});
  rt.timers().after(kDeferMs, [this] { swallowBall(); }, lifetime());
}

void LevelScene::swallowBall() {
  auto& rt = engine::rt();
  playEffect(sounds.bhsound);
  dropBallBody();
  setGravity(false);
  ballFade = rt.tweens().to(
      ball, To().x(blackhole->x).y(blackhole->y).scale(0.1f).alpha(0).rotation(ball->rotation + captureSpin),
      over(1000, engine::Easing::Linear, [this] { showWinPanel(); }));
}

void LevelScene::onFrame() {
  // The physics stops a ball whose motion stops being finite numbers; the run ends as Stop.
  if (playState == PlayState::Rolling && ball->body() && ball->body()->faulted()) endFailedRun();
  blackhole->rotation += 3;
  for (auto& g : gadgets) g->onFrame(*gadgetContext_);
}

}  // namespace game
