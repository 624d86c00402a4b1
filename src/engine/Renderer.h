// Drawing the display tree with SDL2, in a window or headless into a software surface.
// Everything is textured or coloured triangles (SDL_RenderGeometry).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Display.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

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
  std::shared_ptr<Face> face(const std::string& font, int pixelSize);
};

struct ScreenConfig {
  int width = 640, height = 960;  ///< device pixels (window size, or the headless surface)
  bool headless = true;
  std::string title;  ///< the window's title
};

/// Letterbox geometry: content 640 x 960 scaled uniformly to fit and centred.
struct Letterbox {
  float scale = 1;            ///< device pixels per content unit
  float offsetX = 0, offsetY = 0;  ///< device pixels of content (0, 0)
  /// Visible area in content units (reaches beyond 0..640 / 0..960 on other shapes).
  float visibleLeft = 0, visibleTop = 0, visibleWidth = 640, visibleHeight = 960;
  static Letterbox fit(int screenW, int screenH, float contentW = 640, float contentH = 960);
};

class Renderer {
 public:
  Renderer(const ScreenConfig& config, const std::string& assetsDir, Fonts& fonts);
  ~Renderer();
  bool ok() const { return renderer_ != nullptr; }

  /// Draw the whole tree (clear to black first) and present it.
  void render(const Group& root);
  /// Save what was last rendered as a PNG.
  bool screenshot(const std::string& path);

  const Letterbox& letterbox() const { return box_; }
  /// Device pixels back to content units (for mouse and finger events).
  Vec2 toContent(float px, float py) const;

  // Used by display objects' draw().
  void drawTexturedQuad(const std::string& path, const Transform& t, float w, float h, float u0,
                        float u1, const Color& tint, float alpha, float anchorX, float anchorY);
  void drawText(const DisplayObject& text, const Transform& t, float alpha);
  void drawPolyline(const std::vector<Vec2>& points, float width, const Transform& t,
                    const Color& c, float alpha);
  void drawCircle(float radius, const Transform& t, const Color& c, float alpha);
  void drawRect(float w, float h, float anchorX, float anchorY, const Transform& t, const Color& c,
                float alpha);

  /// Texture size in pixels for a picture path, choosing "@2x" as the scale asks.
  bool textureSize(const std::string& path, int* w, int* h);
  SDL_Renderer* raw() const { return renderer_; }
  /// The headless surface (null in a window); holds the last frame after render().
  SDL_Surface* surface() const { return surface_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Letterbox box_;
};

}  // namespace engine
