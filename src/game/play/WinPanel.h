// The win panel shown after a capture: the panel grows in, its buttons pop in, the stars
// taken appear one by one, then the points and the time count up, and the new-best badge
// shows when the result beat a stored one. Replay, Next and Levels are its buttons; the
// level scene owns the panel, scores the run and decides what each button does.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/Display.h"
#include "engine/Timers.h"
#include "game/SaveFiles.h"
#include "game/TouchButton.h"

namespace game {

class WinPanel {
 public:
  struct Actions {
    std::function<void()> onReplay, onNext, onLevels;
  };
  /// What the panel counts up to.
  struct Result {
    int stars = 0;
    int seconds = 0;     ///< the run's whole seconds
    int basePoints = 0;  ///< counted first, in steps of 500
    int timeBonus = 0;   ///< added over the time count
    bool newBest = false;
  };

  /// Builds the panel, hidden, on top of `parent`'s children so far. `options` is read when
  /// the pop sounds play; `owner` is the scene's lifetime (the counters end with it).
  WinPanel(engine::Group& parent, std::shared_ptr<const GameOptions> options, std::weak_ptr<void> owner,
           const TouchButtonStyle& buttonStyle, Actions actions);

  /// The panel sequence from its start: everything shrunk and hidden at once, then grown.
  void play(const Result& result);
  /// Every running step of the sequence stops where it is.
  void cancelSteps();

  std::shared_ptr<engine::Group> winGrp;
  std::shared_ptr<engine::Image> winBg, winBscore;
  std::array<std::shared_ptr<engine::Image>, 3> winStars;
  std::shared_ptr<engine::Text> winPontosTxt, winPontosTxtb, winTempoTxt, winTempoTxtb;
  std::shared_ptr<engine::Image> winRestart, winNext, winLvls;
  std::shared_ptr<TouchButtonState> winRestartBtn, winNextBtn, winLvlsBtn;

 private:
  void growPanel();
  void popButtons();
  void showStars();
  void countPoints();
  void countTime();

  std::shared_ptr<const GameOptions> options_;
  std::weak_ptr<void> owner_;
  Result result_;
  bool badgeDue_ = false;

  engine::Handle winBgSmall, winRestartSmall, winNextSmall, winLvlsSmall;
  std::array<engine::Handle, 3> winStarSmall;
  engine::Handle winBgBigvar, winRestartvar, winNextvar, winLvlsvar;
  std::array<engine::Handle, 3> winStarTransitions;
  engine::Handle gamePointsCount, gameTimeCount;
};

}  // namespace game
