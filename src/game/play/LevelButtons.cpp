// Every button of the level on the one touch pattern, and what each does on release.
#include "engine/Runtime.h"
#include "game/Navigation.h"
#include "game/play/LevelScene.h"
#include "game/play/TweenSteps.h"

namespace game {

using Look = TouchButtonStyle::Look;

void LevelScene::makeButtons() {
  auto click = [this] { return gameOptions->S == 1; };
  auto style = [&](Look look, std::function<bool()> accepts = {}) {
    TouchButtonStyle s;
    s.look = look;
    s.clickOnRelease = click;
    s.accepts = std::move(accepts);
    return s;
  };

  // Play / stop: ignored in Tutorial; a new press refused in Captured, while a press that
  // began in Rolling still completes (click and release scale, no action).
  playpauseBtn = makeTouchButton(
      playpause,
      style(Look::Scale,
            [this] {
              if (playState == PlayState::Tutorial) return false;
              return playState != PlayState::Captured || (playpauseBtn && playpauseBtn->isFocus);
            }),
      [this] {
        if (playState == PlayState::Drawing)
          startRun();
        else if (playState == PlayState::Rolling)
          stopRun();
      });
  undoBtn = makeTouchButton(undo, style(Look::Scale, [this] { return playState == PlayState::Drawing; }),
                            [this] { removeLastStroke(); });
  // The pause button opens no press in Rolling, Captured or Tutorial.
  menuBtn = makeTouchButton(menu, style(Look::Scale, [this] {
                              return playState != PlayState::Tutorial &&
                                     playState != PlayState::Rolling &&
                                     playState != PlayState::Captured;
                            }),
                            [this] { openMenu(); });

  continueBtn = makeTouchButton(menucontinue, style(Look::Frame2), [this] { closeMenu(); });
  restartBtn = makeTouchButton(menurestart, style(Look::Frame2), [this] {
    closeMenu();
    clearStrokes();
  });
  lvlselectBtn = makeTouchButton(menulvlselect, style(Look::Frame2), [this] {
    nextScene = "mundo" + std::to_string(level.worldNumber);
    engine::rt().scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  });

  winRestartBtn = makeTouchButton(winRestart, style(Look::Scale), [this] {
    winGrp->alpha = 0;
    topGrp->alpha = 1;
    lineGrp->alpha = 1;
    cancelRunSteps();
    cancelWinPanelSteps();
    backToDrawing();
    elapsedSeconds = 0;
    clearStrokes();
  });
  winNextBtn = makeTouchButton(winNext, style(Look::Scale), [this] {
    auto& scenes = engine::rt().scenes();
    if (level.levelNumber >= kLevelsPerWorld) {
      nextScene = "mundos";
      nextWorldOn = 1;
      scenes.gotoScene("loadscene", {engine::Effect::CrossFade, 100});
    } else {
      scenes.gotoScene(levelSceneName(level.worldNumber, level.levelNumber + 1),
                       {engine::Effect::CrossFade, 100});
    }
  });
  winLvlsBtn = makeTouchButton(winLvls, style(Look::Scale), [this] {
    nextScene = "mundo" + std::to_string(level.worldNumber);
    engine::rt().scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  });

  if (htpnext)
    htpnextBtn = makeTouchButton(htpnext, style(Look::NextFrame), [this] { onTutorialNext(); });

  // Nothing answers until the scene is shown.
  drawArea->clearTouchHandler();
  for (auto* b : {&playpauseBtn, &undoBtn, &menuBtn, &continueBtn, &restartBtn, &lvlselectBtn,
                  &winRestartBtn, &winNextBtn, &winLvlsBtn, &htpnextBtn})
    if (*b) (*b)->detach();
}

}  // namespace game
