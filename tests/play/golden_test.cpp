// Golden screenshots of the level: level 1 with its tutorial, level 2 with strokes, the
// pause menu, the win panel at the end of its count, and a World 4 level with its black
// hole, teleporter pair and cannon. INKHOLE_UPDATE_GOLDEN=1 writes them
// anew (look at them before committing).
#include <SDL.h>
#include <SDL_image.h>

#include "LevelHarness.h"

using namespace playtest;

namespace {

struct Diff {
  double meanError = 1e9;  ///< mean absolute difference per channel, 0..255
  double offPixels = 1;    ///< share of pixels off by more than 48 in some channel
};

Diff compare(const std::string& a, const std::string& b) {
  Diff d;
  SDL_Surface* sa = IMG_Load(a.c_str());
  SDL_Surface* sb = IMG_Load(b.c_str());
  if (sa && sb) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
    if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
      double sum = 0;
      long off = 0;
      for (int y = 0; y < ca->h; ++y) {
        auto* pa = static_cast<uint8_t*>(ca->pixels) + y * ca->pitch;
        auto* pb = static_cast<uint8_t*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w; ++x) {
          int worst = 0;
          for (int c = 0; c < 3; ++c) {
            const int e = std::abs(int(pa[4 * x + c]) - int(pb[4 * x + c]));
            sum += e;
            worst = std::max(worst, e);
          }
          if (worst > 48) ++off;
        }
      }
      d.meanError = sum / (3.0 * ca->w * ca->h);
      d.offPixels = double(off) / (double(ca->w) * ca->h);
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
  }
  SDL_FreeSurface(sa);
  SDL_FreeSurface(sb);
  return d;
}

void checkGolden(Level& l, const std::string& name) {
  const std::string golden = std::string(INKHOLE_TEST_DIR) + "/golden/" + name + ".png";
  const std::string shot = (l.dir / (name + ".png")).string();
  l.frames(1);
  ASSERT_TRUE(l.rt().screenshot(shot));
  const char* update = std::getenv("INKHOLE_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " missing; run with INKHOLE_UPDATE_GOLDEN=1";
  const Diff d = compare(shot, golden);
  // A differing screen is kept in the build tree (never beside the golden files) to compare.
  const fs::path keep = fs::path(INKHOLE_TEST_OUTPUT_DIR) / (name + ".actual.png");
  EXPECT_LT(d.meanError, 3.0) << name << "; see " << keep;
  EXPECT_LT(d.offPixels, 0.01) << name << "; see " << keep;
  if (d.meanError >= 3.0 || d.offPixels >= 0.01) {
    fs::create_directories(keep.parent_path());
    fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
  }
}

}  // namespace

TEST(Golden, Level1WithItsTutorial) {
  Level l(true);
  l.startAt(1, 1);
  checkGolden(l, "level1_tutorial");
}

TEST(Golden, Level2WithStrokes) {
  Level l(true);
  l.startAt(1, 2);
  l.drawStroke({{60, 330}, {120, 360}, {200, 400}, {260, 420}});
  l.drawStroke({{380, 620}, {450, 640}, {520, 700}, {560, 780}});
  checkGolden(l, "level2_strokes");
}

TEST(Golden, PauseMenu) {
  Level l(true);
  l.startAt(1, 2);
  l.pressPause();
  checkGolden(l, "pause_menu");
}

TEST(Golden, WinPanelAtTheEndOfItsCount) {
  Level l(true);
  l.writeWorld1Record(1, 1, 1, 15000);  // beaten: the new-best badge shows at the end
  l.startAt(1, 1);
  l.closeTutorial();
  l.winLevel1(12);
  l.waitForPanelEnd();
  checkGolden(l, "win_panel");
}

TEST(Golden, World4LevelWithItsTeleporterPairAndCannon) {
  Level l(true);
  l.startAt(4, 4);
  l.frames(25);  // the discs turned a little, the cannon swung back past upright
  checkGolden(l, "world4_level4");
}
