/*
 * Builds the win panel hidden and plays it in as a chain where the end of one step starts the
 * next: shrink, grow the background, pop the buttons, show the stars, count the points, count the
 * time. play() stores the result that the later steps read, so it has to come first. Tweens drive
 * the first half and repeating timers the two counts. The callbacks hold a plain `this`, so the
 * panel must outlive those still pending.
 */
#include "game/play/WinPanel.h"

#include <cmath>

#include "engine/Runtime.h"
#include "game/Sounds.h"
#include "game/play/LevelPicture.h"
#include "game/play/Score.h"
#include "game/play/TweenSteps.h"

namespace game {

using engine::Easing;

WinPanel::WinPanel(engine::Group& parent, std::shared_ptr<const GameOptions> options, std::weak_ptr<void> owner,
                   const TouchButtonStyle& buttonStyle, Actions actions)
    : options_(std::move(options)), owner_(std::move(owner)) {
  winGrp = engine::Group::make(&parent);
  winGrp->name = "winGrp";
  winBg = levelPicture(*winGrp, "images/niveis/winBg.png", 574, 650, 320, 480, "winBg");
  winBscore = levelPicture(*winGrp, "images/niveis/newbest.png", 99, 98, 500, 430, "winBscore");
  winBscore->alpha = 0;
  const float sx[3] = {177, 322, 466};
  for (int k = 0; k < 3; ++k) {
    winStars[k] = levelPicture(*winGrp, "images/bigStar.png", 131, 123, sx[k], 274, "winStar");
    winStars[k]->alpha = 0;
  }
  auto text = [&](const char* s, const char* font, float y, engine::Color c, const char* name) {
    auto t = engine::Text::make(winGrp.get(), s, font, 55, 220, engine::Align::Left);
    t->x = 400;
    t->y = y;
    t->fill = c;
    t->alpha = 0;
    t->name = name;
    return t;
  };
  const auto dark = engine::Color::rgb255(24, 93, 111), light = engine::Color::rgb255(239, 239, 239);
  winPontosTxt = text("1400", "Carmen2", 395, dark, "winPontosTxt");
  winPontosTxtb = text("1400", "Carmen Shadow", 395, light, "winPontosTxtb");
  winTempoTxt = text("00:22", "Carmen2", 485, dark, "winTempoTxt");
  winTempoTxtb = text("00:22", "Carmen Shadow", 485, light, "winTempoTxtb");
  winRestart = levelPicture(*winGrp, "images/niveis/wRestart.png", 124, 123, 200, 602, "winRestart");
  winNext = levelPicture(*winGrp, "images/niveis/wNext.png", 124, 123, 448, 602, "winNext");
  winLvls = levelPicture(*winGrp, "images/niveis/wLvls.png", 124, 123, 324, 698, "winLvls");
  for (auto* b : {&winRestart, &winNext, &winLvls}) (*b)->alpha = 0;
  // Hides the whole group whatever its children's alphas are, until growPanel() shows it.
  winGrp->alpha = 0;

  // A copy, so the caller's style keeps its own look while the three buttons share this one.
  TouchButtonStyle style = buttonStyle;
  style.look = TouchButtonStyle::Look::Scale;
  winRestartBtn = makeTouchButton(winRestart, style, std::move(actions.onReplay));
  winNextBtn = makeTouchButton(winNext, style, std::move(actions.onNext));
  winLvlsBtn = makeTouchButton(winLvls, style, std::move(actions.onLevels));
}

void WinPanel::play(const Result& result) {
  result_ = result;
  badgeDue_ = result.newBest;
  auto& tweens = engine::rt().tweens();
  // Shrinking before growing gives the pop-in its starting size. It takes 1 ms while the group is
  // still hidden, and only the background's tween carries the callback that goes on to
  // growPanel().
  const auto small = To().scale(0.1f).alpha(0);
  winBgSmall = tweens.to(winBg, small, over(1, Easing::Linear, [this] { growPanel(); }));
  winRestartSmall = tweens.to(winRestart, small, over(1));
  winNextSmall = tweens.to(winNext, small, over(1));
  winLvlsSmall = tweens.to(winLvls, small, over(1));
  for (int k = 0; k < 3; ++k) winStarSmall[k] = tweens.to(winStars[k], small, over(1));
  // Texts and badge only change alpha, never scale, so they are hidden directly instead of by a
  // tween.
  for (auto* t : {&winPontosTxt, &winPontosTxtb, &winTempoTxt, &winTempoTxtb}) (*t)->alpha = 0;
  winBscore->alpha = 0;
}

void WinPanel::growPanel() {
  winGrp->alpha = 1;
  // The shrink left the background's own alpha at 0, so showing the group alone would not reveal
  // it.
  winBg->alpha = 1;
  winBgBigvar = engine::rt().tweens().to(winBg, To().scale(1), over(300, Easing::OutBack, [this] {
    popButtons();
  }));
}

void WinPanel::popButtons() {
  auto& rt = engine::rt();
  // The pop sounds always run out, even past the scene's end: they hold the options alone,
  // never the panel.
  std::shared_ptr<const GameOptions> options = options_;
  // The times match the delays of the three button tweens below, one pop as each button starts.
  for (double at : {0.0, 200.0, 300.0})
    rt.timers().after(at, [options] { game::playEffect(sounds.popsound, options->S); });
  auto& tweens = rt.tweens();
  const auto in = To().alpha(1).scale(1);
  winRestartvar = tweens.to(winRestart, in, over(300, Easing::OutBack));
  winNextvar = tweens.to(winNext, in, over(300, Easing::OutBack, {}, 200));
  // This button starts last and ends at 300 + 300 = 600 ms, after the other two, so its completion
  // is the one that starts the stars.
  winLvlsvar = tweens.to(winLvls, in, over(300, Easing::OutBack, [this] { showStars(); }, 300));
}

void WinPanel::showStars() {
  const int stars = result_.stars;
  // Without stars there is no tween whose end could start the count, so it is started here.
  if (stars == 0) {
    countPoints();
    return;
  }
  auto& tweens = engine::rt().tweens();
  for (int k = 0; k < stars && k < 3; ++k) {
    // Only the last star carries the chain on. With 2 stars, the second starts at 200 ms and ends
    // at 500 ms, and then the points are counted.
    const bool last = k == stars - 1;
    winStarTransitions[k] =
        tweens.to(winStars[k], To().alpha(1).scale(1),
                  over(300, Easing::OutBack, last ? std::function<void()>([this] { countPoints(); }) : nullptr,
                       200.0 * k));
  }
}

void WinPanel::countPoints() {
  winPontosTxt->alpha = 1;
  winPontosTxtb->alpha = 1;
  // One step adds 500 points every 5 ms: 20000 base points take 40 steps, about 200 ms.
  const int steps = result_.basePoints / 500;
  // The counter is on the heap so that copies of the callback share one count.
  auto count = std::make_shared<int>(0);
  gamePointsCount = engine::rt().timers().every(
      5, steps,
      [this, count, steps] {
        *count += 500;
        const std::string s = std::to_string(*count);
        winPontosTxt->setText(s);
        winPontosTxtb->setText(s);
        // True on the last step only, so the time count starts once.
        if (*count >= steps * 500) countTime();
      },
      owner_);
}

void WinPanel::countTime() {
  winTempoTxt->alpha = 1;
  winTempoTxtb->alpha = 1;
  // At least one step, which keeps the division by steps below valid and gives the badge a tick to
  // appear on.
  const int steps = result_.seconds < 1 ? 1 : result_.seconds;
  auto k = std::make_shared<int>(0);
  gameTimeCount = engine::rt().timers().every(
      50, steps,
      [this, k, steps] {
        ++*k;
        const std::string t = timeText(*k);
        winTempoTxt->setText(t);
        winTempoTxtb->setText(t);
        // The base points plus k steps of the time bonus / seconds, rounded to the nearest point.
        const double points = result_.basePoints + double(result_.timeBonus) * *k / steps;
        // With 20000 base points, a time bonus of 3000 and 10 steps, tick 4 shows 20000 + 3000 * 4
        // / 10 = 21200, and the last tick the full 23000.
        const std::string p = std::to_string(static_cast<long>(std::lround(points)));
        winPontosTxt->setText(p);
        winPontosTxtb->setText(p);
        // The badge waits for the final total and clears its flag once shown.
        if (*k == steps && badgeDue_) {
          winBscore->alpha = 1;
          badgeDue_ = false;
        }
      },
      owner_);
}

void WinPanel::cancelSteps() {
  auto& tweens = engine::rt().tweens();
  for (auto* h : {&winBgSmall, &winRestartSmall, &winNextSmall, &winLvlsSmall}) tweens.cancel(*h);
  for (auto& h : winStarSmall) tweens.cancel(h);
  for (auto* h : {&winRestartvar, &winNextvar, &winLvlsvar}) tweens.cancel(*h);
  for (auto& h : winStarTransitions) tweens.cancel(h);
  engine::rt().timers().cancel(gamePointsCount);
  engine::rt().timers().cancel(gameTimeCount);
}

}  // namespace game
