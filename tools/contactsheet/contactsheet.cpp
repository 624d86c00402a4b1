// contactsheet ASSETS_DIR OUT.png: one picture showing every picture of the assets' manifest
// at its shown size (1x file), on a checkerboard so transparency shows, with its path under
// it. Sprite sheets are shown whole, with a thin red line between frames. For review.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr int kSheetWidth = 3200;
constexpr int kGap = 16;
constexpr int kLabelHeight = 22;
const char* kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One manifest entry on its way to the sheet. The loading loop fills all but x and y, which the
// shelf layout sets. The struct has no destructor, so copying it or dropping it leaves the surface
// alone; the drawing loop frees each image once.
struct Item {
  std::string path;
  int frameW = 0, frameH = 0, frames = 1;
  SDL_Surface* image = nullptr;
  std::string label;
  int labelW = 0;
  int x = 0, y = 0;
};

// Tiles are counted from the corner of r, so the pattern starts alike under every picture. Those
// at the right and bottom edges are cut to stay inside r: a width of 40 gives tiles of 16, 16 and
// 8.
void checker(SDL_Surface* s, const SDL_Rect& r) {
  const Uint32 a = SDL_MapRGBA(s->format, 150, 150, 160, 255);
  const Uint32 b = SDL_MapRGBA(s->format, 110, 110, 122, 255);
  for (int y = r.y; y < r.y + r.h; y += 16)
    for (int x = r.x; x < r.x + r.w; x += 16) {
      SDL_Rect c{x, y, std::min(16, r.x + r.w - x), std::min(16, r.y + r.h - y)};
      SDL_FillRect(s, &c, (((x - r.x) / 16 + (y - r.y) / 16) % 2) ? a : b);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contactsheet ASSETS_DIR OUT.png\n");
    return 2;
  }
  const std::string assets = argv[1];
  std::ifstream in(assets + "/manifest.json");
  if (!in) {
    std::fprintf(stderr, "contactsheet: no manifest.json in %s (build the assets first)\n", assets.c_str());
    return 1;
  }
  nlohmann::json manifest;
  try {
    in >> manifest;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contactsheet: manifest.json: %s\n", e.what());
    return 1;
  }
  // IMG_Init returns the formats it made ready, so 0 is its failure, while the other two return 0
  // on success. SDL_Init(0) starts no subsystem: drawing on surfaces in memory needs no window.
  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "contactsheet: SDL: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* font = TTF_OpenFont(kLabelFont, 15);
  if (!font) {
    std::fprintf(stderr, "contactsheet: %s: install the Debian package fonts-dejavu-core\n", kLabelFont);
    return 1;
  }

  std::vector<Item> items;
  int missing = 0;
  for (const auto& e : manifest.at("pictures")) {
    Item it;
    it.path = e.at("path").get<std::string>();
    it.frameW = e.at("width").get<int>();
    it.frameH = e.at("height").get<int>();
    it.frames = e.at("frames").get<int>();
    it.label = it.path + "  " + std::to_string(it.frameW) + "x" + std::to_string(it.frameH) +
               (it.frames > 1 ? " x" + std::to_string(it.frames) : "");
    int lh = 0;
    // The label's width is needed before the layout, as a small picture's cell must be wide enough
    // for its text.
    TTF_SizeUTF8(font, it.label.c_str(), &it.labelW, &lh);
    it.image = IMG_Load((assets + "/" + it.path).c_str());
    if (!it.image) {
      std::fprintf(stderr, "contactsheet: cannot load %s: %s\n", it.path.c_str(), IMG_GetError());
      // An unreadable picture gets no cell, but the rest are still drawn and the count makes the
      // exit status 1.
      ++missing;
      continue;
    }
    items.push_back(it);
  }
  // Tallest first, then shelves from left to right.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.frameH > b.frameH; });
  int x = kGap, y = kGap, shelf = 0;
  for (Item& it : items) {
    // each cell is as wide as its picture or its label, whichever is wider
    const int w = std::max(it.frameW * it.frames, it.labelW);
    // A cell may fill the row exactly: at x = 16 a width of 3168 gives 3200 and stays. The test x
    // > kGap keeps a cell wider than the sheet from first closing an empty shelf.
    if (x + w + kGap > kSheetWidth && x > kGap) {
      x = kGap;
      y += shelf + kLabelHeight + kGap;
      shelf = 0;
    }
    it.x = x;
    it.y = y;
    x += w + kGap;
    // Picture height only; the label's band is added when the shelf closes.
    shelf = std::max(shelf, it.frameH);
  }
  // The loop leaves the last shelf open, so its height is added here.
  const int height = y + shelf + kLabelHeight + kGap;

  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 40, 40, 48, 255));
  for (Item& it : items) {
    SDL_Rect dst{it.x, it.y, it.frameW * it.frames, it.frameH};
    checker(sheet, dst);
    SDL_SetSurfaceBlendMode(it.image, SDL_BLENDMODE_BLEND);
    // Scaling fits the file's pixels to the size the manifest gives, with the frames side by side
    // in one row.
    SDL_BlitScaled(it.image, nullptr, sheet, &dst);
    // Starting at 1 draws lines only between frames: three frames of 64 get them at 64 and 128.
    for (int f = 1; f < it.frames; ++f) {
      SDL_Rect line{it.x + f * it.frameW, it.y, 1, it.frameH};
      SDL_FillRect(sheet, &line, SDL_MapRGBA(sheet->format, 255, 40, 40, 255));
    }
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, it.label.c_str(), SDL_Color{255, 255, 255, 255});
    if (t) {
      SDL_Rect at{it.x, it.y + it.frameH + 3, t->w, t->h};
      SDL_BlitSurface(t, nullptr, sheet, &at);
      SDL_FreeSurface(t);
    }
    SDL_FreeSurface(it.image);
  }
  const int rc = IMG_SavePNG(sheet, argv[2]) == 0 ? 0 : 1;
  if (rc) std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", argv[2], IMG_GetError());
  SDL_FreeSurface(sheet);
  TTF_CloseFont(font);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return rc || missing ? 1 : 0;
}
