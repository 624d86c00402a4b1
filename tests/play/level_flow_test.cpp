// The win panel with scoring and saving, Replay, Next and Levels, the pause menu, the
// tutorial, and a whole level won by a scripted stroke set.
#include "LevelHarness.h"
#include "game/Navigation.h"
#include "game/play/Score.h"

using namespace playtest;

namespace {

void intoLevel1(Level& l) {
  l.startAt(1, 1);
  l.closeTutorial();
}

// Level 1 won with `stars` stars in `seconds` seconds (the stars not wanted moved away).
void winWith(Level& l, int stars, int seconds) {
  auto& s = l.scene();
  for (int k = stars; k < 3; ++k) s.star[k]->x = 600, s.star[k]->y = 120;
  l.winLevel1(seconds);
}

}  // namespace

TEST(Scoring, PointsForStarsAndSeconds) {
  const struct {
    int stars, seconds, points;
  } cases[] = {{0, 1, 13900}, {3, 1, 28900}, {2, 12, 22800}, {1, 39, 15100},
               {1, 40, 15000}, {1, 41, 15000}, {0, 500, 10000}};
  for (auto& c : cases) EXPECT_EQ(game::pointsOf(c.stars, c.seconds), c.points);
  const struct {
    int seconds;
    const char* text;
  } times[] = {{1, "00:01"}, {5, "00:05"}, {75, "01:15"}, {3599, "59:59"}, {3600, "00:00"}};
  for (auto& t : times) EXPECT_EQ(game::timeText(t.seconds), t.text);
}

TEST(WinPanel, TwoStarsInTwelveSecondsCountUpTo22800) {
  Level l;
  intoLevel1(l);
  winWith(l, 2, 12);
  auto& s = l.scene();
  std::vector<std::string> points, times;
  // The count's steps come several to a frame: look every millisecond of game time.
  l.rt().timers().every(1, 0, [&] {
    if (s.winPanel->winPontosTxt->alpha == 1 && (points.empty() || points.back() != s.winPanel->winPontosTxt->text()))
      points.push_back(s.winPanel->winPontosTxt->text());
    if (s.winPanel->winTempoTxt->alpha == 1 && (times.empty() || times.back() != s.winPanel->winTempoTxt->text()))
      times.push_back(s.winPanel->winTempoTxt->text());
    EXPECT_EQ(s.winPanel->winPontosTxt->text(), s.winPanel->winPontosTxtb->text());
    EXPECT_EQ(s.winPanel->winTempoTxt->text(), s.winPanel->winTempoTxtb->text());
  });
  l.frames(30 * 8);
  ASSERT_GE(points.size(), 52u);
  EXPECT_EQ(points[1], "500");
  EXPECT_EQ(points[40], "20000");
  EXPECT_EQ(points[41], "20233");
  EXPECT_EQ(points[42], "20467");
  EXPECT_EQ(points.back(), "22800");
  EXPECT_EQ(times.back(), "00:12");
  EXPECT_EQ(s.winPanel->winStars[0]->alpha, 1);
  EXPECT_EQ(s.winPanel->winStars[1]->alpha, 1);
  EXPECT_EQ(s.winPanel->winStars[2]->alpha, 0);
  EXPECT_EQ(s.winPanel->winBscore->alpha, 0) << "a first completion shows no badge";
  EXPECT_EQ(s.topGrp->alpha, 0);
  EXPECT_EQ(s.lineGrp->alpha, 0);
  EXPECT_EQ(l.audioPlays("sound/pop.wav"), 3);
  EXPECT_EQ(l.audioPlays("sound/blackhole.wav"), 1);
  const auto win = l.traceOf("win");
  ASSERT_EQ(win.size(), 1u);
  EXPECT_EQ(win[0]["points"], 22800);
  EXPECT_EQ(win[0]["stars"], 2);
  EXPECT_EQ(win[0]["seconds"], 12);
  EXPECT_EQ(win[0]["saved"], true);
}

TEST(WinPanel, ThePointsCountEndsWithinAQuarterOfASecond) {
  // 500 points a step, one step every 5 ms: 20 steps (no star, 100 ms) to 50 (three stars,
  // 250 ms). Seen frame by frame it ends in the first frame at or after its last step.
  for (int stars : {0, 2, 3}) {
    Level l;
    intoLevel1(l);
    winWith(l, stars, 12);
    auto& s = l.scene();
    const std::string base = std::to_string(10000 + 5000 * stars);
    int shown = -1, ended = -1;
    for (int f = 0; f < 30 * 8 && ended < 0; ++f) {
      l.frames(1);
      if (shown < 0 && s.winPanel->winPontosTxt->alpha == 1) shown = f;
      if (shown >= 0 && s.winPanel->winPontosTxt->text() == base) ended = f;
    }
    ASSERT_GE(shown, 0) << stars << " stars: the count never started";
    ASSERT_GE(ended, 0) << stars << " stars: the count never reached " << base;
    const double ms = (ended - shown) * engine::kFrameMs;
    const double steps = (10000 + 5000 * stars) / 500.0;
    EXPECT_GE(ms, 5 * steps - 1e-6) << stars << " stars";
    EXPECT_LT(ms, 5 * steps + engine::kFrameMs) << stars << " stars";
    EXPECT_LT(ms, 250 + engine::kFrameMs) << stars << " stars";
  }
}

TEST(WinPanel, FortySecondsOrMoreGiveNoBonus) {
  for (int seconds : {40, 90}) {
    Level l;
    intoLevel1(l);
    winWith(l, 0, seconds);
    l.waitForPanelEnd();
    l.waitMs(seconds * 50);
    EXPECT_EQ(l.scene().totalPoints, 10000);
    EXPECT_EQ(l.scene().winPanel->winPontosTxt->text(), "10000");
    EXPECT_EQ(l.scene().winPanel->winTempoTxt->text(), game::timeText(seconds));
  }
}

TEST(SaveRule, OnlyStrictlyMorePointsAreSaved) {
  // Level 1 won with 3 stars in 12 s: 27800 points.
  const struct {
    int storedPoints;
    bool saved, badge;
  } cases[] = {{0, true, false}, {20000, true, true}, {27800, false, false}, {28000, false, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.storedPoints);
    Level l;
    l.writeWorld1Record(1, c.storedPoints ? 1 : 0, c.storedPoints ? 2 : 0, c.storedPoints);
    const std::string before = l.readFile("M1.json");
    intoLevel1(l);
    l.winLevel1(12);
    l.waitForPanelEnd();
    const json file = json::parse(l.readFile("M1.json"));
    ASSERT_TRUE(file.is_array());
    ASSERT_EQ(file.size(), 25u);
    if (c.saved) {
      EXPECT_EQ(file[0], (json{{"PN", 1}, {"S", 3}, {"P", 27800}}));
      for (int k = 1; k < 25; ++k) EXPECT_EQ(file[k], (json{{"PN", 0}, {"S", 0}, {"P", 0}}));
      EXPECT_EQ(l.traceOf("save").size(), 1u);
    } else {
      EXPECT_EQ(l.readFile("M1.json"), before);
      EXPECT_TRUE(l.traceOf("save").empty());
    }
    EXPECT_EQ(l.scene().winPanel->winBscore->alpha, c.badge ? 1 : 0);
  }
}

TEST(SaveRule, ASecondWinIsComparedWithTheFirstAndABadFileIsMended) {
  Level l;
  l.writeFile("M1.json", "[{\"PN\": 1, \"S\": tr");  // cut short
  intoLevel1(l);
  l.winLevel1(30);  // 25000 + 1000
  l.waitForPanelEnd();
  json file = json::parse(l.readFile("M1.json"));
  ASSERT_EQ(file.size(), 25u);
  EXPECT_EQ(file[0]["P"], 26000);
  // Replay, win again faster: a new best over the first win of this visit.
  l.tap(*l.scene().winPanel->winRestart);
  ASSERT_EQ(l.state(), PlayState::Drawing);
  l.winLevel1(5);
  l.waitForPanelEnd();
  file = json::parse(l.readFile("M1.json"));
  EXPECT_EQ(file[0]["P"], 28500);
  EXPECT_EQ(l.scene().winPanel->winBscore->alpha, 1);
  // And slower again: equal or lower points write nothing.
  l.tap(*l.scene().winPanel->winRestart);
  l.winLevel1(5);
  l.waitForPanelEnd();
  EXPECT_EQ(l.traceOf("save").size(), 2u);
}

TEST(SaveRule, AWinWhoseSaveFailsIsNotReportedAsSavedAndTheNextWinTriesAgain) {
  Level l;
  intoLevel1(l);
  const std::string before = l.readFile("M1.json");
  l.rt().storage().beforeStep = [](engine::Storage::WriteStep step, const std::string&) {
    return step != engine::Storage::WriteStep::Write;  // the disk is full
  };
  l.winLevel1(12);
  l.waitForPanelEnd();
  EXPECT_EQ(l.readFile("M1.json"), before);
  EXPECT_TRUE(l.traceOf("save").empty());
  ASSERT_EQ(l.traceOf("win").size(), 1u);
  EXPECT_EQ(l.traceOf("win")[0]["saved"], false);
  EXPECT_EQ(l.problemsMentioning("could not write \"M1.json\""), 1);

  // With room again, the same win is worth saving: the file never held it.
  l.rt().storage().beforeStep = nullptr;
  l.tap(*l.scene().winPanel->winRestart);
  l.winLevel1(12);
  l.waitForPanelEnd();
  EXPECT_EQ(l.traceOf("save").size(), 1u);
  EXPECT_EQ(l.traceOf("win")[1]["saved"], true);
  EXPECT_EQ(json::parse(l.readFile("M1.json"))[0], (json{{"PN", 1}, {"S", 3}, {"P", 27800}}));
}

TEST(WinPanel, ReplayInEachPhaseStopsTheRestOfTheChain) {
  using Phase = std::function<bool(LevelScene&)>;
  const struct {
    const char* name;
    Phase reached;
  } phases[] = {
      {"buttons pop in", [](LevelScene& s) { return s.winPanel->winRestart->alpha > 0.2f && s.winPanel->winLvls->alpha < 0.5f; }},
      {"stars revealed", [](LevelScene& s) { return s.winPanel->winStars[0]->alpha > 0.1f && s.winPanel->winPontosTxt->alpha == 0; }},
      {"points count", [](LevelScene& s) { return s.winPanel->winPontosTxt->alpha == 1 && s.winPanel->winTempoTxt->alpha == 0; }},
      {"time count", [](LevelScene& s) { return s.winPanel->winTempoTxt->alpha == 1 && s.winPanel->winTempoTxt->text() == "00:03"; }},
  };
  for (auto& p : phases) {
    SCOPED_TRACE(p.name);
    Level l;
    l.writeWorld1Record(1, 1, 1, 15000);  // so that the badge would come at the end
    intoLevel1(l);
    l.winLevel1(20);
    auto& s = l.scene();
    bool reached = false;
    for (int f = 0; f < 30 * 6 && !(reached = p.reached(s)); ++f) l.frames(1);
    ASSERT_TRUE(reached);
    const int pops = l.audioPlays("sound/pop.wav");
    l.tap(*s.winPanel->winRestart);
    EXPECT_EQ(l.state(), PlayState::Drawing);
    EXPECT_TRUE(s.strokes.empty());
    EXPECT_EQ(s.winPanel->winGrp->alpha, 0);
    EXPECT_EQ(s.topGrp->alpha, 1);
    EXPECT_EQ(s.ball->x, 80);
    EXPECT_EQ(s.ball->alpha, 1);
    EXPECT_EQ(s.starsCollected, 0);
    EXPECT_EQ(s.elapsedSeconds, 0);
    EXPECT_EQ(s.playpause->frame(), 1);
    EXPECT_EQ(l.scene().tutorial->HtpGrp->alpha, 0) << "Replay brings no tutorial back";
    const std::string points = s.winPanel->winPontosTxt->text(), time = s.winPanel->winTempoTxt->text();
    l.waitMs(4000);
    EXPECT_EQ(s.winPanel->winPontosTxt->text(), points);
    EXPECT_EQ(s.winPanel->winTempoTxt->text(), time);
    EXPECT_EQ(s.winPanel->winBscore->alpha, 0);
    EXPECT_LE(l.audioPlays("sound/pop.wav"), 3);
    EXPECT_GE(l.audioPlays("sound/pop.wav"), pops);
  }
}

TEST(WinPanel, NextGoesToTheNextLevelAndLeavesNothingOfTheOldOneBehind) {
  Level l;
  intoLevel1(l);
  const std::string nextTerrain = "mundo1/objects/lvl2.png";
  EXPECT_EQ(engine::pictureUsers(nextTerrain), 0);
  l.winLevel1(12);
  l.waitForPanelEnd();
  // From the win on the next level's terrain picture is in use, so the renderer loads it
  // while the panel plays and the cross-fade finds it ready.
  EXPECT_EQ(engine::pictureUsers(nextTerrain), 1);
  l.tap(*l.scene().winPanel->winNext);
  ASSERT_TRUE(l.waitFor("mundo1.lvls.lvl2"));
  EXPECT_EQ(l.scenes().state("mundo1.lvls.lvl1"), engine::SceneState::NotLoaded);
  EXPECT_EQ(engine::pictureUsers(nextTerrain), 1) << "the old level let it go; the new one shows it";
  auto& s = l.scene();
  EXPECT_EQ(s.level.levelNumber, 2);
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_EQ(s.tutorial, nullptr);
  // Terrain, three stars and the hole: the old level's bodies are gone.
  EXPECT_EQ(l.rt().physics().bodyCount(), 5u);
  // The new level read the save that the old one made, and the music played on.
  EXPECT_EQ(s.savedRecords[0].P, 27800);
  EXPECT_EQ(l.audioPlays("sound/mundo1.mp3"), 1);
  // Its ball runs as in any first run.
  l.pressPlay();
  l.frames(30);
  EXPECT_GT(s.ball->y, 190);
  EXPECT_EQ(l.state(), PlayState::Rolling);
}

TEST(WinPanel, LevelsAndLevelSelectGoThroughTheLoadingScreen) {
  {
    Level l;
    intoLevel1(l);
    l.winLevel1(12);
    l.waitForPanelEnd();
    l.tap(*l.scene().winPanel->winLvls);
    EXPECT_EQ(game::nextScene, "mundo1");
    EXPECT_TRUE(l.waitFor("loadscene"));
  }
  {
    Level l;
    l.startAt(1, 2);
    l.pressPause();
    l.tap(*l.scene().pauseMenu->menulvlselect);
    EXPECT_EQ(game::nextScene, "mundo1");
    EXPECT_TRUE(l.waitFor("loadscene"));
  }
}

TEST(PauseMenu, OpensHidesAndComesBack) {
  Level l;
  l.startAt(1, 2);
  auto& s = l.scene();
  EXPECT_EQ(s.pauseMenu->menulevelTxt.white->text(), "Level : 1 - 2");
  EXPECT_NEAR(s.pauseMenu->menulevelTxt.dark1->fill.r, 53 / 255.f, 1e-6);
  l.drawStroke({{100, 500}, {300, 600}});
  l.pressPause();
  EXPECT_EQ(l.state(), PlayState::Paused);
  EXPECT_EQ(s.topGrp->alpha, 0);
  EXPECT_EQ(s.lineGrp->alpha, 0);
  EXPECT_EQ(s.pauseMenu->menuGrp->alpha, 1);
  // A pressed menu button that slides off does nothing.
  l.pressSlideOffAndBack(*s.pauseMenu->menucontinue);
  EXPECT_EQ(l.state(), PlayState::Paused);
  EXPECT_EQ(s.pauseMenu->menucontinue->frame(), 1);
  l.tap(*s.pauseMenu->menucontinue);
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_EQ(s.strokes.size(), 1u);
  EXPECT_EQ(s.topGrp->alpha, 1);
  EXPECT_EQ(s.lineGrp->alpha, 1);
  EXPECT_EQ(s.pauseMenu->menuGrp->alpha, 0);
  // A press on the pause button that slides off opens nothing.
  l.pressSlideOffAndBack(*s.menu);
  EXPECT_EQ(l.state(), PlayState::Drawing);
}

TEST(Tutorial, ShowsOnEveryEntryIntoLevel1AndNotAfterReplay) {
  Level l;
  game::startGame({});
  l.enterThroughLoading(1, 1);
  auto& s = l.scene();
  EXPECT_EQ(l.state(), PlayState::Tutorial);
  EXPECT_EQ(s.tutorial->HtpGrp->alpha, 1);
  EXPECT_EQ(s.tutorial->htpnext->frame(), 1);
  EXPECT_EQ(s.tutorial->pages[0]->alpha, 1);
  EXPECT_EQ(s.tutorial->pages[1]->alpha, 0);
  // A slide off keeps the page.
  l.pressSlideOffAndBack(*s.tutorial->htpnext);
  EXPECT_EQ(s.tutorial->htpnext->frame(), 1);
  EXPECT_EQ(s.tutorial->tutorialPage, 1);
  l.tap(*s.tutorial->htpnext);
  EXPECT_EQ(s.tutorial->tutorialPage, 2);
  EXPECT_EQ(s.tutorial->htpnext->frame(), 3);
  EXPECT_EQ(s.tutorial->pages[1]->alpha, 1);
  EXPECT_EQ(l.state(), PlayState::Tutorial);
  l.tap(*s.tutorial->htpnext);
  EXPECT_EQ(l.state(), PlayState::Drawing);
  EXPECT_EQ(s.tutorial->HtpGrp->alpha, 0);
  // Restart keeps it closed; entering again shows it from page 1.
  l.pressPause();
  l.tap(*s.pauseMenu->menurestart);
  EXPECT_EQ(s.tutorial->HtpGrp->alpha, 0);
  l.enterThroughLoading(1, 1);
  EXPECT_EQ(l.state(), PlayState::Tutorial);
  EXPECT_EQ(l.scene().tutorial->HtpGrp->alpha, 1);
  EXPECT_EQ(l.scene().tutorial->tutorialPage, 1);
  l.enterThroughLoading(1, 2);
  EXPECT_EQ(l.scene().tutorial, nullptr);
  EXPECT_EQ(l.state(), PlayState::Drawing);
}

TEST(WholeLevel, Level1IsWonWithAllStarsAndTheTraceTellsTheStory) {
  Level l;
  intoLevel1(l);
  l.winLevel1(20);
  l.waitForPanelEnd();
  EXPECT_EQ(l.scene().starsCollected, 3);
  std::vector<std::string> states;
  for (auto& t : l.traceOf("playState")) states.push_back(t["to"]);
  EXPECT_EQ(states, (std::vector<std::string>{"Drawing", "Rolling", "Captured"}));
  EXPECT_EQ(l.traceOf("starPickup").size(), 3u);
  const auto win = l.traceOf("win");
  ASSERT_EQ(win.size(), 1u);
  EXPECT_EQ(win[0]["points"], 27000);
  EXPECT_EQ(json::parse(l.readFile("M1.json"))[0], (json{{"PN", 1}, {"S", 3}, {"P", 27000}}));
}

TEST(Lifecycle, PendingStepsNeverTouchARemovedLevel) {
  // Removed while a star's body removal and the capture's swallow are pending.
  Level l;
  intoLevel1(l);
  for (const Stroke& st : level1Solution()) l.drawStroke(st);
  l.pressPlay();
  auto& s = l.scene();
  for (int f = 0; f < 900 && s.starsCollected == 0; ++f) l.frames(1);
  ASSERT_EQ(s.starsCollected, 1);
  game::nextScene = "mundo1";
  l.scenes().gotoScene("loadscene");
  l.frames(1);
  l.scenes().removeScene("mundo1.lvls.lvl1");
  l.frames(60);  // nothing crashes and nothing of the level remains
  EXPECT_EQ(l.scenes().state("mundo1.lvls.lvl1"), engine::SceneState::NotLoaded);
}
