// The font table: names to files, and faces opened on demand and kept.
#include "engine/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/FontFace.h"
#include "engine/System.h"

namespace engine {

namespace {

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool ensureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    logError(std::string("fonts: cannot start the font library: ") + TTF_GetError());
    return false;
  }
  return true;
}

/// Fonts are measured at twice their content size so hinting barely shows in the result.
int measuringPixels(float size) { return std::max(1, static_cast<int>(std::lround(size * 2))); }

}  // namespace

bool Fonts::add(const std::string& name, const std::string& file) {
  if (!fileExists(file)) {
    logError("fonts: the font file for \"" + name + "\" is missing: " + file);
    return false;
  }
  // A name given a new file drops the faces opened from the old one.
  for (auto it = faces_.begin(); it != faces_.end();) {
    if (it->first.first == name) it = faces_.erase(it);
    else ++it;
  }
  files_[name] = file;
  return true;
}

bool Fonts::has(const std::string& name) const { return files_.count(name) != 0; }

const std::string& Fonts::fileOf(const std::string& name) const {
  static const std::string none;
  auto it = files_.find(name);
  return it == files_.end() ? none : it->second;
}

std::shared_ptr<Fonts::Face> Fonts::face(const std::string& font, int pixelSize) {
  auto file = files_.find(font);
  if (file == files_.end()) return nullptr;
  pixelSize = std::max(1, pixelSize);
  const auto key = std::make_pair(font, pixelSize);
  auto it = faces_.find(key);
  if (it != faces_.end()) return it->second;
  std::shared_ptr<Face> f;
  if (ensureTtf()) {
    TTF_Font* ttf = TTF_OpenFont(file->second.c_str(), pixelSize);
    if (ttf) {
      f = std::make_shared<Face>();
      f->font = ttf;
      f->pixelSize = pixelSize;
    } else {
      logError("fonts: cannot open " + file->second + ": " + TTF_GetError());
    }
  }
  faces_[key] = f;  // a face that failed to open is not retried every frame
  return f;
}

float Fonts::measure(const std::string& font, float size, const std::string& text) {
  if (text.empty() || size <= 0) return 0;
  const int px = measuringPixels(size);
  auto f = face(font, px);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f->font, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w) * size / static_cast<float>(px);
}

float Fonts::lineHeight(const std::string& font, float size) {
  if (size <= 0) return 0;
  const int px = measuringPixels(size);
  auto f = face(font, px);
  if (!f) return 1.2f * size;
  return static_cast<float>(TTF_FontHeight(f->font)) * size / static_cast<float>(px);
}

void Fonts::clear() {
  files_.clear();
  faces_.clear();
}

}  // namespace engine
