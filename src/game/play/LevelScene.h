// The level scene: one class for every level of every world, given the level's
// LevelDefinition and its world's WorldDefinition.
//
// Its parts live in files of their own: the layout (LevelLayout.cpp), drawing and undo
// (LevelDrawing.cpp), the run (LevelRun.cpp), scoring and the save (LevelScore.cpp), the
// buttons (LevelButtons.cpp), show and hide (LevelShowHide.cpp). The win panel, the pause
// menu, level 1's tutorial and the stroke pen that draws the stroke being drawn are
// components the scene owns (WinPanel, PauseMenu, Tutorial, StrokePen).
//
// Its public face is what the game's start-up, the level tools and the tests read and
// press: the level's state, its display objects and components by the game's own names,
// and the few steps a test or tool drives. Gadgets see the scene only through their
// GadgetContext. Everything else is the scene's own.
//
// The game's short names met here: `obj1` is the level's terrain picture with its body;
// the stroke pen's `i` is the stroke being drawn's place in `strokes` (from 1). The
// options' `S`, `M`, `LC` and the records' `PN`, `S`, `P` are glossed in SaveFiles.h and
// in the README's glossary.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Display.h"
#include "engine/Physics.h"
#include "engine/Scenes.h"
#include "engine/Timers.h"
#include "engine/Touch.h"
#include "game/SaveFiles.h"
#include "game/ShadowText.h"
#include "game/TouchButton.h"
#include "game/levels/LevelDefinition.h"
#include "game/play/Gadget.h"
#include "game/play/PauseMenu.h"
#include "game/play/PlayState.h"
#include "game/play/StrokePen.h"
#include "game/play/Tutorial.h"
#include "game/play/WinPanel.h"

namespace game {

class LevelScene : public engine::Scene {
 public:
  /// Module set-up: starts the one physics world, gravity (0, 15), initial values.
  LevelScene(const LevelDefinition& level, const WorldDefinition& world, Gadgets gadgets = {});
  ~LevelScene() override;

  void create() override;
  void show(engine::Phase phase) override;
  void hide(engine::Phase phase) override;

  const LevelDefinition level;
  const WorldDefinition world;

  // ---- variables ----
  std::shared_ptr<GameOptions> gameOptions = std::make_shared<GameOptions>();
  std::vector<std::shared_ptr<engine::Group>> strokes;
  static constexpr float lineWidth = StrokePen::lineWidth;  ///< content units
  PlayState playState = PlayState::Drawing;
  int starsCollected = 0;
  int elapsedSeconds = 0;  ///< whole seconds
  int totalPoints = 0;
  WorldRecords savedRecords{};

  // ---- display objects (built by create) ----
  float screenTop = 0;
  std::shared_ptr<engine::Image> drawArea;
  std::shared_ptr<engine::Group> lineGrp, topGrp;
  std::array<std::shared_ptr<engine::Image>, 3> staroff;  ///< staroff1..3
  std::shared_ptr<engine::Sprite> playpause, undo, menu;
  std::shared_ptr<engine::Image> obj1;
  std::array<std::shared_ptr<engine::Image>, 3> star;  ///< star1..3
  std::shared_ptr<engine::Image> blackhole, ball;
  // Above the play: the pause menu, the win panel and (level 1 only) the tutorial overlay.
  std::unique_ptr<PauseMenu> pauseMenu;
  std::unique_ptr<WinPanel> winPanel;
  std::unique_ptr<Tutorial> tutorial;
  /// The stroke being drawn, with its points and its solid outline (built by create).
  std::unique_ptr<StrokePen> strokePen;

  Gadgets gadgets;

  // ---- steps a test or tool drives ----
  void setPlayState(PlayState s);
  void clearStrokes();
  /// Ball shown at full size, HUD buttons on frame 1, Drawing, ball and stars back at
  /// their places and no star collected: what Stop, suspend and Replay share.
  void backToDrawing();

 private:
  // ---- variables ----
  int64_t playStartTime = 0;  ///< whole seconds
  float captureSpin = 0;      ///< degrees per second
  int basePoints = 0, timeBonus = 0;
  int newBest = 0;
  WorldRecords pendingRecords{};
  std::shared_ptr<engine::Image> bg;
  /// From the win on, the next level's terrain picture, so that it loads while the win
  /// panel plays and the cross-fade into the next level finds it ready.
  engine::PictureUse nextTerrainPicture_;

  // ---- handles of running steps ----
  engine::Handle ballFade;
  std::array<engine::Handle, 3> countStarsT;  ///< countStarsT1..3

  // ---- handlers ----
  bool onDrawTouch(const engine::TouchEvent& e);
  void onFrame();
  void onSystemEvent(bool suspend);
  void onStarCollision(int index, const engine::CollisionEvent& e);
  void onHoleCollision(const engine::CollisionEvent& e);

  // ---- steps ----
  void removeLastStroke();
  void startRun();
  void stopRun();
  void swallowBall();
  void putBack();  ///< ball and stars to their definition places
  /// False when the ball's place is not a finite number or its body has failed: nothing is
  /// counted from such a ball.
  bool ballIsSound() const;
  /// A run whose ball failed in the physics ends as Stop does, with a warning.
  void endFailedRun();
  /// The ball's body goes (terrain and ball back to sensors first, so nothing is left
  /// touching them): the end of every run, and the start of the swallow at a capture.
  void dropBallBody();
  /// After a capture: the run scored, the save rule applied, the win panel's sequence.
  void showWinPanel();
  void openMenu();
  void closeMenu();
  void cancelRunSteps();  ///< ballFade and the star flights
  void playEffect(engine::SoundId sound);
  /// The world's gravity for the level: on from the scene's start and at every Play, off
  /// while the cannon holds the ball and while the black hole swallows it.
  void setGravity(bool on);

  /// A star's body: a kinematic sensor of its picture's rectangle.
  static void giveStarBody(engine::Image& star);

  void buildHud();
  void buildTerrain();
  void buildPlayObjects();
  /// The HUD buttons, the panels with their buttons, and the one list of every button.
  void makeButtonsAndPanels();
  void attachHandlers();
  void detachHandlers();
  void removeAllBodies();

  class Context;  ///< what the gadgets see of the scene
  std::unique_ptr<GadgetContext> gadgetContext_;
  // The HUD buttons' touch patterns (the panels' own are in their components).
  std::shared_ptr<TouchButtonState> playpauseBtn, undoBtn, menuBtn;
  /// Every button of the scene, in the order they are attached at show "did"; all are
  /// detached at hide and until the first show.
  std::vector<std::shared_ptr<TouchButtonState>> buttons_;
  int frameListener_ = 0, systemListener_ = 0;
  bool handlersAttached_ = false;
};

}  // namespace game
