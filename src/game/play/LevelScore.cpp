// After a capture: the run's points, the save rule (a record is written only when it beats
// the stored one, and counts as saved only once it reached the disk), then the win panel.
#include "engine/Runtime.h"
#include "game/play/LevelScene.h"
#include "game/play/Score.h"

namespace game {

void LevelScene::showWinPanel() {
  auto& rt = engine::rt();
  lineGrp->alpha = 0;
  topGrp->alpha = 0;
  basePoints = basePointsOf(starsCollected);
  timeBonus = timeBonusOf(elapsedSeconds);
  totalPoints = pointsOf(starsCollected, elapsedSeconds);
  // The save rule: strictly more points than the stored result.
  newBest = 0;
  const int n = level.levelNumber - 1;
  bool saved = false;
  if (n >= 0 && n < kLevelsPerWorld && totalPoints > savedRecords[n].P) {
    if (savedRecords[n].P != 0) newBest = 1;
    pendingRecords[n] = {1, starsCollected, totalPoints};
    // Only a write that reached the disk counts as saved (the failure itself is logged).
    saved = saveWorldRecords(worldFileName(level.worldNumber), pendingRecords);
    if (saved) {
      savedRecords = pendingRecords;
      rt.trace().event("save", {{"scene", sceneName()},
                                {"file", worldFileName(level.worldNumber)},
                                {"level", level.levelNumber},
                                {"PN", 1},
                                {"S", starsCollected},
                                {"P", totalPoints}});
    }
  }
  rt.trace().event("win", {{"scene", sceneName()},
                           {"stars", starsCollected},
                           {"seconds", elapsedSeconds},
                           {"points", totalPoints},
                           {"saved", saved},
                           {"newBest", newBest}});
  winPanel->play({starsCollected, elapsedSeconds, basePoints, timeBonus, newBest == 1});
  if (level.levelNumber < kLevelsPerWorld &&
      rt.scenes().canMake(levelSceneName(level.worldNumber, level.levelNumber + 1)))
    nextTerrainPicture_.take(terrainPicturePath(level.worldNumber, level.levelNumber + 1));
}

}  // namespace game
