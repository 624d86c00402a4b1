// Every button of the level on the one touch pattern, what each does on release, and the
// panels that carry the rest of them: the pause menu, the win panel and the tutorial.
#include "engine/Runtime.h"
#include "game/Navigation.h"
#include "game/play/LevelScene.h"
#include "game/play/TweenSteps.h"

namespace game {

using Look = TouchButtonStyle::Look;

void LevelScene::makeButtonsAndPanels() {
  TouchButtonStyle base;
  base.clickOnRelease = [this] { return gameOptions->S == 1; };
  auto style = [&](Look look, std::function<bool()> accepts = {}) {
    TouchButtonStyle s = base;
    s.look = look;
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

  // Level select from the pause menu and Levels from the win panel: the world's grid,
  // through the loading screen.
  auto toGrid = [this] {
    nextScene = gridSceneName(level.worldNumber);
    engine::rt().scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  };

  pauseMenu = std::make_unique<PauseMenu>(view(), level, world, base,
                                          PauseMenu::Actions{[this] { closeMenu(); },
                                                             [this] {
                                                               closeMenu();
                                                               clearStrokes();
                                                             },
                                                             toGrid});

  WinPanel::Actions win;
  win.onReplay = [this] {
    winPanel->winGrp->alpha = 0;
    topGrp->alpha = 1;
    lineGrp->alpha = 1;
    cancelRunSteps();
    winPanel->cancelSteps();
    backToDrawing();
    elapsedSeconds = 0;
    clearStrokes();
  };
  win.onNext = [this] {
    auto& scenes = engine::rt().scenes();
    if (level.levelNumber >= kLevelsPerWorld) {
      nextScene = "mundos";
      nextWorldOn = 1;
      scenes.gotoScene("loadscene", {engine::Effect::CrossFade, 100});
    } else {
      scenes.gotoScene(levelSceneName(level.worldNumber, level.levelNumber + 1),
                       {engine::Effect::CrossFade, 100});
    }
  };
  win.onLevels = toGrid;
  winPanel = std::make_unique<WinPanel>(view(), gameOptions, lifetime(), base, std::move(win));

  if (level.levelNumber == 1)
    tutorial = std::make_unique<Tutorial>(view(), world, base, [this] { setPlayState(PlayState::Drawing); });

  // The order in which show "did" attaches them.
  buttons_ = {winPanel->winRestartBtn, winPanel->winNextBtn, winPanel->winLvlsBtn,
              pauseMenu->continueBtn,  pauseMenu->lvlselectBtn, pauseMenu->restartBtn};
  if (tutorial) buttons_.push_back(tutorial->htpnextBtn);
  for (auto* b : {&menuBtn, &playpauseBtn, &undoBtn}) buttons_.push_back(*b);

  // Nothing answers until the scene is shown.
  drawArea->clearTouchHandler();
  for (auto& b : buttons_) b->detach();
}

void LevelScene::openMenu() {
  topGrp->alpha = 0;
  lineGrp->alpha = 0;
  pauseMenu->open();
  setPlayState(PlayState::Paused);
}

void LevelScene::closeMenu() {
  topGrp->alpha = 1;
  lineGrp->alpha = 1;
  pauseMenu->close();
  setPlayState(PlayState::Drawing);
}

}  // namespace game
