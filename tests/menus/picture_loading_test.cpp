// The pictures of the game's screens in memory: a level's are ready before its first frame,
// those of a level left behind are let go, the star field of every menu stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellHarness.h"
#include "game/Navigation.h"
#include "game/levels/LevelDefinition.h"

using shelltest::Shell;

namespace {

/// Every picture a tree shows.
void picturesOf(const engine::Group& g, std::vector<std::string>& out) {
  for (const auto& c : g.children()) {
    if (auto* sub = dynamic_cast<const engine::Group*>(c.get())) picturesOf(*sub, out);
    else if (auto* img = dynamic_cast<const engine::Image*>(c.get())) out.push_back(img->path());
    else if (auto* sprite = dynamic_cast<const engine::Sprite*>(c.get())) out.push_back(sprite->path());
  }
}

/// Through the loading screen to `level`, every frame drawn as in a window (the loader
/// given the time a window's frame gives it), until the frame in which the level is first
/// current, before it is drawn.
bool toFirstFrameOf(Shell& shell, const std::string& level, bool drawn = true) {
  auto& rt = shell.rt();
  game::nextScene = level;
  shell.scenes().gotoScene("loadscene", {engine::Effect::Fade, 100});
  for (int k = 0; k < 200; ++k) {
    rt.frame();
    if (shell.scenes().currentName() == level) return true;
    if (!drawn) continue;
    rt.renderer()->finishDecoding();
    rt.renderer()->render(rt.stage());
  }
  return false;
}

}  // namespace

TEST(PictureLoading, ALevelsPicturesAreReadyAtItsFirstFrameAndGoWhenItGoes) {
  Shell shell(/*render=*/true);
  shell.startAt("mundo1");
  auto& renderer = *shell.rt().renderer();
  const std::string second = game::levelSceneName(1, 2), third = game::levelSceneName(1, 3);

  ASSERT_TRUE(toFirstFrameOf(shell, second));
  std::vector<std::string> shown;
  picturesOf(shell.scenes().find(second)->view(), shown);
  ASSERT_GT(shown.size(), 10u);
  for (const std::string& p : shown) EXPECT_TRUE(renderer.pictureLoaded(p)) << p << " is not ready";
  EXPECT_EQ(renderer.picturesToLoad(), 0u);

  ASSERT_TRUE(toFirstFrameOf(shell, third, /*drawn=*/false));
  renderer.render(shell.rt().stage());
  EXPECT_FALSE(renderer.pictureLoaded("mundo1/objects/lvl2.png")) << "the level left behind keeps its terrain";
  EXPECT_TRUE(renderer.pictureLoaded("mundo1/objects/lvl3.png"));
  // The menus' star field and backdrop stay: the loading screen shows them at once.
  EXPECT_TRUE(renderer.pictureLoaded("images/main/movingobj.png"));
  EXPECT_TRUE(renderer.pictureLoaded("images/main/mbg.png"));
}
