// The values of Worlds 2 to 4 in the level scene: the pause title's tint, the one-page
// tutorial of level 1, and whether create ends with one turn.
#include "GadgetFixtures.h"

using namespace gadgettest;

namespace {

// One row of expected values per world. The tint is in 0 to 255 channels, while the scene's fills
// run from 0 to 1, so the scene checks divide by 255. The panel path is checked both in the
// world's definition and on the tutorial image shown in play.
struct WorldValues {
  int world;
  game::Rgb tint;
  const char* panel;
  bool frameAtCreate;
};
const WorldValues kWorlds[] = {
    {2, {55, 82, 52}, "images/htp/P3.png", true},
    {3, {115, 19, 50}, "images/htp/P4.png", false},
    {4, {26, 41, 65}, "images/htp/P5.png", false},
};

}  // namespace

TEST(WorldValues, TintTutorialPanelAndFirstTurnOfEachWorld) {
  for (const WorldValues& w : kWorlds) {
    // All worlds share the same assertions, so the trace tells which row a failure belongs to.
    SCOPED_TRACE(w.world);
    const game::WorldDefinition& d = game::worldDefinition(w.world);
    EXPECT_EQ(d.worldNumber, w.world);
    EXPECT_EQ(d.levelTitleColour.r, w.tint.r);
    EXPECT_EQ(d.levelTitleColour.g, w.tint.g);
    EXPECT_EQ(d.levelTitleColour.b, w.tint.b);
    EXPECT_EQ(d.tutorialPanelImage.path, w.panel);
    EXPECT_EQ(d.tutorialPanelImage.width, 580);
    EXPECT_EQ(d.tutorialPanelImage.height, 730);
    EXPECT_EQ(d.tutorialPanelImage.x, 320);
    EXPECT_EQ(d.tutorialPanelImage.y, 530);
    EXPECT_TRUE(d.tutorialPageImages.empty());
    EXPECT_EQ(d.frameAtCreate, w.frameAtCreate);

    // In a built scene: the pause title's dark copies, and the hole's angle at create.
    FixtureGame g;
    LevelDefinition level = emptyLevel(w.world, 3, 320, 300);
    g.add(level);
    game::startGame({});
    const std::string name = game::levelSceneName(w.world, 3);
    ASSERT_TRUE(g.scenes().buildScene(name));
    // The cast gives null if the scene is missing or of another type, and the assertion below then
    // ends the test before anything is read through it.
    auto* s = dynamic_cast<game::LevelScene*>(g.scenes().find(name));
    ASSERT_NE(s, nullptr);
    // The test runs no frame after the build, so any rotation comes from create itself: 3 for
    // World 2, 0 for Worlds 3 and 4.
    EXPECT_EQ(s->blackhole->rotation, w.frameAtCreate ? 3 : 0);
    for (auto* dark : {s->pauseMenu->menulevelTxt.dark1.get(), s->pauseMenu->menulevelTxt.dark2.get()}) {
      // For World 2, red 55 becomes 55 / 255, about 0.2157; the tolerance absorbs float rounding.
      EXPECT_NEAR(dark->fill.r, w.tint.r / 255.f, 1e-6);
      EXPECT_NEAR(dark->fill.g, w.tint.g / 255.f, 1e-6);
      EXPECT_NEAR(dark->fill.b, w.tint.b / 255.f, 1e-6);
    }
    EXPECT_EQ(s->pauseMenu->menulevelTxt.white->fill.r, 1);
    EXPECT_EQ(s->pauseMenu->menulevelTxt.white->text(), "Level : " + std::to_string(w.world) + " - 3");
  }
}

TEST(WorldValues, ALevelsOwnTitleColourReplacesTheWorlds) {
  FixtureGame g;
  LevelDefinition level = emptyLevel(3, 5, 320, 300);
  // This is World 4's tint on a World 3 level. Red 26 against 115 and blue 65 against 50 both
  // differ, so falling back to the world's colour would fail the checks.
  level.levelTitleColour = game::Rgb{26, 41, 65};
  g.play(level);
  EXPECT_NEAR(g.scene().pauseMenu->menulevelTxt.dark1->fill.r, 26 / 255.f, 1e-6);
  EXPECT_NEAR(g.scene().pauseMenu->menulevelTxt.dark2->fill.b, 65 / 255.f, 1e-6);
}

TEST(WorldValues, TheOnePageTutorialClosesOnTheFirstRelease) {
  for (const WorldValues& w : kWorlds) {
    SCOPED_TRACE(w.world);
    FixtureGame g;
    g.play(emptyLevel(w.world, 1, 320, 300));
    auto& s = g.scene();
    ASSERT_EQ(g.state(), PlayState::Tutorial);
    ASSERT_TRUE(s.tutorial->HtpGrp && s.tutorial->htpbg && s.tutorial->htpnext);
    EXPECT_EQ(s.tutorial->htpbg->path(), w.panel);
    EXPECT_TRUE(s.tutorial->pages.empty());
    EXPECT_EQ(s.tutorial->HtpGrp->alpha, 1);
    EXPECT_EQ(s.tutorial->htpnext->frame(), 3);

    // While it shows, play, pause, undo and drawing do nothing.
    g.drawStroke({{100, 700}, {200, 720}});
    // The stroke tried just before this is drawn again after closing, where it must count, so its
    // rejection here is due to the tutorial and not to its points.
    g.pressPlay();
    g.pressPause();
    EXPECT_EQ(g.state(), PlayState::Tutorial);
    EXPECT_TRUE(s.strokes.empty());

    // A press shows frame 4; sliding off shows 3 again and keeps the tutorial.
    const engine::Rect r = s.tutorial->htpnext->contentBounds();
    const float cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    g.touch(engine::TouchPhase::Began, cx, cy);
    EXPECT_EQ(s.tutorial->htpnext->frame(), 4);
    g.touch(engine::TouchPhase::Moved, cx + 300, cy);
    EXPECT_EQ(s.tutorial->htpnext->frame(), 3);
    // The release lands 300 units right of the button's centre, so a press that began on the
    // button must not close the tutorial.
    g.touch(engine::TouchPhase::Ended, cx + 300, cy);
    EXPECT_EQ(g.state(), PlayState::Tutorial);
    EXPECT_EQ(s.tutorial->HtpGrp->alpha, 1);

    // The first release on it closes it, with the click, and drawing works at once.
    const int clicks = g.clicks();
    // Clicks are compared with the count taken just before, so sounds from the earlier touches do
    // not matter.
    g.tap(cx, cy);
    EXPECT_EQ(g.clicks(), clicks + 1);
    EXPECT_EQ(s.tutorial->htpnext->frame(), 4);
    EXPECT_EQ(s.tutorial->HtpGrp->alpha, 0);
    EXPECT_EQ(g.state(), PlayState::Drawing);
    g.drawStroke({{100, 700}, {200, 720}});
    EXPECT_EQ(s.strokes.size(), 1u);
  }
}

TEST(WorldValues, EachWorldPlaysItsOwnMusic) {
  for (const WorldValues& w : kWorlds) {
    SCOPED_TRACE(w.world);
    FixtureGame g;
    g.add(emptyLevel(w.world, 2, 320, 300));
    g.writeOptions(1, 1, 1);
    g.startAt(w.world, 2);
    const std::string track = "sound/mundo" + std::to_string(w.world) + ".mp3";
    // Exactly one play is required, so starting the track twice fails as well as not starting it.
    EXPECT_EQ(g.audioPlays(track), 1);
    // For World 3 this checks tracks 1, 2 and 4; World 1's track is covered although the table has
    // no row for it.
    for (int other = 1; other <= 4; ++other) {
      if (other == w.world) continue;
      EXPECT_EQ(g.audioPlays("sound/mundo" + std::to_string(other) + ".mp3"), 0) << other;
    }
  }
}
