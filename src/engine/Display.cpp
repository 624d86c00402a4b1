// The display tree: ownership, destruction, transforms and bounds of every kind of object.
#include "engine/Display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.f;

// Not owned: whoever sets it must keep the Fonts alive for as long as texts are measured with it.
// It counts only while no Runtime exists.
Fonts* gTextFonts = nullptr;

/// The change counter shared by all display objects (the game runs on one thread).
uint64_t gChangeCount = 0;

/// Pictures and sprites alive per picture file.
std::map<std::string, int>& pictureUseCounts() {
  // Built on the first call, so a picture taken during static initialisation still finds a ready
  // map.
  static std::map<std::string, int> counts;
  return counts;
}

/// The fonts texts are measured with: the runtime's, else the ones set for tools and tests.
Fonts* measuringFonts() {
  if (Runtime::exists()) return &Runtime::current().fonts();
  return gTextFonts;
}

/// Number of characters in a UTF-8 text (continuation bytes are not counted).
size_t utf8Length(const std::string& s) {
  size_t n = 0;
  // In "é", bytes C3 A9, C3 masks to C0 and counts while A9 masks to 80 and is skipped, giving 1.
  // The unsigned type keeps bytes above 7F from turning negative.
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

/// The object's transform from its own units to content units, through all its parents.
Transform fullTransform(const DisplayObject& o) {
  Transform t = Transform::of(o);
  // Each parent goes on the outside of what has been gathered so far. An object at x 10 in a group
  // at x 100 with xScale 2 lands at 100 + 2 * 10 = 120; the reverse order would scale the group's
  // own position.
  for (const Group* p = o.parent(); p; p = p->parent()) t = Transform::of(*p).then(t);
  return t;
}


// There is no notion of an empty rect: a zero rect would stretch the result to the origin, so
// callers must pass real boxes only.
Rect unite(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

// Widths that texts have already cached are not dropped here, so set the fonts before measuring.
void setTextFonts(Fonts* fonts) { gTextFonts = fonts; }

void detail::lookChanged(DisplayObject* owner) { owner->lookChanged(); }

// ---- Transform ------------------------------------------------------------------------

Transform Transform::then(const Transform& in) const {
  // Points go through `in` first and through this transform second, so a parent calls then() with
  // its child's transform. The order matters as soon as there is a turn or a scale.
  Transform r;
  r.a = a * in.a + c * in.b;
  r.b = b * in.a + d * in.b;
  r.c = a * in.c + c * in.d;
  r.d = b * in.c + d * in.d;
  r.tx = a * in.tx + c * in.ty + tx;
  r.ty = b * in.tx + d * in.ty + ty;
  return r;
}

Transform Transform::of(const DisplayObject& o) {
  // Translate to (x, y), turn clockwise (y grows downwards), then scale.
  const float rad = o.rotation * kDegToRad;
  // At rotation 90 and scale 1 this gives a 0, b 1, c -1, d 0: the point (1, 0) goes to (0, 1),
  // which is downwards on screen and so a clockwise quarter turn.
  const float cs = std::cos(rad), sn = std::sin(rad);
  Transform t;
  t.a = cs * o.xScale;
  t.b = sn * o.xScale;
  t.c = -sn * o.yScale;
  t.d = cs * o.yScale;
  t.tx = o.x;
  t.ty = o.y;
  return t;
}

Rect boundsOf(const Transform& t, float left, float top, float right, float bottom) {
  // All four corners are needed because a turn can make any of them the outermost. A 10 by 4 box
  // turned by 90 degrees gives bounds 4 wide and 10 high.
  const Vec2 corners[4] = {t.apply({left, top}), t.apply({right, top}), t.apply({right, bottom}),
                           t.apply({left, bottom})};
  Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const Vec2& c : corners) {
    r.left = std::min(r.left, c.x);
    r.right = std::max(r.right, c.x);
    r.top = std::min(r.top, c.y);
    r.bottom = std::max(r.bottom, c.y);
  }
  return r;
}

// ---- DisplayObject --------------------------------------------------------------------

DisplayObject::DisplayObject() : life_(std::make_shared<int>(0)) {}

// Destruction steps such as onDestroy() are not run from here, since a virtual call in this
// destructor would no longer reach a derived class. Group therefore cleans up in its own
// destructor.
DisplayObject::~DisplayObject() = default;

void DisplayObject::onDestroy() {}

void DisplayObject::removeSelf() {
  // Makes a second call harmless, including one made from onDestroy() while the object is being
  // torn down.
  if (destroyed_ || destroying_) return;
  // Keep this object alive until its destruction is complete: the parent may hold the
  // last reference.
  std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
  if (parent_) parent_->detach(this);
  destroyTree();
}

void DisplayObject::destroyTree() {
  if (destroyed_ || destroying_) return;
  // Set before any cleanup runs, so that code reached from onDestroy() cannot start the
  // destruction again.
  destroying_ = true;
  onDestroy();        // a group destroys its children first
  body_.reset();      // the body leaves the physics world
  life_.reset();      // tweens, timers and listeners owned by the object expire
  // Handlers are closures that may hold references to this object or others; dropping them
  // releases those even if someone still keeps this object.
  touchHandler_ = nullptr;
  collisionHandler_ = nullptr;
  destroyed_ = true;
  destroying_ = false;
}

void DisplayObject::removeBody() { body_.reset(); }

uint64_t DisplayObject::changeCount() { return gChangeCount; }

// The two stamps differ in meaning: touchedAt_ moves on any change in the subtree, changedAt_ only
// on one that drawing over the old picture from the top cannot cover. A change of the object's own
// look moves both.
void DisplayObject::lookChanged() {
  const uint64_t stamp = ++gChangeCount;
  changedAt_ = touchedAt_ = stamp;
  tellAncestors(stamp);
}

void DisplayObject::tellAncestors(uint64_t stamp) {
  const DisplayObject* child = this;
  for (Group* p = parent_; p; child = p, p = p->parent_) {
    p->touchedAt_ = stamp;
    // A change in the topmost child leaves what lies beneath it intact, so the group is only
    // touched. With children A and B, B on top, a change in B moves touchedAt_ alone and a change
    // in A moves both. The `child` pointer climbs along with `p`, so each level tests its own
    // branch; the empty() test guards back().
    if (p->children_.empty() || p->children_.back().get() != child) p->changedAt_ = stamp;
  }
}

Rect DisplayObject::contentBounds() const {
  const float w = width(), h = height();
  // The anchor is the fraction of the size lying left of and above the object's position: width
  // 100 with anchorX 0.5 spans -50 to 50.
  const float left = -anchorX * w, top = -anchorY * h;
  return boundsOf(fullTransform(*this), left, top, left + w, top + h);
}

Vec2 DisplayObject::localToContent(float lx, float ly) const {
  return fullTransform(*this).apply({lx, ly});
}

// One hidden ancestor makes the result 0; otherwise the alphas multiply, so 0.5 inside a group of
// 0.5 gives 0.25.
float DisplayObject::effectiveAlpha() const {
  float a = 1;
  for (const DisplayObject* o = this; o; o = o->parent()) {
    if (!o->isVisible) return 0;
    a *= o->alpha;
  }
  return std::clamp(a, 0.f, 1.f);
}

void DisplayObject::draw(Renderer&, const Transform&, float) const {}

// ---- Group ----------------------------------------------------------------------------

std::shared_ptr<Group> Group::make(Group* parent) {
  auto g = std::make_shared<Group>();
  if (parent) parent->insert(g);
  return g;
}

Group::~Group() {
  // Covers a group whose last reference is dropped without removeSelf(). Children that are still
  // referenced elsewhere are destroyed too and lose their parent pointer, which would otherwise
  // dangle.
  if (!destroyed_) onDestroy();
}

void Group::insert(const DisplayPtr& child) { insert(children_.size(), child); }

void Group::insert(size_t index, const DisplayPtr& child) {
  if (!child || child.get() == this) return;
  if (child->destroyed()) {
    logWarning("display: a destroyed object cannot be inserted (" + child->name + ")");
    return;
  }
  // A group cannot go inside its own subtree.
  for (const Group* p = this; p; p = p->parent()) {
    // A cycle would make every walk up the parents endless.
    if (p == child.get()) {
      logError("display: a group cannot be inserted into its own subtree (" + child->name + ")");
      return;
    }
  }
  // `child` may be a reference to the very element of the old parent's list that detach() erases,
  // so a copy has to hold the object across the move.
  DisplayPtr keep = child;
  // The index is where the child ends up, counted among the other children.
  if (Group* old = child->parent_) old->detach(child.get());
  // Clamped only after the detach, which may have shortened this same list. With A, B, C,
  // inserting A at 3 leaves B, C and clamps to 2, so A ends on top; inserting A at 1 gives B, A,
  // C.
  index = std::min(index, children_.size());
  const bool onTop = index == children_.size();
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  keep->parent_ = this;
  if (onTop) {
    // Appended on top: a kept drawing of this group can simply draw the newcomer over it.
    touchedAt_ = ++gChangeCount;
    // changedAt_ of this group stays as it is. If the child was moved within this group, detach()
    // has already stamped it.
    tellAncestors(touchedAt_);
  } else {
    structureChanged();
  }
}

void Group::structureChanged() {
  const uint64_t stamp = ++gChangeCount;
  changedAt_ = touchedAt_ = stamp;
  tellAncestors(stamp);
}

// Setting the same value again returns early, so it does not invalidate a kept drawing.
void Group::setStaticArt(bool on) {
  if (staticArt_ == on) return;
  staticArt_ = on;
  lookChanged();
}

// Only unlinks the child and does not destroy it; the caller gets the reference, and ignoring it
// may free the object. A child that is not in this group gives null and leaves the stamps alone.
DisplayPtr Group::detach(DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const DisplayPtr& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  DisplayPtr out = *it;
  children_.erase(it);
  out->parent_ = nullptr;
  structureChanged();
  return out;
}

void Group::clear() {
  if (children_.empty()) return;
  std::vector<DisplayPtr> old;
  // The list is emptied before any child is destroyed, so code run by a child's destruction sees
  // an empty group and cannot disturb the loop. `old` keeps the children alive until it ends.
  old.swap(children_);
  structureChanged();
  for (auto& c : old) {
    // Unlinked first, so changes stamped during the child's own teardown do not climb into this
    // group.
    c->parent_ = nullptr;
    c->destroyTree();
  }
}

void Group::onDestroy() { clear(); }

Rect Group::contentBounds() const {
  bool any = false;
  Rect r;
  for (const auto& c : children_) {
    if (!c->isVisible) continue;
    Rect b = c->contentBounds();
    // The first visible box is taken as it is, so the initial value of `r` never enters the union.
    // A group with nothing visible yields a zero-size rect at its origin.
    r = any ? unite(r, b) : b;
    any = true;
  }
  if (!any) {
    Vec2 o = localToContent(0, 0);
    r = {o.x, o.y, o.x, o.y};
  }
  return r;
}

void Group::draw(Renderer& renderer, const Transform& t, float alpha) const {
  if (staticArt_) renderer.drawStaticArt(*this, t, alpha);
  else drawChildren(renderer, t, alpha);
}

void Group::drawChildren(Renderer& renderer, const Transform& t, float alpha) const {
  // List order is drawing order, the last child on top; the topmost-child rule of the change
  // stamps rests on this.
  for (const auto& c : children_) {
    if (!c->isVisible) continue;
    const float a = alpha * c->alpha;
    if (a <= 0) continue;
    c->draw(renderer, t.then(Transform::of(*c)), std::min(a, 1.f));
  }
}

// ---- Image and Sprite -----------------------------------------------------------------

const std::map<std::string, int>& picturesInUse() { return pictureUseCounts(); }

int pictureUsers(const std::string& path) {
  const auto& counts = pictureUseCounts();
  // Uses find() because operator[] would add an entry for a picture nobody uses.
  auto it = counts.find(path);
  return it == counts.end() ? 0 : it->second;
}

void PictureUse::take(const std::string& path) {
  // Gives up the former picture first, so one holder never counts twice.
  release();
  path_ = path;
  held_ = true;
  ++pictureUseCounts()[path_];
}

void PictureUse::release() {
  if (!held_) return;
  held_ = false;
  auto& counts = pictureUseCounts();
  auto it = counts.find(path_);
  // Entries go at zero, so the map lists only pictures with a living user.
  if (it != counts.end() && --it->second <= 0) counts.erase(it);
}

std::shared_ptr<Image> Image::make(Group* parent, const std::string& path, float w, float h) {
  auto img = std::make_shared<Image>();
  img->path_ = path;
  img->use_.take(path);
  img->w_ = w;
  img->h_ = h;
  img->name = path;
  if (parent) parent->insert(img);
  return img;
}

void Image::setSize(float w, float h) {
  if (w == w_ && h == h_) return;
  w_ = w;
  h_ = h;
  lookChanged();
}

void Image::draw(Renderer& renderer, const Transform& t, float alpha) const {
  renderer.drawTexturedQuad(path_, t, w_, h_, 0, 1, fill, alpha, anchorX, anchorY);
}

std::shared_ptr<Sprite> Sprite::make(Group* parent, const std::string& sheetPath, float frameW,
                                     float frameH, int frameCount) {
  auto s = std::make_shared<Sprite>();
  s->path_ = sheetPath;
  s->use_.take(sheetPath);
  s->w_ = frameW;
  s->h_ = frameH;
  // At least one frame: draw() divides by the count, and setFrame() clamps to the range 1 to
  // count_.
  s->count_ = std::max(1, frameCount);
  s->name = sheetPath;
  if (parent) parent->insert(s);
  return s;
}

void Sprite::setFrame(int n) {
  // Frames count from 1, so 0 shows the first and anything past the end the last.
  n = std::clamp(n, 1, count_);
  if (n == frame_) return;
  frame_ = n;
  lookChanged();
}

void Sprite::draw(Renderer& renderer, const Transform& t, float alpha) const {
  // Frames lie side by side in equal widths: frame 2 of 2 covers 0.5 to 1 of the sheet.
  const float u0 = static_cast<float>(frame_ - 1) / static_cast<float>(count_);
  const float u1 = static_cast<float>(frame_) / static_cast<float>(count_);
  renderer.drawTexturedQuad(path_, t, w_, h_, u0, u1, fill, alpha, anchorX, anchorY);
}

// ---- Text -----------------------------------------------------------------------------

std::shared_ptr<Text> Text::make(Group* parent, const std::string& text, const std::string& font,
                                 float size, float boxWidth, Align align) {
  auto t = std::make_shared<Text>();
  t->text_ = text;
  t->font_ = font;
  t->size_ = size;
  // 0 means no box, and negative widths are treated the same; width() then follows the text.
  t->boxWidth_ = std::max(0.f, boxWidth);
  t->align_ = align;
  t->name = "text " + text;
  if (parent) parent->insert(t);
  return t;
}

void Text::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  // A negative value marks the width as not measured yet.
  cachedWidth_ = -1;
  lookChanged();
}

// Without the font, five characters at size 20 count as 0.55 * 20 * 5 = 55 units.
float Text::textWidth() const {
  if (cachedWidth_ >= 0) return cachedWidth_;
  Fonts* fonts = measuringFonts();
  if (fonts && fonts->has(font_)) {
    cachedWidth_ = fonts->measure(font_, size_, text_);
    return cachedWidth_;
  }
  // No font to measure with: a rough width, not cached so a font added later is used.
  return 0.55f * size_ * static_cast<float>(utf8Length(text_));
}

float Text::width() const { return boxWidth_ > 0 ? boxWidth_ : textWidth(); }

float Text::height() const {
  Fonts* fonts = measuringFonts();
  if (fonts && fonts->has(font_)) return fonts->lineHeight(font_, size_);
  return 1.2f * size_;
}

void Text::draw(Renderer& renderer, const Transform& t, float alpha) const {
  renderer.drawText(*this, t, alpha);
}

// ---- Line -----------------------------------------------------------------------------

std::shared_ptr<Line> Line::make(Group* parent, Vec2 a, Vec2 b, float width) {
  auto l = std::make_shared<Line>();
  l->points_ = {a, b};
  l->strokeWidth = width;
  l->name = "line";
  if (parent) parent->insert(l);
  return l;
}

void Line::append(Vec2 p) {
  points_.push_back(p);
  lookChanged();
}

// Measured from the points themselves, so the anchor plays no part.
Rect Line::contentBounds() const {
  const Transform t = fullTransform(*this);
  // Half the stroke width, as far as the transform stretches it.
  const float stretch = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
  // The lengths of the two matrix columns are the scales along x and y. A stroke of 12 under
  // scales 1 and 2 gets 0.5 * 12 * 2 = 12 on every side, which may be more than the stroke covers
  // but not less.
  const float pad = 0.5f * strokeWidth * stretch;
  Rect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
         std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vec2& p : points_) {
    Vec2 c = t.apply(p);
    r.left = std::min(r.left, c.x - pad);
    r.right = std::max(r.right, c.x + pad);
    r.top = std::min(r.top, c.y - pad);
    r.bottom = std::max(r.bottom, c.y + pad);
  }
  // Without points the starting extremes would remain as an inside-out rect, so the line's origin
  // is used instead.
  if (points_.empty()) {
    Vec2 o = t.apply({0, 0});
    r = {o.x, o.y, o.x, o.y};
  }
  return r;
}

void Line::draw(Renderer& renderer, const Transform& t, float alpha) const {
  renderer.drawPolyline(points_, strokeWidth, t, fill, alpha);
}

// ---- Circle and RectShape -------------------------------------------------------------

std::shared_ptr<Circle> Circle::make(Group* parent, float cx, float cy, float radius) {
  auto c = std::make_shared<Circle>();
  c->x = cx;
  c->y = cy;
  c->radius = radius;
  c->name = "circle";
  if (parent) parent->insert(c);
  return c;
}

void Circle::draw(Renderer& renderer, const Transform& t, float alpha) const {
  // The circle is drawn about its anchor point's offset from the centre.
  Transform centre = t;
  // With width 20 and anchorX 0 the offset is 10: the position marks the left edge and the centre
  // lies 10 units to its right, before turning and scaling.
  const Vec2 off = {(0.5f - anchorX) * width(), (0.5f - anchorY) * height()};
  centre.tx = t.a * off.x + t.c * off.y + t.tx;
  centre.ty = t.b * off.x + t.d * off.y + t.ty;
  renderer.drawCircle(radius, centre, fill, alpha);
}

std::shared_ptr<RectShape> RectShape::make(Group* parent, float cx, float cy, float w, float h) {
  auto r = std::make_shared<RectShape>();
  r->x = cx;
  r->y = cy;
  r->w_ = w;
  r->h_ = h;
  r->name = "rect";
  if (parent) parent->insert(r);
  return r;
}

void RectShape::draw(Renderer& renderer, const Transform& t, float alpha) const {
  // The anchor is passed on for the renderer to apply, whereas Circle works its offset into the
  // transform beforehand.
  renderer.drawRect(w_, h_, anchorX, anchorY, t, fill, alpha);
}

}  // namespace engine
