// Drawing the display tree with SDL2: every object becomes textured or coloured triangles.
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <mutex>
#include <deque>
#include <condition_variable>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/FontFace.h"
#include "engine/System.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
/// Device pixels per content unit from which the "@2x" pictures are used.
constexpr float kDoubleResolutionFrom = 1.3f;
/// A text texture unused for this many frames is released.
constexpr long kTextCacheFrames = 90;

bool sameTransform(const Transform& p, const Transform& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

/// "images/main/mbg.png" -> "images/main/mbg@2x.png".
std::string doubleResolutionName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "@2x";
  return path.substr(0, dot) + "@2x" + path.substr(dot);
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color colourOf(const Color& c, float alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

/// How far a transform stretches lengths at most (for line widths and circle smoothness).
float stretchOf(const Transform& t) {
  return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

/// Texels on a side of the tiles in which a see-through picture records where it shows.
constexpr int kTileTexels = 8;

/// What a picture's alpha says about drawing it.
struct AlphaSummary {
  /// Every pixel fully opaque: drawn untinted at full opacity it needs no blending.
  bool opaque = false;
  /// Every pixel fully transparent: it never shows, so it is never drawn.
  bool blank = false;
  /// Of a picture that mostly shows nothing, whether each tile of kTileTexels texels has
  /// a pixel that shows, row by row: turned (the star field), it is drawn only there.
  int cols = 0, rows = 0;
  std::vector<bool> shown;
  bool tileShown(int col, int row) const { return shown[static_cast<size_t>(row) * cols + col]; }
};

/// What the picture's alpha says. The picture itself is left as it is (its texture is
/// made from it as before): a 32-bit one with an alpha channel is read in place, one with
/// no transparency at all is opaque, any other is read from a 32-bit copy.
AlphaSummary alphaOf(SDL_Surface* s) {
  AlphaSummary none;
  const SDL_PixelFormat* f = s->format;
  Uint32 key = 0;
  const bool keyed = SDL_GetColorKey(s, &key) == 0;
  if (!f->Amask && !f->palette && !keyed) {
    none.opaque = true;
    return none;
  }
  SDL_Surface* argb = s;
  if (f->BytesPerPixel != 4 || !f->Amask || keyed) {
    argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return none;
  }
  const Uint32 amask = argb->format->Amask;
  if (SDL_LockSurface(argb) != 0) {
    if (argb != s) SDL_FreeSurface(argb);
    return none;
  }
  AlphaSummary a;
  a.cols = (argb->w + kTileTexels - 1) / kTileTexels;
  a.rows = (argb->h + kTileTexels - 1) / kTileTexels;
  a.shown.assign(static_cast<size_t>(a.cols) * a.rows, false);
  Uint32 all = amask, any = 0;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                      static_cast<ptrdiff_t>(y) * argb->pitch);
    const size_t tileRow = static_cast<size_t>(y / kTileTexels) * a.cols;
    for (int x0 = 0; x0 < argb->w; x0 += kTileTexels) {
      Uint32 tileAny = 0;
      for (int x = x0, x1 = std::min(argb->w, x0 + kTileTexels); x < x1; ++x) {
        all &= row[x];
        tileAny |= row[x];
      }
      any |= tileAny;
      if (tileAny & amask) a.shown[tileRow + static_cast<size_t>(x0 / kTileTexels)] = true;
    }
  }
  SDL_UnlockSurface(argb);
  if (argb != s) SDL_FreeSurface(argb);
  a.opaque = (all & amask) == amask;
  a.blank = (any & amask) == 0;
  // Tiles pay only where most of a picture shows nothing (a star field); any other is
  // drawn in as few cells as it can be.
  const auto shownTiles = std::count(a.shown.begin(), a.shown.end(), true);
  if (a.opaque || a.blank || 2 * shownTiles > static_cast<long>(a.shown.size())) {
    a.cols = a.rows = 0;
    a.shown.clear();
  }
  return a;
}

/// The surface in the pixel format SDL makes its texture in (the same choice as
/// SDL_CreateTextureFromSurface's, among the renderer's `formats`), freeing the one given,
/// so that making the texture is a plain copy; as it is when SDL cannot convert it.
SDL_Surface* inTextureFormat(SDL_Surface* s, const std::vector<Uint32>& formats) {
  const bool needAlpha = s->format->Amask || SDL_HasColorKey(s);
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  for (Uint32 f : formats)
    if (f == s->format->format && (SDL_ISPIXELFORMAT_ALPHA(f) == needAlpha)) format = f;
  if (format == SDL_PIXELFORMAT_UNKNOWN && !formats.empty()) {
    format = formats[0];
    for (Uint32 f : formats)
      if (!SDL_ISPIXELFORMAT_FOURCC(f) && SDL_ISPIXELFORMAT_ALPHA(f) == needAlpha) {
        format = f;
        break;
      }
  }
  if (format == SDL_PIXELFORMAT_UNKNOWN || format == s->format->format ||
      SDL_ISPIXELFORMAT_FOURCC(format))
    return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, format, 0);
  if (!converted) return s;
  SDL_FreeSurface(s);
  return converted;
}

/// Decodes picture files on a thread of its own, so that a scene's pictures load while the
/// screen before it goes on (the loading screen waits 2.5 s): one big picture takes longer
/// to decode than a frame lasts. Textures are made from the results on the drawing thread.
class PictureLoader {
 public:
  struct Decoded {
    SDL_Surface* surface = nullptr;  ///< null: no file could be read
    AlphaSummary alpha;
  };
  ~PictureLoader() {
    {
      std::lock_guard<std::mutex> lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (auto& [path, d] : done_)
      if (d.surface) SDL_FreeSurface(d.surface);
  }
  /// The pixel formats the renderer makes textures in (before the first wish).
  void setTextureFormats(std::vector<Uint32> formats) { formats_ = std::move(formats); }
  /// Asks for the picture `path`, read from the first of `files` that can be read.
  void want(const std::string& path, std::vector<std::string> files) {
    {
      std::lock_guard<std::mutex> lock(m_);
      if (!asked_.insert(path).second) return;
      queue_.push_back({path, std::move(files)});
      if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    wake_.notify_all();
  }
  bool asked(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_);
    return asked_.count(path) > 0;
  }
  /// The picture asked for, decoded (waiting while it is being decoded); false if it was
  /// not asked for or its turn has not come (it is then no longer asked for).
  bool take(const std::string& path, Decoded* out) {
    std::unique_lock<std::mutex> lock(m_);
    if (!asked_.count(path)) return false;
    for (auto it = queue_.begin(); it != queue_.end(); ++it)
      if (it->path == path) {
        queue_.erase(it);
        asked_.erase(path);
        return false;
      }
    finished_.wait(lock, [&] { return done_.count(path) > 0; });
    *out = done_[path];
    done_.erase(path);
    asked_.erase(path);
    return true;
  }
  /// Waits until nothing asked for is still to be decoded.
  void finish() {
    std::unique_lock<std::mutex> lock(m_);
    finished_.wait(lock, [&] { return queue_.empty() && !busy_; });
  }
  /// One picture decoded so far, handed over; false when none is.
  bool next(std::string* path, Decoded* out) {
    std::lock_guard<std::mutex> lock(m_);
    if (done_.empty()) return false;
    *path = done_.begin()->first;
    *out = done_.begin()->second;
    done_.erase(done_.begin());
    asked_.erase(*path);
    return true;
  }

 private:
  struct Job {
    std::string path;
    std::vector<std::string> files;
  };
  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(m_);
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) {
          // The error texts SDL keeps for this thread (a missing @2x file sets one) go with it.
          lock.unlock();
          SDL_TLSCleanup();
          return;
        }
        job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
      }
      Decoded d;
      for (const std::string& f : job.files)
        if ((d.surface = IMG_Load(f.c_str()))) break;
      if (d.surface) {
        d.alpha = alphaOf(d.surface);
        d.surface = inTextureFormat(d.surface, formats_);
      }
      {
        std::lock_guard<std::mutex> lock(m_);
        done_[job.path] = d;
        busy_ = false;
      }
      finished_.notify_all();
    }
  }
  std::mutex m_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::set<std::string> asked_;  // in line, being decoded or decoded and not yet handed over
  std::map<std::string, Decoded> done_;
  bool stop_ = false, busy_ = false;
  std::vector<Uint32> formats_;
  std::thread thread_;  // last: started on the first wish, joined before the rest goes
};

}  // namespace

// ---- Renderer -------------------------------------------------------------------------

struct Renderer::Impl {
  Impl(const std::string& dir, Fonts& f) : assetsDir(dir), fonts(f) {}

  struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    AlphaSummary alpha;
  };
  struct TextPicture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  using TextKey = std::tuple<std::string, int, std::string>;  // font, pixel size, text

  std::string assetsDir;
  Fonts& fonts;
  bool headless = true;
  bool ownVideo = false;
  long frame = 0;
  std::map<std::string, Picture> pictures;  // a missing picture has no texture
  PictureLoader loader;
  std::map<TextKey, TextPicture> texts;
  std::set<std::string> warned;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::vector<Vec2> points, normals;  // scratch space of drawPolyline
  // Untextured triangles (strokes, discs, rectangles) wait here and go to SDL in one call
  // until a picture or a text is drawn: a level's hundreds of segments cost one call.
  std::vector<SDL_Vertex> batchVertices;
  std::vector<int> batchIndices;

  /// The kept picture of one static art group: the whole screen, transparent where the
  /// group draws nothing. It holds the group as it was when the change counter stood at
  /// drawnAt, seen through the transform t on a screen of the letterbox box.
  struct StaticArt {
    std::weak_ptr<const DisplayObject> group;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool valid = false;
    /// Whether the picture reproduces the group's drawing exactly. Only opaque shapes do:
    /// a picture or a see-through colour blended into the transparent picture, and the
    /// picture blended onto the screen, would come out darker than drawn directly.
    bool exact = true;
    uint64_t drawnAt = 0;
    Letterbox box;
    Transform t;
    /// The newest side of the group when drawn: the group, its newest child if that is a
    /// group, and so on, with how many children each had. Children appended there since
    /// are drawn on top of the picture without drawing the rest again.
    std::vector<StaticArtLevel> frontier;
    /// The group's children when drawn, each with the device pixels it covered: where a
    /// child goes or changes, only its pixels are drawn anew.
    std::vector<StaticArtChild> children;
    long lastUsed = 0;
    /// The picture as it was before each of the newest children was put on top, newest
    /// last: when that child goes again (a stroke undone), the picture comes back in one
    /// copy instead of drawing again everything the child covered.
    struct Before {
      SDL_Texture* texture = nullptr;
      std::vector<StaticArtChild> children;
      uint64_t drawnAt = 0;
    };
    std::vector<Before> before;
  };
  /// How many pictures before a newest child each kept picture holds.
  static constexpr size_t kKeptBefore = 3;
  std::map<const Group*, StaticArt> staticArt;
  std::vector<StaticArtPiece> pieces;  // children appended since a picture was drawn
  bool recording = false;    // drawing goes into a kept picture
  bool recordExact = true;   // nothing drawn into it so far that it cannot keep exactly
  StaticArtCounts counts;

  void dropStaticArt(StaticArt& a) {
    if (a.texture) SDL_DestroyTexture(a.texture);
    dropBefore(a);
    a = StaticArt{};
  }
  static void dropBefore(StaticArt& a) {
    for (auto& b : a.before)
      if (b.texture) SDL_DestroyTexture(b.texture);
    a.before.clear();
  }
  /// Keeps the picture as it is now, before children are put on top of it.
  void keepBefore(SDL_Renderer* r, StaticArt& a) {
    StaticArt::Before b;
    if (a.before.size() >= kKeptBefore) {  // the oldest one's texture is used again
      b.texture = a.before.front().texture;
      a.before.erase(a.before.begin());
    } else {
      b.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, a.w, a.h);
      if (!b.texture) return;
    }
    if (!copyPicture(r, a.texture, b.texture)) {
      SDL_DestroyTexture(b.texture);
      return;
    }
    b.children = a.children;
    b.drawnAt = a.drawnAt;
    a.before.push_back(std::move(b));
  }
  /// Brings back the picture kept before the newest children when the group's children
  /// are again exactly those it had then, none changed since; false when it is not so.
  /// Kept pictures whose children are no longer the first of the group's go.
  bool restoreBefore(SDL_Renderer* r, StaticArt& a, const Group& group) {
    const auto& kids = group.children();
    auto stillThere = [&](const StaticArt::Before& b) {
      if (kids.size() < b.children.size()) return false;
      for (size_t i = 0; i < b.children.size(); ++i)
        if (kids[i].get() != b.children[i].raw || b.children[i].object.expired() ||
            kids[i]->touchedAt() > b.drawnAt)
          return false;
      return true;
    };
    std::erase_if(a.before, [&](StaticArt::Before& b) {
      if (stillThere(b)) return false;
      if (b.texture) SDL_DestroyTexture(b.texture);
      return true;
    });
    if (a.before.empty() || a.before.back().children.size() != kids.size()) return false;
    StaticArt::Before& b = a.before.back();
    if (!copyPicture(r, b.texture, a.texture)) return false;
    a.children = std::move(b.children);
    SDL_DestroyTexture(b.texture);
    a.before.pop_back();
    return true;
  }
  /// Copies one kept picture's pixels over another's, as they are (no blending); the
  /// drawing goes back to where it went before.
  static bool copyPicture(SDL_Renderer* r, SDL_Texture* from, SDL_Texture* to) {
    SDL_Texture* target = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, to) != 0) return false;
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    const bool ok = SDL_RenderCopy(r, from, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, target);
    return ok;
  }
  void releaseUnusedStaticArt() {
    for (auto it = staticArt.begin(); it != staticArt.end();) {
      if (it->second.group.expired() || frame - it->second.lastUsed > kTextCacheFrames) {
        dropStaticArt(it->second);
        it = staticArt.erase(it);
      } else {
        ++it;
      }
    }
  }

  void queueUntextured(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    if (recording)
      for (const SDL_Vertex& vx : v)
        if (vx.color.a != 255) recordExact = false;
    const int base = static_cast<int>(batchVertices.size());
    batchVertices.insert(batchVertices.end(), v.begin(), v.end());
    for (int i : idx) batchIndices.push_back(base + i);
  }
  void flush(SDL_Renderer* r) {
    if (!batchIndices.empty())
      SDL_RenderGeometry(r, nullptr, batchVertices.data(), static_cast<int>(batchVertices.size()),
                         batchIndices.data(), static_cast<int>(batchIndices.size()));
    batchVertices.clear();
    batchIndices.clear();
  }
  std::weak_ptr<const DisplayObject> lastRoot;

  /// A texture from a surface (which it frees), blended, and smoothed when scaled in a
  /// window; null when SDL refuses it. The surface's pixel size goes to *w, *h.
  SDL_Texture* takeSurface(SDL_Renderer* r, SDL_Surface* s, int* w, int* h) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      if (!headless) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
  }
  /// The picture made from what was decoded of it (the surface is taken); missing, with
  /// a warning, when nothing could be read.
  std::map<std::string, Picture>::iterator addPicture(SDL_Renderer* r, const std::string& path,
                                                     PictureLoader::Decoded& d) {
    Picture pic;
    if (d.surface) {
      pic.alpha = std::move(d.alpha);
      pic.texture = takeSurface(r, d.surface, &pic.w, &pic.h);
    }
    if (!pic.texture)
      warnOnce("picture:" + path, "renderer: picture not found or unreadable: " + assetsDir + "/" + path);
    return pictures.emplace(path, std::move(pic)).first;
  }
  void warnOnce(const std::string& key, const std::string& message) {
    if (warned.insert(key).second) logWarning(message);
  }

  void releaseAll() {
    for (auto& [path, p] : pictures)
      if (p.texture) SDL_DestroyTexture(p.texture);
    pictures.clear();
    for (auto& [key, t] : texts)
      if (t.texture) SDL_DestroyTexture(t.texture);
    texts.clear();
    for (auto& [g, a] : staticArt) dropStaticArt(a);
    staticArt.clear();
  }

  /// Pictures no picture or sprite shows any more (those of a gone scene) are let go;
  /// one shown again is loaded again.
  void releaseUnusedPictures() {
    for (auto it = pictures.begin(); it != pictures.end();) {
      if (pictureUsers(it->first) == 0) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = pictures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void releaseUnusedTexts() {
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > kTextCacheFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }
};

Renderer::Renderer(const ScreenConfig& config, const std::string& assetsDir, Fonts& fonts)
    : impl_(std::make_unique<Impl>(assetsDir, fonts)) {
  const int w = std::max(1, config.width), h = std::max(1, config.height);
  impl_->headless = config.headless;
  if (config.headless) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) impl_->ownVideo = true;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
      window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    if (window_) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    logError(std::string("renderer: cannot create a renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  int ow = w, oh = h;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) {
    ow = w;
    oh = h;
  }
  box_ = Letterbox::fit(ow, oh);
  IMG_Init(IMG_INIT_PNG);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    impl_->loader.setTextureFormats({info.texture_formats, info.texture_formats + info.num_texture_formats});
  if (window_) {
    // The window's first present sets up what it shows through (tens of milliseconds on
    // some systems): done here, in black, it is not part of the game's first frame.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }
}

Renderer::~Renderer() {
  impl_->releaseAll();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (impl_->ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 Renderer::toContent(float px, float py) const {
  return {(px - box_.offsetX) / box_.scale, (py - box_.offsetY) / box_.scale};
}

void Renderer::render(const Group& root) {
  if (!renderer_) return;
  ++impl_->frame;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawOverBlack(root);
  impl_->flush(renderer_);
  SDL_RenderPresent(renderer_);
  impl_->releaseUnusedTexts();
  impl_->releaseUnusedStaticArt();
  impl_->releaseUnusedPictures();
  impl_->lastRoot = root.weak_from_this();
  // Pictures shown by objects made since (a scene built behind the loading screen or
  // fading in) are decoded ahead of their first draw, on the loader's thread; a texture is
  // made of one of them a frame.
  std::string decoded;
  PictureLoader::Decoded d;
  while (impl_->loader.next(&decoded, &d)) {
    if (pictureUsers(decoded) == 0 || impl_->pictures.count(decoded)) {  // no longer wanted
      if (d.surface) SDL_FreeSurface(d.surface);
      continue;
    }
    impl_->addPicture(renderer_, decoded, d);
    break;
  }
  askForMissingPictures(root);
}

namespace {

/// The pictures of the tree's visible branches (at any opacity: a screen fading in from
/// nought is drawn next), in drawing order.
void collectShownPictures(const DisplayObject& o, std::vector<const std::string*>& out) {
  if (!o.isVisible) return;
  if (const auto* image = dynamic_cast<const Image*>(&o)) {
    out.push_back(&image->path());
  } else if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) {
    out.push_back(&sprite->path());
  } else if (const auto* group = dynamic_cast<const Group*>(&o)) {
    for (const auto& c : group->children()) collectShownPictures(*c, out);
  }
}

}  // namespace

void Renderer::askForMissingPictures(const DisplayObject& root) {
  auto missing = [&](const std::string& path) {
    return !impl_->pictures.count(path) && !impl_->loader.asked(path);
  };
  bool any = false;
  for (const auto& [path, users] : picturesInUse())
    if (missing(path)) {
      any = true;
      break;
    }
  if (!any) return;
  // What the screen shows goes first in the loader's line, so that a picture about to be
  // drawn is not still waiting behind those of screens built ahead.
  std::vector<const std::string*> shown;
  collectShownPictures(root, shown);
  for (const std::string* path : shown)
    if (missing(*path)) impl_->loader.want(*path, pictureFiles(*path));
  for (const auto& [path, users] : picturesInUse())
    if (missing(path)) impl_->loader.want(path, pictureFiles(path));
}

void Renderer::drawOverBlack(const DisplayObject& root) {
  if (!root.isVisible || root.alpha <= 0) return;
  const auto* group = dynamic_cast<const Group*>(&root);
  // A screen fading to or from black is the one shown child of the tree, partly
  // transparent, over the black of the cleared frame. It is drawn at full opacity and then
  // veiled in black: what a fade shows, at the cost of a steady frame and one rectangle,
  // where dimming each of its pictures would blend every one of them (the backgrounds too).
  const DisplayObject* fading = nullptr;
  int shown = 0;
  if (group)
    for (const auto& c : group->children())
      if (c->isVisible && c->alpha > 0) {
        ++shown;
        fading = c.get();
      }
  const bool veil = shown == 1 && root.alpha >= 1 && fading->alpha < 1;
  if (!veil) {
    root.draw(*this, Transform::of(root), std::min<float>(root.alpha, 1.f));
    return;
  }
  fading->draw(*this, Transform::of(root).then(Transform::of(*fading)), 1.f);
  impl_->flush(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, static_cast<Uint8>(std::lround(255 * (1 - fading->alpha))));
  SDL_RenderFillRect(renderer_, nullptr);
}

void Renderer::finishDecoding() { impl_->loader.finish(); }

size_t Renderer::picturesToLoad() const {
  size_t n = 0;
  for (const auto& [path, users] : picturesInUse()) n += impl_->pictures.count(path) == 0;
  return n;
}
bool Renderer::pictureLoaded(const std::string& path) const {
  auto it = impl_->pictures.find(path);
  return it != impl_->pictures.end() && it->second.texture;
}

bool Renderer::screenshot(const std::string& path) {
  if (!renderer_) return false;
  SDL_RenderFlush(renderer_);
  if (surface_) {
    if (IMG_SavePNG(surface_, path.c_str()) == 0) return true;
    logError("renderer: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  // In a window the back buffer is undefined after a present: draw the last tree again
  // and read it back before presenting.
  if (auto root = impl_->lastRoot.lock()) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    drawOverBlack(*root);
    impl_->flush(renderer_);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) logError("renderer: cannot write " + path + ": " + SDL_GetError());
  if (shot) SDL_FreeSurface(shot);
  SDL_RenderPresent(renderer_);
  return ok;
}

namespace {

/// Appends one vertex: a point in the object's units, through its transform and the
/// letterbox, to device pixels.
void pushVertex(std::vector<SDL_Vertex>& out, const Letterbox& box, const Transform& t, Vec2 local,
                SDL_Color colour, float u = 0, float v = 0) {
  const Vec2 c = t.apply(local);
  SDL_Vertex vx;
  vx.position = {box.offsetX + c.x * box.scale, box.offsetY + c.y * box.scale};
  vx.color = colour;
  vx.tex_coord = {u, v};
  out.push_back(vx);
}

void pushQuadIndices(std::vector<int>& idx, int base) {
  const int q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  idx.insert(idx.end(), q, q + 6);
}

/// Device pixels on a side of the screen tiles through which a mostly empty turned
/// picture is drawn.
constexpr int kScreenTile = 8;

/// Draws the triangles (indices `idx` into `v`) of a turned picture that mostly shows
/// nothing only where it shows: through clip rectangles over the screen tiles its visible
/// texel tiles reach. The triangles are the same as drawn whole, so every pixel drawn comes
/// out the same; the screen tiles do not overlap, so none is drawn twice.
void drawWhereShown(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& v,
                    const std::vector<int>& idx, const Letterbox& box, SDL_Texture* tex, int tw,
                    int th, const Transform& t, Rect r, float u0, float u1, const AlphaSummary& a) {
  const int screenW = static_cast<int>(std::ceil(box.visibleWidth * box.scale));
  const int screenH = static_cast<int>(std::ceil(box.visibleHeight * box.scale));
  SDL_Rect outer{0, 0, screenW, screenH};  // a clip already set (a kept picture being mended)
  const bool clipped = SDL_RenderIsClipEnabled(renderer);
  if (clipped) SDL_RenderGetClipRect(renderer, &outer);
  const int cols = (screenW + kScreenTile - 1) / kScreenTile;
  const int rows = (screenH + kScreenTile - 1) / kScreenTile;
  if (cols <= 0 || rows <= 0) return;
  std::vector<uint8_t> reached(static_cast<size_t>(cols) * rows, 0);
  // Each run of visible texel tiles along a row marks the screen tiles its corners span.
  const float texX0 = u0 * static_cast<float>(tw), texX1 = u1 * static_cast<float>(tw);
  const float w = r.right - r.left, h = r.bottom - r.top;
  auto device = [&](float texX, float texY) {
    const Vec2 local{r.left + w * (texX - texX0) / (texX1 - texX0),
                     r.top + h * texY / static_cast<float>(th)};
    const Vec2 c = t.apply(local);
    return Vec2{box.offsetX + c.x * box.scale, box.offsetY + c.y * box.scale};
  };
  const int c0 = std::clamp(static_cast<int>(texX0) / kTileTexels, 0, a.cols);
  const int c1 = std::clamp((static_cast<int>(std::ceil(texX1)) + kTileTexels - 1) / kTileTexels, 0, a.cols);
  for (int row = 0; row < a.rows; ++row) {
    for (int c = c0; c < c1;) {
      if (!a.tileShown(c, row)) {
        ++c;
        continue;
      }
      const int start = c;
      while (c < c1 && a.tileShown(c, row)) ++c;
      const float x0 = std::max(texX0, static_cast<float>(start * kTileTexels));
      const float x1 = std::min(texX1, static_cast<float>(c * kTileTexels));
      const float y0 = static_cast<float>(row * kTileTexels);
      const float y1 = std::min(static_cast<float>(th), static_cast<float>((row + 1) * kTileTexels));
      const Vec2 q[4] = {device(x0, y0), device(x1, y0), device(x1, y1), device(x0, y1)};
      float left = q[0].x, right = q[0].x, top = q[0].y, bottom = q[0].y;
      for (const Vec2& p : q) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
      }
      // One pixel more on every side: a texel reaches the pixels whose centres it covers.
      const int tx0 = std::clamp(static_cast<int>(std::floor(left - 1)) / kScreenTile, 0, cols);
      const int tx1 = std::clamp(static_cast<int>(std::floor(right + 1)) / kScreenTile + 1, 0, cols);
      const int ty0 = std::clamp(static_cast<int>(std::floor(top - 1)) / kScreenTile, 0, rows);
      const int ty1 = std::clamp(static_cast<int>(std::floor(bottom + 1)) / kScreenTile + 1, 0, rows);
      if (right + 1 < 0 || bottom + 1 < 0) continue;
      for (int sy = ty0; sy < ty1; ++sy)
        std::fill(reached.begin() + sy * cols + tx0, reached.begin() + sy * cols + tx1, 1);
    }
  }
  // The device bounds of each cell (six indices: two triangles).
  std::vector<SDL_FRect> cellBounds;
  for (size_t k = 0; k + 5 < idx.size(); k += 6) {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (size_t m = k; m < k + 6; ++m) {
      const SDL_FPoint& p = v[static_cast<size_t>(idx[m])].position;
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    cellBounds.push_back({left, top, right - left, bottom - top});
  }
  std::vector<int> some;
  // Each run of reached screen tiles along a row of them is one clip rectangle, through
  // which the cells that reach it are drawn.
  for (int sy = 0; sy < rows; ++sy) {
    for (int sx = 0; sx < cols;) {
      if (!reached[static_cast<size_t>(sy) * cols + sx]) {
        ++sx;
        continue;
      }
      const int start = sx;
      while (sx < cols && reached[static_cast<size_t>(sy) * cols + sx]) ++sx;
      SDL_Rect run{start * kScreenTile, sy * kScreenTile, (sx - start) * kScreenTile, kScreenTile};
      SDL_Rect clip;
      if (!SDL_IntersectRect(&run, &outer, &clip)) continue;
      some.clear();
      for (size_t cell = 0; cell < cellBounds.size(); ++cell) {
        const SDL_FRect& b = cellBounds[cell];
        if (b.x > clip.x + clip.w || b.x + b.w < clip.x || b.y > clip.y + clip.h || b.y + b.h < clip.y)
          continue;
        some.insert(some.end(), idx.begin() + static_cast<std::ptrdiff_t>(cell * 6),
                    idx.begin() + static_cast<std::ptrdiff_t>(cell * 6 + 6));
      }
      if (some.empty()) continue;
      SDL_RenderSetClipRect(renderer, &clip);
      SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), some.data(),
                         static_cast<int>(some.size()));
    }
  }
  SDL_RenderSetClipRect(renderer, clipped ? &outer : nullptr);
}

/// Draws a texture over a local rectangle through a transform. SDL's software triangle
/// filler overflows (and crashes, or smears) on big textured triangles, as the 1500-unit
/// star field is when it turns; a turned quad is therefore drawn as a grid of small cells
/// that keeps every triangle within its range. Most pictures stay a single cell. Cells
/// wholly off the screen are left out, and so, for a see-through picture that knows where
/// it shows (`alpha`), are its tiles with nothing to show: a turned star field is mostly
/// empty sky beyond the screen.
void drawTextureCells(SDL_Renderer* renderer, std::vector<SDL_Vertex>& v, std::vector<int>& idx,
                      const Letterbox& box, SDL_Texture* tex, int tw, int th, const Transform& t,
                      Rect r, float u0, float u1, SDL_Color col, const AlphaSummary* alpha) {
  v.clear();
  idx.clear();
  const float w = r.right - r.left, h = r.bottom - r.top;
  const Vec2 p0 = t.apply({r.left, r.top}), p1 = t.apply({r.right, r.top}),
             p3 = t.apply({r.left, r.bottom});
  const float spanX = std::hypot(p1.x - p0.x, p1.y - p0.y) * box.scale;
  const float spanY = std::hypot(p3.x - p0.x, p3.y - p0.y) * box.scale;
  const float texSpanX = (u1 - u0) * static_cast<float>(tw), texSpanY = static_cast<float>(th);
  constexpr float kMaxCellPixels = 256, kMaxCellTexels = 512;
  // An unturned, unmirrored picture goes through SDL's rectangle copy, which neither
  // crashes nor wants cells (cells there would show seams). A mirrored one does not.
  const bool turned = std::fabs(t.b) > 1e-6f || std::fabs(t.c) > 1e-6f || t.a < 0 || t.d < 0;
  auto cells = [&](float pixels, float texels) {
    if (!turned) return 1;
    const float n = std::ceil(std::max(pixels / kMaxCellPixels, texels / kMaxCellTexels));
    return std::clamp(static_cast<int>(n), 1, 32);
  };
  const float screenW = box.visibleWidth * box.scale, screenH = box.visibleHeight * box.scale;
  auto offScreen = [&](std::initializer_list<int> corners) {
    float x0 = screenW, y0 = screenH, x1 = 0, y1 = 0;
    for (int k : corners) {
      const SDL_FPoint& p = v[static_cast<size_t>(k)].position;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= screenW || y0 >= screenH;
  };
  const int nx = cells(spanX, texSpanX), ny = cells(spanY, texSpanY);
  for (int j = 0; j <= ny; ++j) {
    const float fy = static_cast<float>(j) / static_cast<float>(ny);
    for (int i = 0; i <= nx; ++i) {
      const float fx = static_cast<float>(i) / static_cast<float>(nx);
      pushVertex(v, box, t, {r.left + w * fx, r.top + h * fy}, col, u0 + (u1 - u0) * fx, fy);
    }
  }
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const int a = j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
      if (offScreen({a, b, c, d})) continue;
      const int q[6] = {a, b, d, a, d, c};
      idx.insert(idx.end(), q, q + 6);
    }
  }
  if (idx.empty()) return;
  if (turned && alpha && alpha->cols > 0)
    drawWhereShown(renderer, v, idx, box, tex, tw, th, t, r, u0, u1, *alpha);
  else
    SDL_RenderGeometry(renderer, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

}  // namespace

std::vector<std::string> Renderer::pictureFiles(const std::string& path) const {
  std::vector<std::string> files;
  if (box_.scale >= kDoubleResolutionFrom) {
    const std::string hi = impl_->assetsDir + "/" + doubleResolutionName(path);
    if (fileExists(hi)) files.push_back(hi);
  }
  files.push_back(impl_->assetsDir + "/" + path);
  return files;
}

bool Renderer::textureSize(const std::string& path, int* w, int* h) {
  if (!renderer_) return false;
  auto& pics = impl_->pictures;
  auto it = pics.find(path);
  if (it == pics.end()) {
    PictureLoader::Decoded d;
    if (!impl_->loader.take(path, &d)) {  // not asked for ahead: read now
      for (const std::string& f : pictureFiles(path))
        if ((d.surface = IMG_Load(f.c_str()))) break;
      if (d.surface) d.alpha = alphaOf(d.surface);
    }
    it = impl_->addPicture(renderer_, path, d);
  }
  if (!it->second.texture) return false;
  if (w) *w = it->second.w;
  if (h) *h = it->second.h;
  return true;
}

void Renderer::drawTexturedQuad(const std::string& path, const Transform& t, float w, float h,
                                float u0, float u1, const Color& tint, float alpha, float anchorX,
                                float anchorY) {
  if (!renderer_ || alpha * tint.a <= 0) return;
  if (impl_->recording) impl_->recordExact = false;
  int tw = 0, th = 0;
  if (!textureSize(path, &tw, &th)) {
    drawRect(w, h, anchorX, anchorY, t, Color{1, 0, 1, 1}, alpha);  // the missing picture
    return;
  }
  const Impl::Picture& pic = impl_->pictures[path];
  if (pic.alpha.blank) return;
  SDL_Texture* tex = pic.texture;
  // An opaque picture drawn untinted at full opacity covers what lies below exactly as
  // blended, at a fraction of the cost; a fade or a tint still blends.
  const Color c = tint;
  const bool solid = pic.alpha.opaque && alpha * c.a >= 1 && c.r == 1 && c.g == 1 && c.b == 1;
  SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // Keep half a texel inside a frame's edges that border another frame of the strip.
  if (tw > 0) {
    const float half = 0.5f / static_cast<float>(tw);
    if (u0 > 0) u0 += half;
    if (u1 < 1) u1 -= half;
  }
  const float left = -anchorX * w, top = -anchorY * h;
  impl_->flush(renderer_);
  drawTextureCells(renderer_, impl_->vertices, impl_->indices, box_, tex, tw, th, t,
                   {left, top, left + w, top + h}, u0, u1, colourOf(tint, alpha), &pic.alpha);
}

void Renderer::drawText(const DisplayObject& object, const Transform& t, float alpha) {
  const Text* text = dynamic_cast<const Text*>(&object);
  if (!renderer_ || !text || text->text().empty() || alpha * text->fill.get().a <= 0) return;
  if (impl_->recording) impl_->recordExact = false;
  Fonts& fonts = impl_->fonts;
  if (!fonts.has(text->font())) {
    impl_->warnOnce("font:" + text->font(), "renderer: unknown font \"" + text->font() + "\"");
    return;
  }
  const float size = text->size();
  if (size <= 0) return;
  const int px = std::max(1, static_cast<int>(std::lround(size * box_.scale)));
  Impl::TextKey key{text->font(), px, text->text()};
  auto it = impl_->texts.find(key);
  if (it == impl_->texts.end()) {
    Impl::TextPicture pic;
    // Drawn white once; the colour comes from the vertices, so every tint shares it.
    if (auto face = fonts.face(text->font(), px)) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(face->font, text->text().c_str(),
                                                  SDL_Color{255, 255, 255, 255}))
        pic.texture = impl_->takeSurface(renderer_, s, &pic.w, &pic.h);
    }
    it = impl_->texts.emplace(key, pic).first;
  }
  it->second.lastUsed = impl_->frame;
  if (!it->second.texture) return;

  // Content size of the rendered text, placed inside the text's box by its alignment.
  const float k = size / static_cast<float>(px);
  const float tw = static_cast<float>(it->second.w) * k, th = static_cast<float>(it->second.h) * k;
  const float boxW = text->width(), boxH = text->height();
  const float left = -text->anchorX * boxW, top = -text->anchorY * boxH;
  float x0 = left;
  if (text->align() == Align::Center) x0 = left + (boxW - tw) / 2;
  else if (text->align() == Align::Right) x0 = left + boxW - tw;
  const float y0 = top + (boxH - th) / 2;

  impl_->flush(renderer_);
  drawTextureCells(renderer_, impl_->vertices, impl_->indices, box_, it->second.texture,
                   it->second.w, it->second.h, t, {x0, y0, x0 + tw, y0 + th}, 0, 1,
                   colourOf(text->fill, alpha), nullptr);
}

void Renderer::drawPolyline(const std::vector<Vec2>& input, float width, const Transform& t,
                            const Color& c, float alpha) {
  if (!renderer_ || alpha * c.a <= 0 || width <= 0) return;
  // Points closer than this are one point (a finger that rests draws duplicates).
  std::vector<Vec2>& pts = impl_->points;
  pts.clear();
  for (const Vec2& p : input) {
    if (pts.empty()) {
      pts.push_back(p);
      continue;
    }
    const float dx = p.x - pts.back().x, dy = p.y - pts.back().y;
    if (dx * dx + dy * dy > 1e-8f) pts.push_back(p);
  }
  if (pts.size() < 2) return;

  const float hw = width / 2;
  const SDL_Color col = colourOf(c, alpha);
  auto& v = impl_->vertices;
  auto& idx = impl_->indices;
  v.clear();
  idx.clear();
  const size_t n = pts.size();
  std::vector<Vec2>& normals = impl_->normals;
  normals.resize(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    const float dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y;
    const float len = std::hypot(dx, dy);
    normals[i] = {-dy / len, dx / len};
  }
  // One strip: a pair of vertices (left, right of the stroke) per point, mitred at the
  // joins. A turn so sharp that the mitre would reach far out ends the strip there and
  // starts a new one, with a bevel filling the gap on the outer side.
  bool connect = false;  // whether the last pair joins the next with a quad
  int lastPair = 0;      // index of the last pair's left vertex
  auto pushPair = [&](Vec2 p, Vec2 off) {
    const int base = static_cast<int>(v.size());
    pushVertex(v, box_, t, {p.x + off.x, p.y + off.y}, col);
    pushVertex(v, box_, t, {p.x - off.x, p.y - off.y}, col);
    if (connect) {
      const int a = lastPair, b = lastPair + 1;
      const int q[6] = {a, b, base, b, base + 1, base};
      idx.insert(idx.end(), q, q + 6);
    }
    lastPair = base;
    connect = true;
  };
  pushPair(pts[0], {normals[0].x * hw, normals[0].y * hw});
  for (size_t i = 1; i + 1 < n; ++i) {
    const Vec2 n0 = normals[i - 1], n1 = normals[i];
    Vec2 m{n0.x + n1.x, n0.y + n1.y};
    const float mlen = std::hypot(m.x, m.y);
    const float cosHalf = mlen > 1e-6f ? (m.x * n1.x + m.y * n1.y) / mlen : 0;
    if (cosHalf > 0.25f) {
      const float s = hw / (cosHalf * mlen);
      pushPair(pts[i], {m.x * s, m.y * s});
    } else {
      pushPair(pts[i], {n0.x * hw, n0.y * hw});
      const int endBase = lastPair;
      connect = false;
      pushPair(pts[i], {n1.x * hw, n1.y * hw});
      const int startBase = lastPair;
      const int centre = static_cast<int>(v.size());
      pushVertex(v, box_, t, pts[i], col);
      const int bevel[6] = {centre, endBase, startBase, centre, endBase + 1, startBase + 1};
      idx.insert(idx.end(), bevel, bevel + 6);
    }
  }
  pushPair(pts[n - 1], {normals[n - 2].x * hw, normals[n - 2].y * hw});
  impl_->queueUntextured(v, idx);
}

void Renderer::drawCircle(float radius, const Transform& t, const Color& c, float alpha) {
  if (!renderer_ || alpha * c.a <= 0 || radius <= 0) return;
  // About 3 device pixels per edge keeps the rim smooth.
  const float deviceRadius = radius * box_.scale * stretchOf(t);
  const int segments = std::clamp(static_cast<int>(2 * kPi * deviceRadius / 3), 16, 256);
  const SDL_Color col = colourOf(c, alpha);
  auto& v = impl_->vertices;
  auto& idx = impl_->indices;
  v.clear();
  idx.clear();
  pushVertex(v, box_, t, {0, 0}, col);
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    pushVertex(v, box_, t, {radius * std::cos(a), radius * std::sin(a)}, col);
  }
  for (int i = 0; i < segments; ++i) {
    const int q[3] = {0, 1 + i, 1 + (i + 1) % segments};
    idx.insert(idx.end(), q, q + 3);
  }
  impl_->queueUntextured(v, idx);
}

void Renderer::drawRect(float w, float h, float anchorX, float anchorY, const Transform& t,
                        const Color& c, float alpha) {
  if (!renderer_ || alpha * c.a <= 0) return;
  const float left = -anchorX * w, top = -anchorY * h;
  const SDL_Color col = colourOf(c, alpha);
  auto& v = impl_->vertices;
  auto& idx = impl_->indices;
  v.clear();
  idx.clear();
  pushVertex(v, box_, t, {left, top}, col);
  pushVertex(v, box_, t, {left + w, top}, col);
  pushVertex(v, box_, t, {left + w, top + h}, col);
  pushVertex(v, box_, t, {left, top + h}, col);
  pushQuadIndices(idx, 0);
  impl_->queueUntextured(v, idx);
}

// ---- Static art ----------------------------------------------------------------------

namespace {

bool isEmptyArea(const Rect& r) { return !(r.right > r.left && r.bottom > r.top); }

/// Widens r to take in `add` as well.
void widen(Rect& r, const Rect& add) {
  if (isEmptyArea(add)) return;
  if (isEmptyArea(r)) {
    r = add;
    return;
  }
  r = {std::min(r.left, add.left), std::min(r.top, add.top), std::max(r.right, add.right),
       std::max(r.bottom, add.bottom)};
}

bool overlap(const Rect& p, const Rect& q) {
  return !isEmptyArea(p) && !isEmptyArea(q) && p.left < q.right && q.left < p.right &&
         p.top < q.bottom && q.top < p.bottom;
}

/// Widens r (content units) over everything the object draws through t.
void widenByDrawing(const DisplayObject& o, const Transform& t, Rect& r) {
  if (const auto* g = dynamic_cast<const Group*>(&o)) {
    for (const DisplayPtr& c : g->children())
      if (c->isVisible && c->alpha > 0) widenByDrawing(*c, t.then(Transform::of(*c)), r);
    return;
  }
  if (const auto* line = dynamic_cast<const Line*>(&o)) {
    // Half the width about every point; a mitred join of a longer line reaches out to
    // four times that.
    const float reach =
        (line->points().size() > 2 ? 2.f : 0.5f) * line->strokeWidth * stretchOf(t);
    for (const Vec2& p : line->points()) {
      const Vec2 c = t.apply(p);
      widen(r, {c.x - reach, c.y - reach, c.x + reach, c.y + reach});
    }
    return;
  }
  // Pictures, texts, discs and rectangles keep within their box about the anchor.
  const float w = o.width(), h = o.height(), left = -o.anchorX * w, top = -o.anchorY * h;
  widen(r, boundsOf(t, left, top, left + w, top + h));
}

/// The group's newest side: it, its newest child while that is a group, with their counts.
void frontierOf(const Group& group, std::vector<Renderer::StaticArtLevel>& out) {
  out.clear();
  for (const Group* g = &group; g;) {
    out.push_back({g, g->numChildren()});
    g = g->numChildren() ? dynamic_cast<const Group*>(g->children().back().get()) : nullptr;
  }
}

}  // namespace

const Renderer::StaticArtCounts& Renderer::staticArtCounts() const { return impl_->counts; }

Rect Renderer::drawnArea(const DisplayObject& object, const Transform& t) const {
  Rect r{};
  widenByDrawing(object, t, r);
  if (isEmptyArea(r)) return Rect{};
  // Two device pixels more on every side for the rasteriser's rounding.
  constexpr float kMargin = 2;
  return {box_.offsetX + r.left * box_.scale - kMargin, box_.offsetY + r.top * box_.scale - kMargin,
          box_.offsetX + r.right * box_.scale + kMargin,
          box_.offsetY + r.bottom * box_.scale + kMargin};
}

bool Renderer::mendStaticArt(const Group& group, const Transform& t) {
  Impl& im = *impl_;
  Impl::StaticArt& art = im.staticArt[&group];
  const std::vector<DisplayPtr>& kids = group.children();
  // The children kept in their order (those drawn then and still there, in the same
  // order) and, from firstNew on, the ones on top that were not drawn then. Every pixel a
  // child that went, moved above or changed covered is dirty, with those it covers now.
  std::vector<StaticArtChild> now;
  now.reserve(kids.size());
  Rect dirty{};
  size_t j = 0, firstNew = kids.size();
  const auto& was = art.children;
  for (size_t i = 0; i < kids.size(); ++i) {
    const DisplayObject* c = kids[i].get();
    size_t p = j;
    while (p < was.size() && was[p].raw != c) ++p;
    if (p == was.size() || was[p].object.expired()) {  // not drawn then (or in a gone one's place)
      firstNew = i;
      break;
    }
    for (; j < p; ++j) widen(dirty, was[j].area);
    j = p + 1;
    if (c->touchedAt() > art.drawnAt) {
      const Rect area = drawnArea(*c, t.then(Transform::of(*c)));
      widen(dirty, was[p].area);
      widen(dirty, area);
      now.push_back({kids[i], c, area});
    } else {
      now.push_back(was[p]);
    }
  }
  for (; j < was.size(); ++j) widen(dirty, was[j].area);

  SDL_Rect clip{0, 0, 0, 0};
  if (!isEmptyArea(dirty)) {
    const int x0 = std::max(0, static_cast<int>(std::floor(dirty.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(dirty.top)));
    const int x1 = std::min(art.w, static_cast<int>(std::ceil(dirty.right)));
    const int y1 = std::min(art.h, static_cast<int>(std::ceil(dirty.bottom)));
    if (x1 > x0 && y1 > y0) clip = {x0, y0, x1 - x0, y1 - y0};
  }
  auto done = [&] {
    art.children = std::move(now);
    art.drawnAt = DisplayObject::changeCount();
    frontierOf(group, art.frontier);
  };
  if (clip.w == 0 && firstNew == kids.size()) {  // nothing that shows changed (the layer's own fade)
    done();
    ++im.counts.reused;
    return true;
  }
  im.flush(renderer_);
  if (SDL_SetRenderTarget(renderer_, art.texture) != 0) return false;
  im.recording = true;
  im.recordExact = true;
  if (clip.w > 0) {
    // Clear the dirty pixels, then draw there again every kept child that reaches them, in
    // order; outside them the picture is already right.
    SDL_RenderSetClipRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Rect within{static_cast<float>(clip.x), static_cast<float>(clip.y),
                      static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y + clip.h)};
    for (size_t i = 0; i < now.size(); ++i) {
      const DisplayPtr& c = kids[i];
      if (!c->isVisible || c->alpha <= 0 || !overlap(now[i].area, within)) continue;
      c->draw(*this, t.then(Transform::of(*c)), std::min<float>(c->alpha, 1.f));
    }
    im.flush(renderer_);
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  for (size_t i = firstNew; i < kids.size(); ++i) {
    const DisplayPtr& c = kids[i];
    const Transform ct = t.then(Transform::of(*c));
    now.push_back({c, c.get(), drawnArea(*c, ct)});
    if (c->isVisible && c->alpha > 0) c->draw(*this, ct, std::min<float>(c->alpha, 1.f));
  }
  im.flush(renderer_);
  im.recording = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  art.exact = art.exact && im.recordExact;
  done();
  ++im.counts.mended;
  return true;
}

/// The children appended on the newest side of a group since `drawnAt`, in drawing order;
/// false when anything else changed there (then the picture must be drawn anew).
static bool appendedSince(uint64_t drawnAt, const std::vector<Renderer::StaticArtLevel>& frontier,
                          size_t level, const Group& g, const Transform& t, float alpha,
                          std::vector<Renderer::StaticArtPiece>& out) {
  if (level >= frontier.size() || frontier[level].group != &g) return false;
  if (g.changedAt() > drawnAt) return false;
  const size_t drawn = frontier[level].count, n = g.numChildren();
  if (n < drawn) return false;
  if (drawn > 0) {
    // Children before the newest one drawn are untouched (else g would be changed); the
    // newest one drawn may have had children appended on its own newest side.
    const DisplayPtr& last = g.child(drawn - 1);
    if (last->touchedAt() > drawnAt) {
      const auto* inner = dynamic_cast<const Group*>(last.get());
      if (!inner) return false;
      const float a = last->isVisible ? alpha * last->alpha : 0.f;
      if (!appendedSince(drawnAt, frontier, level + 1, *inner, t.then(Transform::of(*last)), a,
                         out))
        return false;
    }
  }
  for (size_t k = drawn; k < n; ++k) {
    const DisplayPtr& c = g.child(k);
    const float a = alpha * c->alpha;
    if (!c->isVisible || a <= 0) continue;
    out.push_back({c.get(), t.then(Transform::of(*c)), std::min(a, 1.f)});
  }
  return true;
}

void Renderer::drawStaticArt(const Group& group, const Transform& t, float alpha) {
  if (!renderer_) return;
  Impl& im = *impl_;
  auto direct = [&] {
    ++im.counts.direct;
    group.drawChildren(*this, t, alpha);
  };
  // A see-through group would blend its own overlaps differently from a kept picture; a
  // group inside one being kept simply goes into the outer picture.
  if (im.recording || alpha < 1 || group.weak_from_this().expired() ||
      !SDL_RenderTargetSupported(renderer_))
    return direct();
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return direct();

  Impl::StaticArt& art = im.staticArt[&group];
  if (art.group.lock().get() != &group) {  // a new group (perhaps where a gone one was)
    im.dropStaticArt(art);
    art.group = group.weak_from_this();
  }
  art.lastUsed = im.frame;
  if (!art.texture || art.w != ow || art.h != oh) {
    if (art.texture) SDL_DestroyTexture(art.texture);
    art.valid = false;
    art.w = ow;
    art.h = oh;
    art.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
    if (!art.texture) {
      im.warnOnce("static art", std::string("renderer: no picture for static art: ") +
                                    SDL_GetError());
      return direct();
    }
    SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(art.texture, SDL_ScaleModeNearest);
  }

  const bool sameView = art.valid && art.box == box_ && sameTransform(art.t, t);
  bool redraw = true;
  if (sameView && group.touchedAt() <= art.drawnAt) {
    if (!art.exact) return direct();
    ++im.counts.reused;
  } else {
    im.pieces.clear();
    const bool extend =
        sameView && art.exact && appendedSince(art.drawnAt, art.frontier, 0, group, t, 1.f, im.pieces);
    im.flush(renderer_);
    if (!extend && sameView && art.exact && im.restoreBefore(renderer_, art, group)) {
      ++im.counts.restored;
      art.drawnAt = DisplayObject::changeCount();
      frontierOf(group, art.frontier);
      SDL_RenderCopy(renderer_, art.texture, nullptr, nullptr);
      return;
    }
    // A child put on top of the group (a new stroke begun): the picture without it is kept.
    if (extend)
      for (const auto& p : im.pieces)
        if (p.object->parent() == &group) {
          im.keepBefore(renderer_, art);
          break;
        }
    if (!extend && sameView && art.exact && mendStaticArt(group, t)) {
      if (!art.exact) {
        --im.counts.mended;
        return direct();
      }
      im.flush(renderer_);
      SDL_RenderCopy(renderer_, art.texture, nullptr, nullptr);
      return;
    }
    redraw = !extend;
    im.flush(renderer_);  // what lies below goes to the screen first
    if (SDL_SetRenderTarget(renderer_, art.texture) != 0) {
      art.valid = false;
      return direct();
    }
    im.recording = true;
    im.recordExact = true;
    if (redraw) {
      im.dropBefore(art);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
      SDL_RenderClear(renderer_);
      group.drawChildren(*this, t, 1.f);
      ++im.counts.redrawn;
      art.children.clear();
      for (const DisplayPtr& c : group.children())
        art.children.push_back({c, c.get(), drawnArea(*c, t.then(Transform::of(*c)))});
    } else {
      for (const auto& p : im.pieces) p.object->draw(*this, p.t, p.alpha);
      ++im.counts.extended;
      // Appended inside the newest child drawn widens its pixels; appended on top adds one.
      const size_t drawn = art.children.size();
      for (const auto& p : im.pieces)
        if (p.object->parent() != &group && drawn > 0)
          widen(art.children[drawn - 1].area, drawnArea(*p.object, p.t));
      for (size_t k = drawn; k < group.numChildren(); ++k) {
        const DisplayPtr& c = group.child(k);
        art.children.push_back({c, c.get(), drawnArea(*c, t.then(Transform::of(*c)))});
      }
    }
    im.flush(renderer_);
    im.recording = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    art.exact = redraw ? im.recordExact : art.exact && im.recordExact;
    art.valid = true;
    art.drawnAt = DisplayObject::changeCount();
    art.box = box_;
    art.t = t;
    frontierOf(group, art.frontier);
    if (!art.exact) {
      --(redraw ? im.counts.redrawn : im.counts.extended);
      return direct();
    }
  }
  im.flush(renderer_);
  SDL_RenderCopy(renderer_, art.texture, nullptr, nullptr);
}

}  // namespace engine
