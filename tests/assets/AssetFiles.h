// Helpers of the asset tests: the picture manifest, pixel access, and the files under the
// build's assets folder.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace assets_test {

inline const std::string kAssets = ENGINE_DEFAULT_ASSETS_DIR;
inline const std::string kSource = INKHOLE_SOURCE_DIR;

struct Picture {
  std::string path;
  int width = 0, height = 0;  ///< shown size of one frame
  int frames = 1;
  bool shownSizeOnly = false;  ///< "pixels": "shown": one file, at the shown size
  /// A name that already ends in "@2x" is one file at double size (or at the shown size);
  /// others have a 1x file and a "@2x" file.
  bool ownDouble() const {
    return path.size() > 7 && path.compare(path.size() - 7, 7, "@2x.png") == 0;
  }
  std::string doublePath() const { return path.substr(0, path.size() - 4) + "@2x.png"; }
};

inline std::vector<Picture> manifest() {
  std::ifstream in(kSource + "/art/manifest.json");
  nlohmann::json j;
  in >> j;
  std::vector<Picture> out;
  for (const auto& e : j.at("pictures"))
    out.push_back({e.at("path"), e.at("width"), e.at("height"), e.at("frames"),
                   e.value("pixels", std::string()) == "shown"});
  return out;
}

inline const Picture* find(const std::vector<Picture>& m, const std::string& path) {
  for (const auto& p : m)
    if (p.path == path) return &p;
  return nullptr;
}

/// A picture decoded to RGBA, 4 bytes a pixel.
struct Pixels {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  bool ok() const { return w > 0; }
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

inline Pixels load(const std::string& relPath) {
  Pixels p;
  SDL_Surface* s = IMG_Load((kAssets + "/" + relPath).c_str());
  if (!s) return p;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) return p;
  p.w = c->w;
  p.h = c->h;
  p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4], static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                static_cast<size_t>(p.w) * 4);
  SDL_FreeSurface(c);
  return p;
}

/// Mean absolute difference per channel (0..255) between two equal-sized frames of a sheet.
inline double frameDifference(const Pixels& sheet, int frameW, int a, int b) {
  double sum = 0;
  for (int y = 0; y < sheet.h; ++y)
    for (int x = 0; x < frameW; ++x) {
      const uint8_t* p = sheet.at(a * frameW + x, y);
      const uint8_t* q = sheet.at(b * frameW + x, y);
      for (int c = 0; c < 4; ++c) sum += std::abs(int(p[c]) - int(q[c]));
    }
  return sum / (static_cast<double>(frameW) * sheet.h * 4);
}

}  // namespace assets_test
