// Drawing and undo: the draw area's touches go to the stroke pen (StrokePen.cpp) while the
// player may draw; undo removes the newest stroke, Restart and Replay all of them.
#include "game/play/LevelScene.h"

namespace game {

bool LevelScene::onDrawTouch(const engine::TouchEvent& event) {
  if (playState != PlayState::Drawing) return true;
  engine::TouchEvent e = event;
  for (auto& g : gadgets) g->onDrawTouch(*gadgetContext_, e);
  strokePen->onTouch(e);
  return true;
}

void LevelScene::removeLastStroke() {
  if (strokes.empty()) return;
  strokes.back()->removeSelf();
  strokes.pop_back();
}

void LevelScene::clearStrokes() {
  for (auto& s : strokes) s->removeSelf();
  strokes.clear();
}

}  // namespace game
