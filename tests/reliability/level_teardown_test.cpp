// From one level to another through the menus, the way a player goes from World 1 level 7
// to level 4: out by the pause menu's level select or the win panel's levels button, the
// loading screen, the level grid, the loading screen again. After every frame of the way no
// body of a scene left behind is in the physics world: on the grid there is none; while the
// loading screen shows there are only those of the level it has built to go to; and that
// level shows with exactly those, once each.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RandomTouch.h"
#include "Solution.h"
#include "game/Navigation.h"
#include "game/SaveFiles.h"
#include "game/levels/LevelDefinition.h"
#include "game/menus/LevelGridScene.h"
#include "game/play/LevelScene.h"

namespace {

using engine::TouchPhase;
using nlohmann::json;

enum class WayOut { PauseMenuLevelSelect, WinPanelLevels };

class Walk {
 public:
  Walk() {
    // Levels 1 to 7 of World 1 passed, so that the grid opens level 4 (and 8).
    json a = json::array();
    for (int k = 1; k <= 25; ++k) a.push_back({{"PN", k <= 7 ? 1 : 0}, {"S", k <= 7 ? 3 : 0}, {"P", k <= 7 ? 25000 : 0}});
    std::ofstream(g.dir / "M1.json") << a.dump();
  }

  engine::Runtime& rt() { return *g.runtime; }
  engine::SceneManager& scenes() { return rt().scenes(); }

  /// One frame, then the check: nothing in the physics world but the bodies of the current
  /// scene and, on the loading screen, of the scene it built.
  void frame() {
    rt().frame();
    if (scenes().transitionRunning()) return;
    for (const std::string& s : randomtouch::strayBodies(rt()))
      ADD_FAILURE() << "frame " << rt().frameNumber() << " on " << scenes().currentName() << ": the body of " << s
                    << " is left in the physics world";
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  bool waitFor(const std::string& scene, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      frame();
      if (scenes().currentName() == scene && !scenes().transitionRunning()) return true;
    }
    return false;
  }
  void touch(TouchPhase p, float x, float y) {
    rt().queueTouch(p, x, y);
    frame();
  }
  void tap(const engine::DisplayObject& o) {
    const engine::Rect r = o.contentBounds();
    touch(TouchPhase::Began, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    touch(TouchPhase::Ended, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  game::LevelScene& level(const std::string& name) {
    auto* s = dynamic_cast<game::LevelScene*>(scenes().find(name));
    if (!s) throw std::runtime_error(name + " is not a level scene");
    return *s;
  }
  /// The level's bodies: terrain, stars, black hole, strokes and ball, as far as they have one.
  static size_t bodiesOf(engine::DisplayObject& o) {
    size_t n = o.body() ? 1 : 0;
    if (auto* grp = dynamic_cast<engine::Group*>(&o))
      for (auto& c : grp->children()) n += bodiesOf(*c);
    return n;
  }

  game::HeadlessGame g{/*render=*/false, /*keepTrace=*/true};
};

class LevelToLevel : public ::testing::TestWithParam<WayOut> {};

TEST_P(LevelToLevel, LeavesNoBodyOfTheLevelLeft) {
  Walk w;
  const std::string from = game::levelSceneName(1, 7), to = game::levelSceneName(1, 4);
  w.g.start(from);
  ASSERT_TRUE(w.waitFor(from));
  auto& l7 = w.level(from);
  ASSERT_GE(w.bodiesOf(l7.view()), 5u) << "terrain, three stars and the black hole";

  if (GetParam() == WayOut::PauseMenuLevelSelect) {
    // A stroke, a run stopped half way (a star may be taken), then the pause menu.
    w.touch(TouchPhase::Began, 200, 400);
    for (int k = 1; k <= 6; ++k) w.touch(TouchPhase::Moved, 200 + 30 * k, 400 + 10 * k);
    w.touch(TouchPhase::Ended, 380, 460);
    w.tap(*l7.playpause);
    w.frames(40);
    w.tap(*l7.playpause);
    w.frames(2);
    w.tap(*l7.menu);
    w.frames(2);
    ASSERT_EQ(l7.playState, game::PlayState::Paused);
    w.tap(*l7.pauseMenu->menulvlselect);
  } else {
    // The level won with its stored solution, then the win panel's levels button.
    const auto sol = levelrun::readSolution(levelrun::solutionPath(INKHOLE_SOURCE_DIR, 1, 7));
    for (auto& s : sol.strokes) {
      w.touch(TouchPhase::Began, s.front().x, s.front().y);
      for (size_t k = 1; k < s.size(); ++k) w.touch(TouchPhase::Moved, s[k].x, s[k].y);
      w.touch(TouchPhase::Ended, s.back().x, s.back().y);
    }
    w.tap(*l7.playpause);
    for (int i = 0; i < 900 && l7.playState != game::PlayState::Captured; ++i) w.frame();
    ASSERT_EQ(l7.playState, game::PlayState::Captured) << "the stored solution of level 7 did not win";
    w.frames(30 * 12);  // the swallow and the panel's counting
    ASSERT_GT(l7.winPanel->winLvls->alpha, 0.f);
    w.tap(*l7.winPanel->winLvls);
  }

  ASSERT_TRUE(w.waitFor("loadscene"));
  ASSERT_TRUE(w.waitFor("mundo1"));
  EXPECT_EQ(w.rt().physics().bodyCount(), 0u) << "bodies left on the level grid";
  auto* grid = dynamic_cast<game::LevelGridScene*>(w.scenes().find("mundo1"));
  ASSERT_NE(grid, nullptr);
  const auto c = game::LevelGridScene::tileCentre(4);
  w.touch(TouchPhase::Began, c.x, c.y);
  w.touch(TouchPhase::Ended, c.x, c.y);
  ASSERT_TRUE(w.waitFor("loadscene"));
  w.frames(5);
  ASSERT_EQ(w.scenes().state(to), engine::SceneState::Built) << "the loading screen builds the level it goes to";
  const size_t built = w.bodiesOf(w.level(to).view());
  EXPECT_GE(built, 5u);
  EXPECT_EQ(w.rt().physics().bodyCount(), built) << "bodies other than the built level's on the loading screen";
  ASSERT_TRUE(w.waitFor(to));
  EXPECT_EQ(w.rt().physics().bodyCount(), built) << "level 4 shows with bodies it did not build";
  EXPECT_EQ(w.bodiesOf(w.level(to).view()), built);
}

INSTANTIATE_TEST_SUITE_P(World1Level7ToLevel4, LevelToLevel,
                         ::testing::Values(WayOut::PauseMenuLevelSelect, WayOut::WinPanelLevels),
                         [](const auto& info) {
                           return info.param == WayOut::PauseMenuLevelSelect ? std::string("ByPauseMenu")
                                                                              : std::string("ByWinPanel");
                         });

}  // namespace
