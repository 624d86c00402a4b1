#include "game/menus/WorldCarouselScene.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "game/Music.h"
#include "game/Navigation.h"

namespace game {

bool WorldCarouselScene::isOpen(int world, int stars) {
  return world == 1 || stars >= worldDefinition(world).unlockStars;
}

int WorldCarouselScene::snapIndex(float groupX) {
  double p = -static_cast<double>(groupX) / kPageWidth;
  // Pages dragged far beyond either end (or to no place at all) snap to the nearest end;
  // the page number is taken while it is small enough to be a whole number.
  if (std::isnan(p)) return 0;
  p = std::clamp(std::floor(p + 0.5), 0.0, static_cast<double>(kPages - 1));
  return static_cast<int>(p);
}

WorldCarouselScene::WorldCarouselScene() {
  for (int w = 1; w <= kWorldCount; ++w) {
    records[w] = loadWorldRecords(worldFileName(w));
    worldStars[w] = game::worldStars(records[w]);
    totalStars += worldStars[w];
  }
}

void WorldCarouselScene::create() {
  makeMenuBackground("msbgstars");
  picture("images/bigStar.png", 66, 61, 570, 65, "headerStar");
  header = makeShadowText(view(), std::to_string(totalStars), 380, 70, 50, 280,
                          engine::Align::Right, 144, 42, 42, -2, -2, 2, 2);

  mundosGrp = engine::Group::make(&view());
  mundosGrp->name = "mundosGrp";
  for (int n = 1; n <= kWorldCount; ++n) {
    float centre = 320 + kPageWidth * (n - 1);
    auto img = engine::Image::make(mundosGrp.get(), "images/mundos/m" + std::to_string(n) + ".png",
                                   450, 450);
    img->x = centre;
    img->y = 440;
    img->name = "mundo" + std::to_string(n) + "Img";
    mundoImg[n] = img;

    bool open = isOpen(n, totalStars);
    if (!open) {
      auto lock = engine::Image::make(mundosGrp.get(), "images/mundos/locked.png", 195, 247);
      lock->x = centre;
      lock->y = 435;
      lock->name = "locked";
    }
    auto grp = engine::Group::make(mundosGrp.get());
    grp->name = "totalStarsM" + std::to_string(n) + "Grp";
    ShadowText label;
    std::shared_ptr<engine::Image> star;
    if (open) {
      const Rgb tint = worldDefinition(n).labelTint;
      label = makeShadowText(*grp, std::to_string(worldStars[n]) + "/75", 0, 440, 70, 0,
                             engine::Align::Left, tint.r, tint.g, tint.b, -2, -2, 2, 2);
      label.setAnchorX(0);
      star = engine::Image::make(grp.get(), "images/bigStar.png", 90, 84);
      star->anchorX = 0;
      star->x = label.textWidth() + 15;
      star->y = 435;
    } else {
      label = makeShadowText(*grp, std::to_string(worldDefinition(n).unlockStars), 0, 470, 45, 0,
                             engine::Align::Left, 26, 105, 137, -2, -2, 2, 2);
      label.setAnchorX(0);
      star = engine::Image::make(grp.get(), "images/bigStar.png", 65, 60);
      star->anchorX = 0;
      star->x = label.textWidth();
      star->y = 465;
    }
    float w = (star->x + star->width()) - (-2);  // left dark copy's edge to the star's right
    grp->x = 320 - w / 2 + kPageWidth * (n - 1);
    totalStarsGrp[n] = grp;
  }
  mundoCSImg = engine::Image::make(mundosGrp.get(), "images/mundos/mcs.png", 450, 450);
  mundoCSImg->x = 320 + kPageWidth * kWorldCount;
  mundoCSImg->y = 440;
  mundoCSImg->name = "mundoCSImg";

  scrollReference = engine::Sprite::make(&view(), "images/mundos/scrollReference.png", 194, 32, 5);
  scrollReference->x = 320;
  scrollReference->y = 760;
  scrollReference->name = "scrollReference";
  placeOnPage(actualWorld);

  voltarImg = makeBackButton("voltarImg");
  TouchButtonStyle frames;
  frames.clickOnRelease = clickIfSound();
  std::vector<std::shared_ptr<TouchButtonState>> buttons = {
      makeTouchButton(voltarImg, frames, [] { fadeTo("menu"); })};
  // An open world's picture goes to its grid; a locked one answers nothing.
  for (int n = 1; n <= kWorldCount; ++n) {
    if (!isOpen(n, totalStars)) continue;
    TouchButtonStyle st;
    st.look = TouchButtonStyle::Look::None;
    st.giveUpOnAnyMove = true;
    st.clickOnRelease = clickIfSound();
    buttons.push_back(makeTouchButton(mundoImg[n], st, [n] { fadeTo(gridSceneName(n)); }));
  }
  setMenuButtons(std::move(buttons));
}

void WorldCarouselScene::placeOnPage(int page) {
  // A snap still under way from the touch that left this screen must not move the pages
  // off the page they are put on now.
  engine::rt().tweens().cancel(move_);
  mundosGrp->x = -kPageWidth * (page - 1);
  setIndicator(page);
}

void WorldCarouselScene::setIndicator(int frame) {
  scrollReference->setFrame(frame);
  engine::rt().trace().event("carouselPage", {{"page", frame}});
}

void WorldCarouselScene::show(engine::Phase phase) {
  if (phase == engine::Phase::Did) {
    slideToNextWorld();
    return;
  }
  readOptions();
  startMenuMusic(gameOptions.M);
  menuIn();
  if (!listenerId_)
    listenerId_ = engine::rt().touch().addListener(
        [this](const engine::TouchEvent& e) { return onCarouselTouch(e); }, lifetime());
  placeOnPage(actualWorld);
}

void WorldCarouselScene::slideToNextWorld() {
  if (nextWorldOn != 1) return;
  auto& tweens = engine::rt().tweens();
  tweens.cancel(move_);
  engine::TweenTo to;
  to.x = mundosGrp->x - kPageWidth;
  engine::TweenOptions linear;
  linear.time = kSnapMs;
  move_ = tweens.to(mundosGrp, to, linear);
  actualWorld += 1;
  nextWorldOn = 0;
  setIndicator(scrollReference->frame() + 1);
}

bool WorldCarouselScene::onCarouselTouch(const engine::TouchEvent& e) {
  using engine::TouchPhase;
  auto& tweens = engine::rt().tweens();
  switch (e.phase) {
    case TouchPhase::Began:
      // A new drag takes the pages from wherever a running snap or slide has them.
      tweens.cancel(move_);
      isFocus = true;
      dragTouchX_ = e.x;
      dragGroupX_ = mundosGrp->x;
      break;
    case TouchPhase::Moved:
      if (isFocus) {
        // Two points at the far ends of the float range would put the pages nowhere.
        const float x = dragGroupX_ + (e.x - dragTouchX_);
        if (std::isfinite(x)) mundosGrp->x = x;
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (!isFocus) break;
      isFocus = false;
      engine::TweenTo to;
      to.x = -kPageWidth * snapIndex(mundosGrp->x);
      engine::TweenOptions snap;
      snap.time = kSnapMs;
      snap.onComplete = [this] {
        // The indicator follows only when the pages came to rest exactly on one.
        for (int k = 1; k <= kPages; ++k)
          if (mundosGrp->x == -kPageWidth * (k - 1)) setIndicator(k);
      };
      tweens.cancel(move_);
      move_ = tweens.to(mundosGrp, to, snap);
      break;
    }
  }
  return true;
}

void WorldCarouselScene::hide(engine::Phase phase) {
  if (phase != engine::Phase::Will) return;
  menuOut();
  if (listenerId_) engine::rt().touch().removeListener(listenerId_);
  listenerId_ = 0;
  isFocus = false;
}

}  // namespace game
