// The flow of screens: the splash's wait, the menu taking over, the loading screen's
// silence, purge and wait, and the music flags across the menus.
#include "ShellHarness.h"
#include "game/Music.h"
#include "game/Navigation.h"
#include "game/SocialPage.h"
#include "game/menus/LevelGridScene.h"
#include "game/menus/LineColorScene.h"
#include "game/menus/LoadScene.h"
#include "game/menus/WorldCarouselScene.h"

namespace shelltest {
namespace {

using engine::SceneState;

// Time of the first matching handler call, or -1 if there was none, which no real call can have.
// An empty phase matches any phase.
double firstMs(Shell& shell, const std::string& scene, const std::string& handler,
               const std::string& phase = "") {
  auto c = shell.callsOf(scene, handler, phase);
  return c.empty() ? -1 : c.front().ms;
}

// The waits before the check add up to 2700 ms and a few frames, so the splash must still be up
// after both taps. The wait is measured from the splash's create call to the menu's "will", the
// start of the fade.
TEST(Flow, TheSplashWaitsThreeSecondsWhateverTheTouchesThenFadesToTheMenu) {
  Shell shell;
  shell.start();
  shell.frames(1);
  double built = firstMs(shell, "splash", "create");
  ASSERT_GE(built, 0);
  shell.waitMs(1500);
  shell.tap(320, 480);
  shell.tap(100, 100);
  shell.waitMs(1200);
  EXPECT_EQ(shell.scenes().currentName(), "splash") << "a touch must not shorten the splash";
  // Returns only when the transition has ended, so both show phases of the menu are on record by
  // then.
  ASSERT_TRUE(shell.waitFor("menu"));
  double menuWill = firstMs(shell, "menu", "show", "will");
  double menuDid = firstMs(shell, "menu", "show", "did");
  EXPECT_GE(menuWill - built, 3000 - 1e-6);
  // Changes happen on whole frames, so the start may come up to two frames late, but never early;
  // the 1e-6 above only absorbs rounding.
  EXPECT_LT(menuWill - built, 3000 + 2 * engine::kFrameMs);
  EXPECT_NEAR(menuDid - menuWill, 400, 2 * engine::kFrameMs);
  // The menu, once shown, removes the splash for good.
  EXPECT_EQ(shell.scenes().state("splash"), SceneState::NotLoaded);
  EXPECT_EQ(shell.callsOf("splash", "destroy").size(), 1u);
  // Removing the splash before "did" would take it away while it is still fading out.
  EXPECT_GE(firstMs(shell, "splash", "destroy"), menuDid);
}

TEST(Flow, MenuMusicStartsOnceAndPlaysOnAcrossTheCarouselAndTheGrids) {
  Shell shell;
  shell.startToMenu();
  EXPECT_EQ(shell.menuMusicPlays(), 1);
  EXPECT_EQ(game::menuMusic().playing, 1);
  EXPECT_NE(game::menuMusic().channel, engine::kNoChannel);
  double menuWill = firstMs(shell, "menu", "show", "will");
  double menuDid = firstMs(shell, "menu", "show", "did");
  // Has to come before the look at the front entry, because front() on an empty log is undefined.
  ASSERT_FALSE(shell.rt().audio().log().empty());
  (void)menuWill;
  (void)menuDid;
  EXPECT_EQ(shell.rt().audio().log().front().loops, -1);

  shell.tap(320, 480);  // play
  ASSERT_TRUE(shell.waitFor("mundos"));
  shell.tap(320, 440);  // World 1's picture
  ASSERT_TRUE(shell.waitFor("mundo1"));
  shell.tap(90, 880);  // back
  ASSERT_TRUE(shell.waitFor("mundos"));
  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("menu"));
  shell.tap(320, 740);  // options
  ASSERT_TRUE(shell.waitFor("options"));
  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("menu"));
  EXPECT_EQ(shell.menuMusicPlays(), 1);
  // One play alone would not show that the music went on: a stop without a new start would also
  // leave the count at 1.
  EXPECT_EQ(shell.audioCount("stop") + shell.audioCount("stopAll"), 0);
}

TEST(Flow, MusicOffStartsNothingAndSoundOffMakesNoClick) {
  Shell shell;
  // Sound and music are both off, and written before start-up so that the first menu already
  // follows them.
  shell.writeOptions(0, 0, 1);
  shell.startToMenu();
  shell.tap(320, 480);
  ASSERT_TRUE(shell.waitFor("mundos"));
  shell.tap(320, 440);
  ASSERT_TRUE(shell.waitFor("mundo1"));
  EXPECT_EQ(shell.menuMusicPlays(), 0);
  EXPECT_EQ(shell.clicks(), 0);
  EXPECT_EQ(game::menuMusic().playing, 0);
}

// The order matters throughout: audio is silenced and the menus removed first, then the next scene
// is built hidden, and only after the wait is it shown.
TEST(Flow, TheLoadingScreenSilencesEverythingPurgesTheMenusAndWaitsAfterItsFadeIn) {
  Shell shell;
  shell.startToMenu();
  shell.tap(320, 480);
  ASSERT_TRUE(shell.waitFor("mundos"));
  shell.tap(320, 440);
  ASSERT_TRUE(shell.waitFor("mundo1"));
  // What a level does on its way back: the grid's name, then the loading screen.
  game::nextScene = "mundo1";
  // Raised by hand although no such track plays, to show that the flags of the worlds' music are
  // cleared along with the menu's.
  game::worldMusic(2).playing = 1;
  // From here on the counts cover only the loading screen and what follows it, so the single menu
  // start checked at the end is a new one.
  shell.rt().audio().clearLog();
  shell.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  ASSERT_TRUE(shell.waitFor("loadscene"));
  // Time when the fade-in ended; the 2500 ms are counted from here and not from the start of the
  // fade.
  double shown = shell.callsOf("loadscene", "show", "did").back().ms;

  EXPECT_EQ(shell.audioCount("stopAll"), 1);
  for (const char* track : {"sound/menus.mp3", "sound/mundo1.mp3", "sound/mundo2.mp3",
                            "sound/mundo3.mp3", "sound/mundo4.mp3"})
    EXPECT_EQ(shell.audioCount("rewind", track), 1) << track;
  EXPECT_EQ(game::menuMusic().playing + game::worldMusic(2).playing, 0);
  // mundo1 is left out because it is the next scene and already exists again at this point.
  for (const char* s : {"mundos", "mundo2", "mundo3", "mundo4", "menu", "options", "splash"})
    EXPECT_EQ(shell.scenes().state(s), SceneState::NotLoaded) << s;
  // The grid was removed too, then built anew from the files, hidden.
  EXPECT_EQ(shell.scenes().state("mundo1"), SceneState::Built);
  EXPECT_EQ(shell.callsOf("mundo1", "destroy").size(), 1u);

  ASSERT_TRUE(shell.waitFor("mundo1"));
  double will = shell.callsOf("mundo1", "show", "will").back().ms;
  double did = shell.callsOf("mundo1", "show", "did").back().ms;
  EXPECT_GE(will - shown, 2500 - 1e-6);
  EXPECT_LT(will - shown, 2500 + 2 * engine::kFrameMs);
  // Without a transition both phases fall into the same frame, so the times are exactly equal.
  EXPECT_EQ(did, will) << "the loading screen hands over without a transition";
  // The grid starts the menu music again, from its beginning.
  EXPECT_EQ(shell.menuMusicPlays(), 1);
  EXPECT_EQ(game::menuMusic().playing, 1);
}

TEST(Flow, ATileEntersItsLevelThroughTheLoadingScreen) {
  Shell shell;
  shell.startAt("mundo1");
  shell.tap(96, 195);
  // The tile only leaves the level's name behind; the loading screen reads it from there to know
  // what to build.
  EXPECT_EQ(game::nextScene, "mundo1.lvls.lvl1");
  EXPECT_EQ(shell.clicks(), 1);
  ASSERT_TRUE(shell.waitFor("loadscene"));
}

TEST(Flow, ALevelNameNothingCanBuildLeavesTheGameOnTheLoadingScreenWithAnError) {
  Shell shell;
  shell.startAt("menu");
  game::nextScene = "mundo1.lvls.lvl99";
  shell.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  ASSERT_TRUE(shell.waitFor("loadscene"));
  // Well beyond the 2500 ms after which a scene that could be built would have been shown.
  shell.waitMs(4000);
  EXPECT_EQ(shell.scenes().currentName(), "loadscene");
  EXPECT_GE(shell.problemsMentioning("mundo1.lvls.lvl99"), 1);
  EXPECT_FALSE(shell.scene<game::LoadScene>("loadscene")->nextBuilt);
}

TEST(Flow, TheLoadingScreenAndTheMenusTurnTheirStarsOnlyWhileShown) {
  Shell shell;
  shell.startAt("menu");
  // A name that cannot be built keeps the loading screen up, so its turning can be measured
  // without a change of scene coming in between.
  game::nextScene = "mundo1.lvls.lvl99";
  shell.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  ASSERT_TRUE(shell.waitFor("loadscene"));
  auto* ls = shell.scene<game::LoadScene>("loadscene");
  float stars = ls->starField->rotation, hole = ls->blackholespin->rotation;
  shell.frames(10);
  // Ten frames at 0.3 degrees each for the stars and at 3 for the hole. The tolerance is for float
  // rounding over the ten additions.
  EXPECT_NEAR(ls->starField->rotation - stars, 3.0f, 1e-3);
  EXPECT_NEAR(ls->blackholespin->rotation - hole, 30.0f, 1e-3);

  // A built but hidden grid does not turn.
  shell.scenes().buildScene("mundo2");
  auto* grid = shell.scene<game::LevelGridScene>("mundo2");
  shell.frames(10);
  EXPECT_EQ(grid->starField->rotation, 0.0f);
}

TEST(Flow, TheTraceShowsPhasesSoundsWritesAndMusicFlags) {
  Shell shell;
  shell.startToMenu();
  shell.tap(320, 740);
  ASSERT_TRUE(shell.waitFor("options"));
  // This one tap has to leave two traces: the write of options.json and the stop of the music.
  shell.tap(435, 386);  // music off
  // True if at least one trace line has this event and this value under the key. Lines differ in
  // their keys, so contains() has to come before the lookup.
  auto has = [&](const std::string& event, const std::string& key, const std::string& value) {
    for (auto& l : shell.rt().trace().lines())
      if (l.value("event", "") == event && l.contains(key) && l[key] == value) return true;
    return false;
  };
  EXPECT_TRUE(has("scene", "scene", "splash"));
  EXPECT_TRUE(has("scene", "scene", "menu"));
  EXPECT_TRUE(has("audio", "path", "sound/menus.mp3"));
  EXPECT_TRUE(has("write", "file", "options.json"));
  EXPECT_TRUE(has("music", "flag", "menusoudplaying"));
  EXPECT_TRUE(has("music", "action", "stop"));
}


TEST(Flow, TheSocialButtonOpensTheSettingsAddressAndStaysOnTheMenu) {
  // The first case expects the built-in address, the second the one handed over in the start
  // options.
  struct Case {
    std::string given, opened;
  } cases[] = {{"", game::kSocialPageUrl}, {"https://example.org/inkhole", "https://example.org/inkhole"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.opened);
    Shell shell;
    game::StartOptions o;
    o.socialUrl = c.given;
    shell.start(o);
    ASSERT_TRUE(shell.waitFor("menu"));
    shell.tap(320, 900);
    shell.frames(5);
    // Comparing the whole list also proves that the tap opened just one address.
    EXPECT_EQ(shell.rt().system().openedURLs, std::vector<std::string>{c.opened});
    EXPECT_EQ(shell.clicks(), 0);
    EXPECT_EQ(shell.scenes().currentName(), "menu");
    // A press that leaves the button's box opens nothing.
    shell.drag(320, 900, 320, 947, 1);
    EXPECT_EQ(shell.rt().system().openedURLs.size(), 1u);
  }
}

TEST(Flow, AMenuScreenStopsTurningItsStarsOnceItHides) {
  Shell shell;
  shell.startToMenu();
  auto* menu = shell.scenes().find("menu");
  auto* stars = findByName(menu->view(), "bgstars");
  // findByName gives null when no object has that name, so this guards the reads below.
  ASSERT_NE(stars, nullptr);
  float before = stars->rotation;
  shell.frames(10);
  EXPECT_NEAR(stars->rotation - before, 3.0f, 1e-3);
  shell.tap(320, 740);
  ASSERT_TRUE(shell.waitFor("options"));
  float hidden = stars->rotation;
  shell.frames(10);
  // Compared exactly, because a hidden menu must not add even a single step. The menu is still
  // loaded behind the options, so the pointer is valid.
  EXPECT_EQ(stars->rotation, hidden);
}


TEST(Flow, AfterASaveTheGridTheCarouselAndTheChooserShowTheNewSums) {
  Shell shell;
  shell.startToMenu();
  shell.tap(320, 610);
  ASSERT_TRUE(shell.waitFor("linecolor"));
  // Opening the chooser now puts a scene with the old sum of 0 into memory; without it the check
  // after the save would prove nothing.
  EXPECT_EQ(shell.scene<game::LineColorScene>("linecolor")->totalStars, 0);
  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("menu"));
  shell.tap(320, 480);
  ASSERT_TRUE(shell.waitFor("mundos"));
  shell.tap(320, 440);
  ASSERT_TRUE(shell.waitFor("mundo1"));

  // What a level does: it saves its world file and returns through the loading screen.
  shell.writeFile("M1.json", Shell::worldWithStars(36).dump());
  game::nextScene = "mundo1";
  shell.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  ASSERT_TRUE(shell.waitFor("loadscene"));
  // Only a removed chooser is built again from the files; one that was kept would go on showing 0.
  EXPECT_EQ(shell.scenes().state("linecolor"), engine::SceneState::NotLoaded);
  ASSERT_TRUE(shell.waitFor("mundo1"));
  EXPECT_EQ(shell.scene<game::LevelGridScene>("mundo1")->header.white->text(), "36/75");

  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("mundos"));
  // Fetched anew, as the loading screen destroyed the earlier carousel and a pointer to it would
  // dangle.
  auto* carousel = shell.scene<game::WorldCarouselScene>("mundos");
  EXPECT_EQ(carousel->header.white->text(), "36");
  EXPECT_TRUE(carousel->mundoImg[2]->hasTouchHandler());
  shell.tap(90, 880);
  ASSERT_TRUE(shell.waitFor("menu"));
  shell.tap(320, 610);
  ASSERT_TRUE(shell.waitFor("linecolor"));
  auto* chooser = shell.scene<game::LineColorScene>("linecolor");
  EXPECT_EQ(chooser->totalStars, 36);
  // 36 stars lie between the thresholds of colours 3 and 4, so one is open and the next still
  // locked.
  EXPECT_TRUE(chooser->swatches[3]->hasTouchHandler());
  EXPECT_FALSE(chooser->swatches[4]->hasTouchHandler());
}

}  // namespace
}  // namespace shelltest
