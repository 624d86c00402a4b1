// The pictures in the build tree: every one the game names, at the pixel size its shown
// size implies, with its sheet's frames, and the looks the screens rely on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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
      const int k = p.shownSizeOnly ? 1 : 2;
      EXPECT_EQ(one.w, k * sheetW);
      EXPECT_EQ(one.h, k * p.height);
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

// --- Readable screens -----------------------------------------------------------------

/// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
double luminance(const uint8_t* p) {
  auto lin = [](uint8_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

/// How well white text reads on this colour: 1 (white on white) to 21 (white on black).
double contrastWithWhite(const uint8_t* p) { return 1.05 / (luminance(p) + 0.05); }

/// A box in a picture's shown units; scaled to the pixels of its 1x or @2x file.
struct Box {
  double x0, y0, x1, y1;
};

template <class F>
void forEachPixel(const Pixels& px, const Picture& pic, const Box& b, F f) {
  const double s = double(px.w) / (pic.width * pic.frames);
  for (int y = int(b.y0 * s); y < int(b.y1 * s); ++y)
    for (int x = int(b.x0 * s); x < int(b.x1 * s); ++x) f(x, y, px.at(x, y));
}

/// Where white text stands in a picture: how many of its pixels are see-through (alpha below
/// 200), and the lowest contrast of white with any of them.
struct Backing {
  int seeThrough = 0;
  double worstContrast = 21;
};

Backing backingOfWhiteText(const Pixels& px, const Picture& pic, const Box& b) {
  Backing out;
  forEachPixel(px, pic, b, [&](int, int, const uint8_t* p) {
    out.seeThrough += p[3] < 200;
    out.worstContrast = std::min(out.worstContrast, contrastWithWhite(p));
  });
  return out;
}

// The grid writes each level number in white (size 32, over teal copies 2 units off) at the
// open tile's centre: the tile's face there must be dark enough for white to read.
TEST_F(Pictures, OpenTileFaceGivesTheWhiteNumberContrast) {
  const Picture* pic = find(m, "images/niveis/lvlunlock.png");
  ASSERT_NE(pic, nullptr);
  for (const std::string& file : {pic->path, pic->doublePath()}) {
    SCOPED_TRACE(file);
    const Pixels px = load(file);
    ASSERT_TRUE(px.ok());
    const Backing face = backingOfWhiteText(px, *pic, {27, 31, 63, 59});
    EXPECT_EQ(face.seeThrough, 0) << "the number's place is see-through";
    EXPECT_GE(face.worstContrast, 4.5) << "white numbers on a light face";
  }
}

// A locked swatch: the padlock (49 x 62) is centred on the swatch, and the band (120 x 114)
// hangs from the swatch's centre, drawn over it. The band must leave the padlock's lower half
// clear, and be dark where the white threshold label stands (87 below the swatch's centre).
TEST_F(Pictures, LockedSwatchBandLeavesThePadlockWholeAndCarriesItsLabel) {
  const Picture* pic = find(m, "images/options/lockedWS.png");
  ASSERT_NE(pic, nullptr);
  for (const std::string& file : {pic->path, pic->doublePath()}) {
    SCOPED_TRACE(file);
    const Pixels px = load(file);
    ASSERT_TRUE(px.ok());
    int covering = 0;
    forEachPixel(px, *pic, {60 - 24.5, 0, 60 + 24.5, 31}, [&](int, int, const uint8_t* p) {
      covering += p[3] > 16;
    });
    EXPECT_EQ(covering, 0) << "the band covers the padlock";
    const Backing label = backingOfWhiteText(px, *pic, {22, 76, 98, 98});
    EXPECT_EQ(label.seeThrough, 0) << "the label's place is see-through";
    EXPECT_GE(label.worstContrast, 4.5) << "the white label would not read";
  }
}

// The whole cannon picture turns about its centre, so everything below the centre must be
// round about it (a base, no foot to tilt off the ground), and the barrel shows above it.
TEST_F(Pictures, CannonIsRoundAboutItsTurningPointBelowTheBarrel) {
  const Picture* pic = find(m, "images/niveis/canhao.png");
  ASSERT_NE(pic, nullptr);
  for (const std::string& file : {pic->path, pic->doublePath()}) {
    SCOPED_TRACE(file);
    const Pixels px = load(file);
    ASSERT_TRUE(px.ok());
    const double s = double(px.w) / pic->width;
    const double cx = px.w / 2.0, cy = px.h / 2.0;
    double reach = 0;  // the farthest drawn pixel below the centre
    for (int y = int(cy); y < px.h; ++y)
      for (int x = 0; x < px.w; ++x)
        if (px.at(x, y)[3] > 40) reach = std::max(reach, std::hypot(x + 0.5 - cx, y + 0.5 - cy) / s);
    // any width the base has sideways it must also have downwards: it looks alike at every angle
    double side = 0;
    for (int x = 0; x < px.w; ++x)
      if (px.at(x, int(cy))[3] > 40) side = std::max(side, std::abs(x + 0.5 - cx) / s);
    EXPECT_LE(reach, side + 1.5) << "something below the base sticks out as it turns";
    EXPECT_LT(reach, pic->height / 2.0 - 10) << "the picture reaches its bottom edge";
    EXPECT_GT(px.at(int(cx), int(6 * s))[3], 200) << "no barrel above the base";
  }
}

// The teleporter pair next to the black hole: a lit middle where the hole is dark, and an
// entry and an exit in colours far apart.
TEST_F(Pictures, TeleporterDiscsLookNeitherLikeTheBlackHoleNorLikeEachOther) {
  auto middle = [&](const std::string& path, double r) {
    const Pixels px = load(path);
    EXPECT_TRUE(px.ok()) << path;
    double sum[3] = {0, 0, 0}, lum = 0;
    int n = 0;
    for (int y = 0; y < px.h; ++y)
      for (int x = 0; x < px.w; ++x)
        if (std::hypot(x + 0.5 - px.w / 2.0, y + 0.5 - px.h / 2.0) < r * px.w) {
          const uint8_t* p = px.at(x, y);
          for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3] / 255.0;
          lum += luminance(p) * p[3] / 255.0;
          ++n;
        }
    return std::array<double, 4>{sum[0] / n, sum[1] / n, sum[2] / n, lum / n};
  };
  for (const std::string suffix : {".png", "@2x.png"}) {
    SCOPED_TRACE(suffix);
    const auto hole = middle("images/blackhole" + suffix, 0.2);
    const auto entry = middle("images/niveis/teleporte" + suffix, 0.3);
    const auto exit = middle("images/niveis/teleporteOff" + suffix, 0.3);
    EXPECT_LT(hole[3], 0.1) << "the black hole's middle is not dark";
    EXPECT_GT(entry[3], 0.45) << "the entry's middle is dark like the hole's";
    EXPECT_GT(exit[3], 0.45) << "the exit's middle is dark like the hole's";
    double apart = 0;
    for (int c = 0; c < 3; ++c) apart += std::abs(entry[c] - exit[c]);
    EXPECT_GT(apart, 90) << "entry and exit look alike";
  }
}

}  // namespace
