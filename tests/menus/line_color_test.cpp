// The line-colour chooser: colours opened by the stars in total, the marker, the save and
// the screens built anew.
#include "ShellHarness.h"
#include "game/menus/LineColorScene.h"
#include "game/menus/MainMenuScene.h"
#include "game/menus/OptionsScene.h"

namespace shelltest {
namespace {

using engine::SceneState;

// The star counts come mostly in pairs on either side of a threshold: 14 stars open colour 1
// alone, 15 open colour 2 as well. Colours open in order, so one number, openUpTo, describes all
// nine swatches.
TEST(LineColor, ColoursOpenAtTheirStarThresholds) {
  struct Case {
    int stars, openUpTo;
  } cases[] = {{0, 1}, {14, 1}, {15, 2}, {29, 2}, {30, 3}, {109, 5}, {110, 6},
               {189, 7}, {190, 8}, {219, 8}, {220, 9}, {300, 9}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.stars);
    Shell shell;
    shell.writeProgress(c.stars);
    shell.startAt("linecolor");
    auto* lc = shell.scene<game::LineColorScene>("linecolor");
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->totalStars, c.stars);
    for (int n = 1; n <= 9; ++n) {
      bool open = n <= c.openUpTo;
      EXPECT_EQ(lc->swatches[n]->hasTouchHandler(), open) << "colour " << n;
      auto* grp = findByName(lc->view(), "c" + std::to_string(n) + "Grp");
      // The group named after a colour exists just while that colour is locked; the last of its
      // three texts gives the stars needed.
      EXPECT_EQ(grp != nullptr, !open) << "colour " << n;
      if (grp) {
        std::vector<engine::Text*> texts;
        collectTexts(*static_cast<engine::Group*>(grp), texts);
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[2]->text(), std::to_string(game::LineColorScene::kThreshold[n]));
      }
    }
  }
}

TEST(LineColor, AChoiceMovesTheMarkerSavesAndRebuildsTheMenus) {
  Shell shell;
  shell.writeProgress(80);
  shell.writeOptions(1, 0, 1);
  shell.startToMenu();
  shell.tap(320, 610);
  ASSERT_TRUE(shell.waitFor("linecolor"));
  auto* lc = shell.scene<game::LineColorScene>("linecolor");
  // The marker sits 55 below the centre of the chosen swatch: 150 + 55 = 205 for colour 1, and 370
  // + 55 = 425 for colour 5.
  EXPECT_FLOAT_EQ(lc->corselecionada->x, 115);
  EXPECT_FLOAT_EQ(lc->corselecionada->y, 205);
  int clicks = shell.clicks();
  shell.tap(320, 370);  // colour 5
  EXPECT_FLOAT_EQ(lc->corselecionada->x, 320);
  EXPECT_FLOAT_EQ(lc->corselecionada->y, 425);
  EXPECT_EQ(shell.readJson("options.json"), (json{{"S", 1}, {"M", 0}, {"LC", 5}}));
  EXPECT_EQ(shell.clicks(), clicks) << "swatches make no click";
  // Time for the menus to be built anew behind the chooser, which must stay the current screen
  // meanwhile.
  shell.frames(10);
  EXPECT_EQ(shell.scenes().currentName(), "linecolor");
  for (const char* s : {"menu", "mundos", "mundo1", "options"})
    EXPECT_EQ(shell.scenes().state(s), SceneState::Built) << s;
  EXPECT_EQ(shell.scenes().state("mundo2"), SceneState::NotLoaded);
  // The options screen writes the whole file from its own copy, so a copy still holding colour 1
  // would undo the choice at the next switch.
  EXPECT_EQ(shell.scene<game::OptionsScene>("options")->gameOptions.LC, 5);

  shell.tap(525, 370);  // colour 6 stays locked at 80 stars
  EXPECT_EQ(shell.readJson("options.json")["LC"], 5);
  EXPECT_FLOAT_EQ(lc->corselecionada->x, 320);

  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("menu"));
  EXPECT_EQ(shell.scene<game::MainMenuScene>("menu")->colorimg->path(),
            "images/options/bigColor/5.png");
  // After a colour choice the options screen writes the new colour back with a switch.
  shell.tap(320, 740);
  ASSERT_TRUE(shell.waitFor("options"));
  shell.tap(206, 386);
  EXPECT_EQ(shell.readJson("options.json"), (json{{"S", 0}, {"M", 0}, {"LC", 5}}));
}

TEST(LineColor, APressThatSlidesOffASwatchChoosesNothing) {
  Shell shell;
  // Twenty stars open colour 2, the swatch at (320, 150), which needs 15. Were it locked, the
  // second drag could not save anything.
  shell.writeProgress(20);
  shell.startAt("linecolor");
  shell.drag(320, 150, 320, 211, 2);  // 61 below the centre: out of the 120 x 120 box
  EXPECT_EQ(shell.readJson("options.json")["LC"], 1);
  shell.drag(320, 150, 320, 210, 2);  // on the edge: still held
  EXPECT_EQ(shell.readJson("options.json")["LC"], 2);
}

TEST(LineColor, TheThumbnailPressesTheLineColourButtonBeneath) {
  Shell shell;
  shell.writeOptions(1, 1, 3);
  shell.startToMenu();
  auto* menu = shell.scene<game::MainMenuScene>("menu");
  EXPECT_EQ(menu->colorimg->path(), "images/options/bigColor/3.png");
  EXPECT_FLOAT_EQ(menu->colorimg->contentBounds().left, 101.5f);
  // This point is 48.5 to the right of the thumbnail's left edge, so the touch has to pass through
  // the picture to reach the button.
  shell.tap(150, 610);
  ASSERT_TRUE(shell.waitFor("linecolor"));
}

}  // namespace
}  // namespace shelltest
