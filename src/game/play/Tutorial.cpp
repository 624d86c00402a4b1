/*
 * Builds a veil, a panel, all the pages and a button in one group, and shows one page at a time by
 * alpha. Each press runs next(), which moves tutorialPage on or, at the last page, hides the group
 * and calls the owner back.
 */
#include "game/play/Tutorial.h"

#include "game/play/LevelPicture.h"

namespace game {

Tutorial::Tutorial(engine::Group& parent, const WorldDefinition& world, TouchButtonStyle buttonStyle,
                   std::function<void()> onClosed)
    : onClosed_(std::move(onClosed)) {
  HtpGrp = engine::Group::make(&parent);
  HtpGrp->name = "HtpGrp";
  balckbg = levelPicture(*HtpGrp, "Default-568h@2x.png", 730, 1160, 320, 460, "balckbg");
  balckbg->alpha = 0.6f;
  const PagePicture& panel = world.tutorialPanelImage;
  htpbg = levelPicture(*HtpGrp, panel.path, panel.width, panel.height, panel.x, panel.y, "htpbg");
  for (size_t k = 0; k < world.tutorialPageImages.size(); ++k) {
    const PagePicture& p = world.tutorialPageImages[k];
    auto page = levelPicture(*HtpGrp, p.path, p.width, p.height, p.x, p.y, "p" + std::to_string(k + 1));
    page->alpha = k == 0 ? 1.f : 0.f;
    pages.push_back(page);
  }
  htpnext = engine::Sprite::make(HtpGrp.get(), "images/htp/htpnext.png", 261, 60, 4);
  htpnext->x = 320;
  htpnext->y = 830;
  htpnext->name = "htpnext";
  // Frames 1 and 2: a page that another follows; 3 and 4: the last page.
  htpnext->setFrame(pages.size() > 1 ? 1 : 3);
  buttonStyle.look = TouchButtonStyle::Look::NextFrame;
  // The callback holds a plain `this`, so the Tutorial must stay at its address for as long as the
  // button can fire.
  htpnextBtn = makeTouchButton(htpnext, std::move(buttonStyle), [this] { next(); });
}

void Tutorial::next() {
  const int pageCount = static_cast<int>(pages.size());
  if (pageCount > 1 && tutorialPage < pageCount) {
    // tutorialPage counts from 1 and pages from 0: on page 1 of 3, pages[0] is hidden and pages[1]
    // shown.
    pages[tutorialPage - 1]->alpha = 0;
    pages[tutorialPage]->alpha = 1;
    ++tutorialPage;
    htpnext->setFrame(tutorialPage == pageCount ? 3 : 1);
    return;
  }
  htpnext->setFrame(4);
  HtpGrp->alpha = 0;
  if (onClosed_) onClosed_();
}

}  // namespace game
