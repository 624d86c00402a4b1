// The display tree: groups, pictures, sprites, texts, lines, circles and rectangles.
//
// Positions are content units (640 x 960 content area, origin top left, y down).
// Rotation is in degrees, clockwise, never wrapped. Alpha multiplies down the tree.
// Objects are shared_ptr-held; a group owns its children. Removing an object from the
// tree destroys it: its body leaves the physics world, its tweens and timers stop, and
// its handlers are never called again (destroyed() turns true).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Vec2.h"

namespace engine {

class Body;
class DisplayObject;
class Fonts;
class Group;
struct TouchEvent;
struct CollisionEvent;

/// A colour with components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color rgb255(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  bool operator==(const Color&) const = default;
};

namespace detail {
/// Records that something an object draws has changed (see DisplayObject::changedAt).
void lookChanged(DisplayObject* owner);
}  // namespace detail

/// A property of a display object that reads and writes like a plain value, and tells its
/// object when it takes a new value, so that a cached drawing of the object is redrawn.
/// A copy taken out of the object (`auto v = o->x;`) is a plain value again.
template <class T>
class Watched {
 public:
  Watched(DisplayObject* owner, T value) : value_(value), owner_(owner) {}
  Watched(const Watched& other) : value_(other.value_), owner_(nullptr) {}
  Watched& operator=(const Watched& other) { return *this = other.value_; }
  Watched& operator=(const T& value) {
    if (!(value_ == value)) {
      value_ = value;
      if (owner_) detail::lookChanged(owner_);
    }
    return *this;
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  Watched& operator+=(const T& d) { return *this = value_ + d; }
  Watched& operator-=(const T& d) { return *this = value_ - d; }
  Watched& operator*=(const T& d) { return *this = value_ * d; }
  Watched& operator/=(const T& d) { return *this = value_ / d; }

 private:
  T value_;
  DisplayObject* owner_;
};

/// A watched colour: its components read and write like a plain Color's (`fill.a = 0.5f`),
/// each one telling the object when it changes.
template <>
class Watched<Color> {
 public:
  Watched(DisplayObject* owner, Color c)
      : r(owner, c.r), g(owner, c.g), b(owner, c.b), a(owner, c.a) {}
  Watched(const Watched& other) : Watched(nullptr, other.get()) {}
  Watched& operator=(const Watched& other) { return *this = other.get(); }
  Watched& operator=(const Color& c) {
    r = c.r;
    g = c.g;
    b = c.b;
    a = c.a;
    return *this;
  }
  operator Color() const { return get(); }
  Color get() const { return {r, g, b, a}; }
  Watched<float> r, g, b, a;
};

/// Written into JSON (traces, saves) as the plain value (found by nlohmann::json's lookup).
template <class Json, class T>
void to_json(Json& j, const Watched<T>& w) {
  j = w.get();
}

/// Axis-aligned rectangle in content units.
struct Rect {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

/// A touch handler returns true to consume the touch; false lets it reach what lies below
/// and the whole-screen listeners.
using TouchHandler = std::function<bool(const TouchEvent&)>;
using CollisionHandler = std::function<void(const CollisionEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();

  // Transform and look. Read and written like plain fields (tweens and game code write
  // them directly); a body follows a changed x, y or rotation before the next physics step.
  Watched<float> x{this, 0}, y{this, 0};  ///< position of the anchor point, in the parent's units
  Watched<float> rotation{this, 0};       ///< degrees clockwise, never wrapped
  Watched<float> xScale{this, 1}, yScale{this, 1};
  Watched<float> alpha{this, 1};          ///< 0..1; multiplies down the tree
  /// 0 = left/top edge, 1 = right/bottom edge
  Watched<float> anchorX{this, 0.5f}, anchorY{this, 0.5f};
  Watched<bool> isVisible{this, true};    ///< false hides the object and takes it out of touch
  /// Tint for pictures, sprites and texts; colour for shapes.
  Watched<Color> fill{this, Color{1, 1, 1, 1}};
  std::string name;                       ///< for logs and traces only

  /// Unscaled size in content units (a picture's requested size, a text's box, ...).
  virtual float width() const { return 0; }
  virtual float height() const { return 0; }

  Group* parent() const { return parent_; }
  bool destroyed() const { return destroyed_; }

  /// Take this object out of its parent and destroy it (and its whole subtree).
  void removeSelf();

  /// The touch handler. An object without one lets every touch through.
  void setTouchHandler(TouchHandler handler) { touchHandler_ = std::move(handler); }
  void clearTouchHandler() { touchHandler_ = nullptr; }
  bool hasTouchHandler() const { return static_cast<bool>(touchHandler_); }
  const TouchHandler& touchHandler() const { return touchHandler_; }

  /// Collision events of this object's body (phases began and ended), dispatched after
  /// the physics step in which they happened.
  void setCollisionHandler(CollisionHandler handler) { collisionHandler_ = std::move(handler); }
  void clearCollisionHandler() { collisionHandler_ = nullptr; }
  const CollisionHandler& collisionHandler() const { return collisionHandler_; }

  /// The body made by Physics::addBody, or null.
  Body* body() const { return body_.get(); }
  void removeBody();

  /// A token that expires when the object is destroyed; tweens, timers and listeners
  /// owned by the object check it before they run.
  std::weak_ptr<void> lifetime() const { return life_; }

  /// Bounds in content coordinates (the whole rectangle, also where a picture is
  /// transparent), after every transform of the object and its parents.
  virtual Rect contentBounds() const;

  /// Content coordinates of a point given in this object's own units (about its anchor).
  Vec2 localToContent(float lx, float ly) const;
  /// Alpha after multiplying down the tree; 0 when any ancestor is invisible.
  float effectiveAlpha() const;

  /// Internal: called by the renderer with the object's full transform.
  virtual void draw(class Renderer& renderer, const struct Transform& t, float alpha) const;

  // Change stamps, for drawings kept between frames. Every change to what the tree draws
  // takes the next value of one counter shared by all objects, so a drawing made when the
  // counter stood at N is current for an object as long as its stamps are at most N.
  /// The counter's value now.
  static uint64_t changeCount();
  /// Last change to anything the object draws, other than a child appended on top of a
  /// group on its newest side: its own look, a child taken away or put in between, or a
  /// change inside a child that is not the newest.
  uint64_t changedAt() const { return changedAt_; }
  /// Last change of any kind to the object or anything inside it.
  uint64_t touchedAt() const { return touchedAt_; }

 protected:
  DisplayObject();
  virtual void onDestroy();
  /// Records a change to what this object itself draws.
  void lookChanged();

 private:
  friend class Group;
  friend void detail::lookChanged(DisplayObject* owner);
  /// Carries a change up: every ancestor is touched; one whose changed child is not its
  /// newest is changed too.
  void tellAncestors(uint64_t stamp);
  friend class Physics;
  friend class Body;
  void destroyTree();

  Group* parent_ = nullptr;
  bool destroyed_ = false;
  bool destroying_ = false;  // guards against a second destruction from inside the first
  TouchHandler touchHandler_;
  CollisionHandler collisionHandler_;
  std::unique_ptr<Body> body_;
  std::shared_ptr<int> life_;
  uint64_t changedAt_ = 0, touchedAt_ = 0;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

/// Holds children; draws them in insertion order (later ones on top). Anchor is ignored:
/// a group's origin is at (x, y).
class Group : public DisplayObject {
 public:
  static std::shared_ptr<Group> make(Group* parent = nullptr);
  /// A group dropped without removeSelf still destroys its children (bodies, tweens...).
  ~Group() override;

  /// Append (to the top of the stack). A child already elsewhere is moved here.
  void insert(const DisplayPtr& child);
  /// Insert at an index (0 = bottom): afterwards child(index) is this child (clamped to the top).
  void insert(size_t index, const DisplayPtr& child);
  /// Detach a child without destroying it (used to move it elsewhere).
  DisplayPtr detach(DisplayObject* child);
  /// Destroy every child.
  void clear();

  size_t numChildren() const { return children_.size(); }
  const DisplayPtr& child(size_t i) const { return children_[i]; }
  const std::vector<DisplayPtr>& children() const { return children_; }

  Rect contentBounds() const override;  ///< union of the children's bounds
  void draw(Renderer& renderer, const Transform& t, float alpha) const override;
  /// Draw the children as they are (the renderer's way past a kept drawing).
  void drawChildren(Renderer& renderer, const Transform& t, float alpha) const;

  /// Static art: line art that seldom changes (the player's strokes). The renderer keeps
  /// what it draws in a picture of the screen, redrawn when anything in it changes and
  /// extended when children are only appended on top. The tree stays as it is: touch,
  /// bodies, alpha and visibility work as for any group.
  void setStaticArt(bool on);
  bool staticArt() const { return staticArt_; }

 protected:
  void onDestroy() override;

 private:
  friend class DisplayObject;
  /// A child was taken away or put in between: the group changed.
  void structureChanged();
  std::vector<DisplayPtr> children_;
  bool staticArt_ = false;
};

/// How many pictures and sprites not yet destroyed show the picture file `path`. The
/// renderer lets go of a picture nobody shows any more (the pictures of a gone scene).
int pictureUsers(const std::string& path);
/// Every picture file shown by a picture or sprite not yet destroyed, with how many show it.
const std::map<std::string, int>& picturesInUse();

/// One display object's claim on a picture file, given up when the object is destroyed.
class PictureUse {
 public:
  PictureUse() = default;
  explicit PictureUse(const std::string& path) { take(path); }
  ~PictureUse() { release(); }
  PictureUse(const PictureUse&) = delete;
  PictureUse& operator=(const PictureUse&) = delete;
  /// Claims `path` (giving up the picture claimed before, if any).
  void take(const std::string& path);
  void release();

 private:
  std::string path_;
  bool held_ = false;
};

/// A picture file shown at a requested size. Path is relative to the assets folder
/// ("images/main/mbg.png"); the "@2x" file is used from 1.3 device pixels per content
/// unit when it exists.
class Image : public DisplayObject {
 public:
  static std::shared_ptr<Image> make(Group* parent, const std::string& path, float w, float h);
  float width() const override { return w_; }
  float height() const override { return h_; }
  void setSize(float w, float h);
  const std::string& path() const { return path_; }
  void draw(Renderer& renderer, const Transform& t, float alpha) const override;

 protected:
  void onDestroy() override { use_.release(); }

 private:
  std::string path_;
  PictureUse use_;
  float w_ = 0, h_ = 0;
};

/// Frames cut from a horizontal sheet of `frameCount` equal frames, each shown at
/// frameW x frameH. Frames count from 1.
class Sprite : public DisplayObject {
 public:
  static std::shared_ptr<Sprite> make(Group* parent, const std::string& sheetPath, float frameW,
                                      float frameH, int frameCount);
  float width() const override { return w_; }
  float height() const override { return h_; }
  int frame() const { return frame_; }
  int frameCount() const { return count_; }
  /// Show frame n (1..frameCount); out-of-range values are clamped.
  void setFrame(int n);
  const std::string& path() const { return path_; }
  void draw(Renderer& renderer, const Transform& t, float alpha) const override;

 protected:
  void onDestroy() override { use_.release(); }

 private:
  std::string path_;
  PictureUse use_;
  float w_ = 0, h_ = 0;
  int count_ = 1, frame_ = 1;
};

enum class Align { Left, Center, Right };

/// Fonts used to measure texts when no Runtime exists (tests and tools). With neither,
/// a text's width is estimated from its size and number of characters.
void setTextFonts(Fonts* fonts);

/// A single line of text in a font known by name (see Fonts), at a size in content units,
/// inside a box of the given width (0 = as wide as the text). The box's height is the
/// font's line height. Colour is `fill`.
class Text : public DisplayObject {
 public:
  static std::shared_ptr<Text> make(Group* parent, const std::string& text, const std::string& font,
                                    float size, float boxWidth = 0, Align align = Align::Left);
  void setText(const std::string& text);
  const std::string& text() const { return text_; }
  const std::string& font() const { return font_; }
  float size() const { return size_; }
  Align align() const { return align_; }
  /// Width of the text itself in content units (not the box).
  float textWidth() const;
  float width() const override;   ///< the box width, or textWidth() when the box is 0
  float height() const override;  ///< line height
  void draw(Renderer& renderer, const Transform& t, float alpha) const override;

 private:
  std::string text_, font_;
  float size_ = 0, boxWidth_ = 0;
  Align align_ = Align::Left;
  mutable float cachedWidth_ = -1;
};

/// A polyline of the given width and colour (`fill`). Points are in the line's own
/// units; its anchor is ignored (origin at x, y).
class Line : public DisplayObject {
 public:
  static std::shared_ptr<Line> make(Group* parent, Vec2 a, Vec2 b, float width);
  void append(Vec2 p);
  const std::vector<Vec2>& points() const { return points_; }
  Watched<float> strokeWidth{this, 1};
  Rect contentBounds() const override;
  void draw(Renderer& renderer, const Transform& t, float alpha) const override;

 private:
  std::vector<Vec2> points_;
};

/// A filled circle of colour `fill`, centred on (x, y).
class Circle : public DisplayObject {
 public:
  static std::shared_ptr<Circle> make(Group* parent, float cx, float cy, float radius);
  Watched<float> radius{this, 0};
  float width() const override { return radius * 2; }
  float height() const override { return radius * 2; }
  void draw(Renderer& renderer, const Transform& t, float alpha) const override;
};

/// A filled rectangle of colour `fill`.
class RectShape : public DisplayObject {
 public:
  static std::shared_ptr<RectShape> make(Group* parent, float cx, float cy, float w, float h);
  float width() const override { return w_; }
  float height() const override { return h_; }
  void draw(Renderer& renderer, const Transform& t, float alpha) const override;

 private:
  float w_ = 0, h_ = 0;
};

/// A 2D affine transform (content = M * local + offset).
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx; y' = b*x + d*y + ty
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Transform then(const Transform& inner) const;  ///< this * inner
  static Transform of(const DisplayObject& o);   ///< the object's own local transform
};

/// Axis-aligned bounds of a local rectangle after a transform.
Rect boundsOf(const Transform& t, float left, float top, float right, float bottom);

}  // namespace engine
