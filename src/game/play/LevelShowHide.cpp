// show and hide: the options, the scenes loaded in advance, the world's music, and the
// handlers attached once the scene is shown and detached as it hides.
#include "engine/Runtime.h"
#include "game/Music.h"
#include "game/play/LevelScene.h"

namespace game {

void LevelScene::show(engine::Phase phase) {
  auto& rt = engine::rt();
  if (phase == engine::Phase::Will) {
    *gameOptions = loadOptions(kOptionsFile);
    auto& scenes = rt.scenes();
    scenes.removeHidden();
    if (level.levelNumber < kLevelsPerWorld) {
      const std::string next = levelSceneName(level.worldNumber, level.levelNumber + 1);
      if (scenes.canMake(next))
        scenes.loadScene(next);
      else
        engine::logWarning(sceneName() + ": the next level \"" + next + "\" is not defined yet");
    }
    scenes.loadScene("loadscene");
    startMusic(worldMusic(level.worldNumber), gameOptions->M);
    return;
  }
  attachHandlers();
  const WorldRecords records = loadWorldRecords(worldFileName(level.worldNumber));
  savedRecords = records;
  pendingRecords = records;
  blackhole->setCollisionHandler([this](const engine::CollisionEvent& e) { onHoleCollision(e); });
  for (int k = 0; k < 3; ++k)
    star[k]->setCollisionHandler([this, k](const engine::CollisionEvent& e) { onStarCollision(k, e); });
}

void LevelScene::attachHandlers() {
  auto& rt = engine::rt();
  if (handlersAttached_) return;
  handlersAttached_ = true;
  systemListener_ = rt.system().addListener(
      [this](engine::SystemEventType t) {
        onSystemEvent(t == engine::SystemEventType::ApplicationSuspend);
      },
      lifetime());
  frameListener_ = rt.addFrameListener([this] { onFrame(); }, lifetime());
  drawArea->setTouchHandler([this](const engine::TouchEvent& e) { return onDrawTouch(e); });
  for (auto& b : buttons_) b->attach();
  if (!gadgets.empty()) {
    // The gadgets see every touch event on playpause before any other test.
    auto inner = playpause->touchHandler();
    playpause->setTouchHandler([this, inner](const engine::TouchEvent& e) {
      for (auto& g : gadgets) g->onPlayTouch(*gadgetContext_, e);
      return inner ? inner(e) : false;
    });
  }
  for (auto& g : gadgets) g->show(*gadgetContext_);
}

void LevelScene::detachHandlers() {
  auto& rt = engine::rt();
  if (systemListener_) rt.system().removeListener(systemListener_);
  systemListener_ = 0;
  drawArea->clearTouchHandler();
  if (rt.touch().focus() == drawArea.get()) rt.touch().setFocus(nullptr);
  if (strokePen) strokePen->drawFocus = false;
  for (auto& b : buttons_) b->detach();
  for (auto& s : star) s->clearCollisionHandler();
  blackhole->clearCollisionHandler();
  if (frameListener_) rt.removeFrameListener(frameListener_);
  frameListener_ = 0;
  for (auto& g : gadgets) g->hide(*gadgetContext_);
  handlersAttached_ = false;
}

void LevelScene::hide(engine::Phase phase) {
  if (!playpause) return;  // never built
  detachHandlers();
  cancelRunSteps();
  winPanel->cancelSteps();
  // A level that has hidden is never shown again without being loaded anew: its bodies
  // leave the physics world now, so nothing of it can meet the next level's ball.
  if (phase == engine::Phase::Did) removeAllBodies();
}

namespace {
void removeBodies(engine::DisplayObject& o) {
  o.removeBody();
  if (auto* g = dynamic_cast<engine::Group*>(&o))
    for (auto& c : g->children()) removeBodies(*c);
}
}  // namespace

void LevelScene::removeAllBodies() { removeBodies(view()); }

}  // namespace game
