// Golden screenshots of every menu screen, compared with a small tolerance.
// Regenerate them after a change of pictures or layout with
//   INKHOLE_UPDATE_GOLDEN=1 build/tests/menus_tests --gtest_filter='Golden*'
// and look at each new PNG before committing it.
#include <SDL.h>
#include <SDL_image.h>

#include "ShellHarness.h"
#include "game/Navigation.h"

namespace shelltest {
namespace {

const fs::path kGoldenDir = fs::path(INKHOLE_TEST_DIR) / "golden";

bool updating() {
  const char* v = std::getenv("INKHOLE_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

/// Share of pixels whose colour differs from the golden by more than `channelTolerance`
/// in any channel; -1 when the two cannot be compared.
double differingShare(const fs::path& a, const fs::path& b, int channelTolerance = 24) {
  SDL_Surface* sa = IMG_Load(a.c_str());
  SDL_Surface* sb = IMG_Load(b.c_str());
  double share = -1;
  if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
    long differing = 0;
    for (int y = 0; y < ca->h; ++y) {
      auto* ra = static_cast<uint8_t*>(ca->pixels) + y * ca->pitch;
      auto* rb = static_cast<uint8_t*>(cb->pixels) + y * cb->pitch;
      for (int x = 0; x < ca->w; ++x) {
        bool differs = false;
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(ra[4 * x + c]) - int(rb[4 * x + c])) > channelTolerance) differs = true;
        differing += differs;
      }
    }
    share = double(differing) / (double(ca->w) * ca->h);
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
  }
  if (sa) SDL_FreeSurface(sa);
  if (sb) SDL_FreeSurface(sb);
  return share;
}

void expectMatchesGolden(Shell& shell, const std::string& name) {
  shell.frames(6);
  fs::path shot = shell.dir / (name + ".png");
  ASSERT_TRUE(shell.rt().screenshot(shot.string()));
  fs::path golden = kGoldenDir / (name + ".png");
  if (updating()) {
    fs::create_directories(kGoldenDir);
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; make it with INKHOLE_UPDATE_GOLDEN=1";
  double share = differingShare(shot, golden);
  ASSERT_GE(share, 0) << "cannot compare " << shot << " with " << golden;
  EXPECT_LE(share, 0.005) << name << ": " << share * 100 << "% of the pixels differ; see " << shot;
  if (share <= 0.005) return;
  fs::copy_file(shot, fs::temp_directory_path() / ("inkhole-" + name + "-actual.png"),
                fs::copy_options::overwrite_existing);
}

/// Progress with every kind of tile: three, two, one and no stars, passed and locked.
json mixedWorld() {
  json a = Shell::worldWithStars(0);
  int stars[] = {3, 2, 1, 0, 3, 3, 1};
  for (int i = 0; i < 7; ++i) a[i] = {{"PN", 1}, {"S", stars[i]}, {"P", 12000 + 1000 * i}};
  return a;
}

struct Screen {
  const char* golden;
  const char* scene;
  int stars;       ///< stars in total, World 1 first
  int page;        ///< the carousel's page (actualWorld)
  int S, M, LC;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.golden; }

class Golden : public ::testing::TestWithParam<Screen> {};

TEST_P(Golden, ScreenMatches) {
  const Screen& s = GetParam();
  Shell shell(/*render=*/true);
  shell.writeProgress(s.stars);
  if (std::string(s.scene) == "mundo1") shell.writeFile("M1.json", mixedWorld().dump());
  shell.writeOptions(s.S, s.M, s.LC);
  shell.startAt("menu");
  game::actualWorld = s.page;
  game::nextScene = "mundo1.lvls.lvl99";  // the loading screen then stays
  if (std::string(s.scene) != "menu") shell.goTo(s.scene);
  expectMatchesGolden(shell, s.golden);
}

INSTANTIATE_TEST_SUITE_P(
    Shell, Golden,
    ::testing::Values(Screen{"menu", "menu", 40, 1, 1, 1, 3},
                      Screen{"options", "options", 0, 1, 1, 0, 1},
                      Screen{"resetgame", "resetgame", 0, 1, 1, 1, 1},
                      Screen{"linecolor_locked", "linecolor", 40, 1, 1, 1, 3},
                      Screen{"mundos_open", "mundos", 40, 2, 1, 1, 1},
                      Screen{"mundos_locked", "mundos", 40, 3, 1, 1, 1},
                      Screen{"mundos_world4_full", "mundos", 300, 4, 1, 1, 1},
                      Screen{"mundo1_mixed", "mundo1", 0, 1, 1, 1, 1},
                      Screen{"loadscene", "loadscene", 0, 1, 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.golden); });

}  // namespace
}  // namespace shelltest
