// The game's font names and their files, and the faces opened from them (SDL_ttf).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

/// Maps the game's font names to font files (one table, filled by the game at start-up).
class Fonts {
 public:
  /// Register a font name; fails (returns false, logs which file) when the file is missing.
  bool add(const std::string& name, const std::string& file);
  bool has(const std::string& name) const;
  const std::string& fileOf(const std::string& name) const;
  /// Width of a text in content units at a size (used by Text::textWidth).
  float measure(const std::string& font, float size, const std::string& text);
  float lineHeight(const std::string& font, float size);
  void clear();

 private:
  struct Face;
  std::map<std::string, std::string> files_;
  std::map<std::pair<std::string, int>, std::shared_ptr<Face>> faces_;
 public:
  /// A font opened at a pixel size (kept open), or null when it cannot be opened.
  std::shared_ptr<Face> face(const std::string& font, int pixelSize);
};

}  // namespace engine
