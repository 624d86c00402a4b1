// Drawing the display tree with SDL2, in a window or headless into a software surface.
// Everything is textured or coloured triangles (SDL_RenderGeometry).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Display.h"
#include "engine/Fonts.h"
#include "engine/Letterbox.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

struct ScreenConfig {
  int width = 640, height = 960;  ///< device pixels (window size, or the headless surface)
  bool headless = true;
  std::string title;  ///< the window's title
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
  /// A group marked static art: drawn from the picture kept of it, which is brought up to
  /// date first (drawn anew after a change, extended after appends on top). A group whose
  /// drawing a kept picture cannot reproduce exactly (see Renderer.cpp) is drawn directly.
  void drawStaticArt(const Group& group, const Transform& t, float alpha);
  /// How static art groups were drawn since the renderer started (for tests and benchmarks).
  struct StaticArtCounts {
    long redrawn = 0;   ///< kept picture drawn anew
    long extended = 0;  ///< appended children drawn onto the kept picture
    long reused = 0;    ///< kept picture shown as it was
    long direct = 0;    ///< drawn without a kept picture
    long mended = 0;    ///< only where children went or changed drawn anew
    long restored = 0;  ///< brought back as it was before its newest children
  };
  const StaticArtCounts& staticArtCounts() const;
  // Internal to the static art drawing: a group on the newest side of a kept picture with
  // its number of children then, and a child appended since with its transform and alpha.
  struct StaticArtLevel {
    const Group* group;
    size_t count;
  };
  struct StaticArtPiece {
    const DisplayObject* object;
    Transform t;
    float alpha;
  };
  // A child of the group when its picture was drawn, with the device pixels it covered.
  struct StaticArtChild {
    std::weak_ptr<const DisplayObject> object;
    const DisplayObject* raw;
    Rect area;
  };

  /// Pictures shown by display objects that are not loaded yet. They are decoded ahead on
  /// a thread of the renderer's own, and after each frame a texture is made of one of them,
  /// so a scene built ahead (behind the loading screen) is ready before its first frame; a
  /// picture drawn before its turn is loaded at once.
  size_t picturesToLoad() const;
  /// Waits until every picture asked for ahead is decoded (for tests and tools, whose
  /// frames come faster than a window's).
  void finishDecoding();
  /// Whether the picture is in memory now.
  bool pictureLoaded(const std::string& path) const;

  /// Texture size in pixels for a picture path, choosing "@2x" as the scale asks.
  bool textureSize(const std::string& path, int* w, int* h);
  SDL_Renderer* raw() const { return renderer_; }
  /// Device pixels a drawing of the object through `t` can cover (at least).
  Rect drawnArea(const DisplayObject& object, const Transform& t) const;
  /// The headless surface (null in a window); holds the last frame after render().
  SDL_Surface* surface() const { return surface_; }

 private:
  /// The tree over the cleared frame (a screen fading over black at a steady frame's cost).
  void drawOverBlack(const DisplayObject& root);
  /// Asks the loader for every picture in use and not loaded, those the tree shows first.
  void askForMissingPictures(const DisplayObject& root);
  struct Impl;
  /// The files a picture may be read from, the best first ("@2x" where the scale asks).
  std::vector<std::string> pictureFiles(const std::string& path) const;
  /// Brings a kept picture up to date by drawing anew only where children went or changed
  /// and drawing appended ones on top; false when it cannot (then it is drawn anew whole).
  bool mendStaticArt(const Group& group, const Transform& t);
  std::unique_ptr<Impl> impl_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Letterbox box_;
};

}  // namespace engine
