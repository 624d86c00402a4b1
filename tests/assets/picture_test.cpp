// The pictures in the build tree: every one the game names, at the pixel size its shown
// size implies, with its sheet's frames, and the looks the screens rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

#include "AssetFiles.h"
#include "game/LinePalette.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
  std::vector<Picture> m = manifest();
};

TEST_F(Pictures, EveryPictureExistsAtItsShownSizeAndDouble) {
  ASSERT_FALSE(m.empty());
  for (const Picture& p : m) {
    SCOPED_TRACE(p.path);
    const int sheetW = p.width * p.frames;
    if (p.ownDouble()) {
      const Pixels one = load(p.path);
      ASSERT_TRUE(one.ok()) << "missing";
      EXPECT_EQ(one.w, 2 * sheetW);
      EXPECT_EQ(one.h, 2 * p.height);
      EXPECT_FALSE(fs::exists(kAssets + "/" + p.doublePath())) << "rendered twice";
    } else {
      const Pixels one = load(p.path), two = load(p.doublePath());
      ASSERT_TRUE(one.ok()) << "missing 1x";
      ASSERT_TRUE(two.ok()) << "missing @2x";
      EXPECT_EQ(one.w, sheetW);
      EXPECT_EQ(one.h, p.height);
      EXPECT_EQ(two.w, 2 * sheetW);
      EXPECT_EQ(two.h, 2 * p.height);
    }
  }
}

// The frame layouts the screens cut their sprites from.
TEST_F(Pictures, SheetsHaveTheFramesTheScreensCut) {
  struct Sheet {
    const char* path;
    int w, h, frames;
  };
  const Sheet sheets[] = {
      {"images/main/mplay.png", 437, 100, 2},        {"images/options/linecolor.png", 437, 100, 2},
      {"images/main/mopt.png", 437, 100, 2},         {"images/options/resetgame.png", 437, 100, 2},
      {"images/options/rgCancel.png", 437, 100, 2},  {"images/niveis/continue.png", 437, 100, 2},
      {"images/niveis/restart.png", 437, 100, 2},    {"images/niveis/lvlselect.png", 437, 100, 2},
      {"images/back.png", 154, 100, 2},              {"images/options/sound.png", 208, 100, 4},
      {"images/options/music.png", 208, 100, 4},     {"images/htp/htpnext.png", 261, 60, 4},
      {"images/mundos/scrollReference.png", 194, 32, 5}, {"images/niveis/lvlstar.png", 86, 41, 4},
      {"images/playpause.png", 88, 88, 2},           {"images/undo.png", 88, 88, 2},
      {"images/menu.png", 88, 88, 2},
  };
  for (const Sheet& s : sheets) {
    SCOPED_TRACE(s.path);
    const Picture* p = find(m, s.path);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, s.w);
    EXPECT_EQ(p->height, s.h);
    EXPECT_EQ(p->frames, s.frames);
    // every frame looks different from every other: a pressed, off or page frame that
    // repeats another would show no change on screen
    const Pixels px = load(s.path);
    ASSERT_TRUE(px.ok());
    for (int a = 0; a < s.frames; ++a)
      for (int b = a + 1; b < s.frames; ++b)
        EXPECT_GT(frameDifference(px, s.w, a, b), 2.0) << "frames " << a + 1 << " and " << b + 1;
  }
}

// Every picture path written in the game's code is one the build makes (the terrain
// pictures excepted: the terrain tool draws those).
TEST_F(Pictures, EveryPathTheGameNamesIsInTheManifest) {
  std::set<std::string> named;
  const std::regex literal("\"((?:images/|mundo[1-4]/bg|Default-568h)[^\"]*)\"");
  for (const auto& e : fs::recursive_directory_iterator(kSource + "/src/game")) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
      named.insert((*it)[1]);
  }
  // Names built from parts: every world's background and the nine swatches.
  for (int w = 1; w <= 4; ++w) named.insert("mundo" + std::to_string(w) + "/bg.png");
  for (int n = 1; n <= 9; ++n) named.insert("images/options/bigColor/" + std::to_string(n) + ".png");
  for (const std::string& n : named) {
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".png") == 0) {
      EXPECT_NE(find(m, n), nullptr) << n << " is named by the game but not made";
    } else {  // a prefix the code completes ("images/options/bigColor/")
      bool any = false;
      for (const Picture& p : m) any = any || p.path.rfind(n, 0) == 0;
      EXPECT_TRUE(any) << "nothing is made under " << n;
    }
  }
}

TEST_F(Pictures, TransparentPictureIsFullyTransparent) {
  for (const char* path : {"images/transparent.png", "images/transparent@2x.png"}) {
    const Pixels px = load(path);
    ASSERT_TRUE(px.ok()) << path;
    for (int y = 0; y < px.h; y += 7)
      for (int x = 0; x < px.w; x += 7) ASSERT_EQ(px.at(x, y)[3], 0) << path << " at " << x << "," << y;
  }
}

// Backgrounds reach into the letterbox bands: opaque to every edge, and no hard seam along
// an edge (neighbouring edge pixels differ only a little).
TEST_F(Pictures, BackgroundsAreOpaqueAndCalmAtTheirEdges) {
  for (const char* path : {"images/main/mbg.png", "images/splash.png", "mundo1/bg.png", "mundo2/bg.png",
                           "mundo3/bg.png", "mundo4/bg.png", "Default-568h@2x.png"}) {
    SCOPED_TRACE(path);
    const Pixels px = load(path);
    ASSERT_TRUE(px.ok());
    int seeThrough = 0;
    auto edgeCheck = [&](int x, int y, int nx, int ny) {
      seeThrough += px.at(x, y)[3] != 255;
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(px.at(x, y)[c]) - int(px.at(nx, ny)[c])));
      // a star dot may sit on the edge; a drawn border or cut shape would run along it
      return d;
    };
    int rough = 0, total = 0;
    for (int x = 0; x + 1 < px.w; ++x) {
      rough += edgeCheck(x, 0, x + 1, 0) > 40;
      rough += edgeCheck(x, px.h - 1, x + 1, px.h - 1) > 40;
      total += 2;
    }
    for (int y = 0; y + 1 < px.h; ++y) {
      rough += edgeCheck(0, y, 0, y + 1) > 40;
      rough += edgeCheck(px.w - 1, y, px.w - 1, y + 1) > 40;
      total += 2;
    }
    EXPECT_EQ(seeThrough, 0) << "edge pixels that are not opaque";
    EXPECT_LT(rough, total / 100) << "the edges are busy";
  }
}

// The nine swatches show the nine line colours, so the chooser and the menu's thumbnail
// show the colour the strokes are drawn in.
TEST_F(Pictures, SwatchesShowTheLineColours) {
  for (int n = 1; n <= 9; ++n) {
    for (const std::string suffix : {".png", "@2x.png"}) {
      const std::string path = "images/options/bigColor/" + std::to_string(n) + suffix;
      const Pixels px = load(path);
      ASSERT_TRUE(px.ok()) << path;
      // the middle of the swatch is the plain colour
      const uint8_t* c = px.at(px.w * 6 / 10, px.h * 6 / 10);
      EXPECT_NEAR(c[0], game::colorR[n], 3) << path;
      EXPECT_NEAR(c[1], game::colorG[n], 3) << path;
      EXPECT_NEAR(c[2], game::colorB[n], 3) << path;
      EXPECT_EQ(c[3], 255) << path;
    }
  }
}

// Small play objects must read at their shown size: mostly opaque in the middle, with a
// dark outline somewhere so they stand out on bright and dark backgrounds alike.
TEST_F(Pictures, PlayObjectsAreSolidWithAnOutline) {
  for (const char* path : {"images/ball.png", "images/bigStar.png", "images/blackhole.png",
                           "images/niveis/canhao.png", "images/niveis/trampolim.png",
                           "images/niveis/teleporte.png", "images/niveis/teleporteOff.png",
                           "images/niveis/lvlunlock.png", "images/niveis/lvllock.png"}) {
    SCOPED_TRACE(path);
    const Pixels px = load(path);
    ASSERT_TRUE(px.ok());
    EXPECT_GT(px.at(px.w / 2, px.h / 2)[3], 100) << "the middle is see-through";
    int dark = 0, light = 0;
    for (int y = 0; y < px.h; ++y)
      for (int x = 0; x < px.w; ++x) {
        const uint8_t* p = px.at(x, y);
        if (p[3] < 200) continue;
        const int lum = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
        dark += lum < 60;
        light += lum > 150;
      }
    EXPECT_GT(dark, 0) << "no dark outline";
    EXPECT_GT(light, 0) << "no light part";
  }
}

}  // namespace
