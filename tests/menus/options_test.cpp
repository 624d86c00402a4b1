// The options screen's switches and the reset of all progress.
#include "ShellHarness.h"
#include "game/Music.h"
#include "game/Navigation.h"
#include "game/menus/MainMenuScene.h"
#include "game/menus/OptionsScene.h"
#include "game/menus/WorldCarouselScene.h"

namespace shelltest {
namespace {

using engine::SceneState;
using engine::TouchPhase;

constexpr float kSoundX = 206, kMusicX = 435, kSwitchY = 386;

// Reaches the options by a tap in the menu, as a player does, so the menu and its music are
// already running. The wait uses EXPECT because ASSERT cannot be used in a function that returns a
// value.
game::OptionsScene* openOptions(Shell& shell) {
  shell.startToMenu();
  shell.tap(320, 740);
  EXPECT_TRUE(shell.waitFor("options"));
  return shell.scene<game::OptionsScene>("options");
}

TEST(Options, TheSoundSwitchClicksOnlyWhenItTurnsSoundOnAndWritesTheWholeFile) {
  Shell shell;
  shell.writeOptions(1, 1, 5);
  auto* opt = openOptions(shell);
  ASSERT_NE(opt, nullptr);
  int clicks = shell.clicks();
  EXPECT_EQ(opt->optsound->frame(), 1);

  // Starting from sound on, the steps switch off, on and off again. Frame 1 shows on and frame 3
  // off; a click is due just for the step that ends with sound on.
  struct Step {
    int S, frame, extraClicks;
  } steps[] = {{0, 3, 0}, {1, 1, 1}, {0, 3, 0}};
  for (auto& st : steps) {
    SCOPED_TRACE(st.S);
    shell.tap(kSoundX, kSwitchY);
    EXPECT_EQ(opt->optsound->frame(), st.frame);
    EXPECT_EQ(shell.clicks() - clicks, st.extraClicks);
    clicks = shell.clicks();
    EXPECT_EQ(shell.readJson("options.json"), (json{{"S", st.S}, {"M", 1}, {"LC", 5}}));
  }
}

TEST(Options, ASlideOffTheSwitchShowsItsValueAgainAndChangesNothing) {
  Shell shell;
  shell.writeOptions(0, 1, 1);
  auto* opt = openOptions(shell);
  std::string before = shell.readFile("options.json");
  shell.touch(TouchPhase::Began, kSoundX, kSwitchY);
  EXPECT_EQ(opt->optsound->frame(), 2);
  // At 51 below the centre the finger is off the switch: frame 2, the pressed look, gives way to
  // frame 3 for the stored 0. Coming back to the centre before lifting does not revive the press.
  shell.touch(TouchPhase::Moved, kSoundX, kSwitchY + 51);
  EXPECT_EQ(opt->optsound->frame(), 3);
  shell.touch(TouchPhase::Ended, kSoundX, kSwitchY);
  EXPECT_EQ(opt->optsound->frame(), 3);
  EXPECT_EQ(opt->gameOptions.S, 0);
  EXPECT_EQ(shell.readFile("options.json"), before);
}

TEST(Options, TheMusicSwitchStopsAndStartsTheMenuMusicAtOnce) {
  Shell shell;
  shell.writeOptions(0, 1, 1);  // sound off: the music switch makes no click either way
  auto* opt = openOptions(shell);
  ASSERT_EQ(shell.menuMusicPlays(), 1);
  // Noted while the music still plays, so that the stop in the audio log can be matched to this
  // very channel.
  engine::Channel channel = game::menuMusic().channel;

  shell.tap(kMusicX, kSwitchY);
  EXPECT_EQ(opt->optmusic->frame(), 3);
  EXPECT_EQ(game::menuMusic().playing, 0);
  bool stopped = false;
  for (auto& e : shell.rt().audio().log())
    if (e.action == "stop" && e.channel == channel) stopped = true;
  EXPECT_TRUE(stopped);
  EXPECT_EQ(shell.audioCount("rewind", "sound/menus.mp3"), 1);
  EXPECT_EQ(shell.readJson("options.json")["M"], 0);

  shell.tap(90, 880);  // back to the menu: no music
  ASSERT_TRUE(shell.waitFor("menu"));
  // The count still stands at the one play from the start: entering the menu with music off begins
  // nothing.
  EXPECT_EQ(shell.menuMusicPlays(), 1);
  shell.tap(320, 740);
  ASSERT_TRUE(shell.waitFor("options"));

  // The pointer from the first visit is used again, so the options scene has to stay the same
  // object across the trip to the menu.
  shell.tap(kMusicX, kSwitchY);
  EXPECT_EQ(opt->optmusic->frame(), 1);
  EXPECT_EQ(shell.menuMusicPlays(), 2);
  EXPECT_EQ(game::menuMusic().playing, 1);
  EXPECT_EQ(shell.readJson("options.json"), (json{{"S", 0}, {"M", 1}, {"LC", 1}}));
  EXPECT_EQ(shell.clicks(), 0);
}

TEST(Options, TheResetEmptiesTheProgressKeepsSoundAndMusicAndRebuildsTheMenus) {
  Shell shell;
  shell.writeProgress(130);
  shell.writeOptions(0, 1, 7);
  openOptions(shell);
  game::actualWorld = 3;
  shell.tap(320, 550);  // reset
  ASSERT_TRUE(shell.waitFor("resetgame"));
  // Drops the entries made so far, so that a stop counted below can come only from the reset.
  shell.rt().audio().clearLog();
  shell.tap(320, 500);  // confirm

  for (int w = 1; w <= 4; ++w) EXPECT_EQ(shell.readJson(game::worldFileName(w)), Shell::worldWithStars(0));
  // Sound and music survive, but the colour falls back to 1, the one colour open at 0 stars.
  EXPECT_EQ(shell.readJson("options.json"), (json{{"S", 0}, {"M", 1}, {"LC", 1}}));
  EXPECT_EQ(game::actualWorld, 1);
  for (const char* s : {"mundo2", "mundo3", "mundo4", "loadscene", "splash"})
    EXPECT_EQ(shell.scenes().state(s), SceneState::NotLoaded) << s;
  for (const char* s : {"mundos", "mundo1", "options"})
    EXPECT_EQ(shell.scenes().state(s), SceneState::Built) << s;
  EXPECT_EQ(shell.audioCount("stop") + shell.audioCount("stopAll"), 0) << "the music plays on";

  ASSERT_TRUE(shell.waitFor("menu"));
  EXPECT_EQ(shell.scene<game::MainMenuScene>("menu")->colorimg->path(),
            "images/options/bigColor/1.png");
  // The carousel sums the stars when it is built, so the emptied world files must be written
  // before the menus are built anew.
  EXPECT_EQ(shell.scene<game::WorldCarouselScene>("mundos")->totalStars, 0);
  EXPECT_EQ(shell.scene<game::OptionsScene>("options")->gameOptions.LC, 1);
}

TEST(Options, CancelChangesNothingAndReturnsToTheOptions) {
  Shell shell;
  shell.writeProgress(40);
  openOptions(shell);
  std::string m1 = shell.readFile("M1.json"), options = shell.readFile("options.json");
  shell.tap(320, 550);
  ASSERT_TRUE(shell.waitFor("resetgame"));
  shell.tap(320, 686);
  ASSERT_TRUE(shell.waitFor("options"));
  EXPECT_EQ(shell.readFile("M1.json"), m1);
  EXPECT_EQ(shell.readFile("options.json"), options);
}

TEST(Options, OfTwoTapsInOneFrameOnTheResetScreenTheFirstAloneActs) {
  // Cancel lies at y 686 and confirm at y 500. Both orders are tried: cancel first must keep the
  // progress, confirm first must empty it and end in the menu.
  struct Case {
    float firstY, secondY;
    const char* lands;
    bool reset;
  } cases[] = {{686, 500, "options", false}, {500, 686, "menu", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.lands);
    Shell shell;
    shell.writeProgress(40);
    openOptions(shell);
    const std::string m1 = shell.readFile("M1.json");
    shell.tap(320, 550);
    ASSERT_TRUE(shell.waitFor("resetgame"));
    for (float y : {c.firstY, c.secondY}) {
      shell.rt().queueTouch(TouchPhase::Began, 320, y);
      shell.rt().queueTouch(TouchPhase::Ended, 320, y);
    }
    shell.frames(1);
    // The files change in the very frame of the tap, before the fade to the next screen ends.
    EXPECT_EQ(shell.readFile("M1.json") != m1, c.reset);
    ASSERT_TRUE(shell.waitFor(c.lands));
    // Leaves time for a late second change of screen to show itself, had the other tap been taken
    // too.
    shell.frames(30);
    EXPECT_EQ(shell.scenes().currentName(), c.lands);
    EXPECT_EQ(shell.readFile("M1.json") != m1, c.reset);
  }
}

TEST(Options, OfTwoMenuButtonsTappedInOneFrameTheFirstAloneChangesTheScreen) {
  Shell shell;
  shell.startToMenu();
  for (float y : {740.f, 480.f, 610.f}) {  // options, play, line colour
    shell.rt().queueTouch(TouchPhase::Began, 320, y);
    shell.rt().queueTouch(TouchPhase::Ended, 320, y);
  }
  shell.frames(1);
  ASSERT_TRUE(shell.waitFor("options"));
  shell.frames(30);
  EXPECT_EQ(shell.scenes().currentName(), "options");
  // Loaded means that the scene is in memory without its view. Had the play tap acted as well, the
  // carousel would have been built; the single click likewise shows that one button answered.
  EXPECT_EQ(shell.scenes().state("mundos"), SceneState::Loaded) << "the carousel was never built";
  EXPECT_EQ(shell.clicks(), 1);
}

}  // namespace
}  // namespace shelltest
