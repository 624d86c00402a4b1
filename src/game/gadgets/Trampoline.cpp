#include "game/gadgets/Trampoline.h"

#include "engine/Physics.h"
#include "engine/Runtime.h"
#include "game/Sounds.h"

namespace game {

const std::vector<engine::Vec2>& trampolineShape() {
  // Clockwise on screen about the picture's centre. The straight edge from the sixth to the
  // seventh vertex, 125 long, lies on the picture's top edge and is the bouncing surface.
  static const std::vector<engine::Vec2> shape = {
      {37.5f, 13.5f},   {13.5f, 22.5f},  {-12.5f, 22.5f}, {-37.5f, 13.5f},
      {-61.5f, -10.5f}, {-62.5f, -24.5f}, {62.5f, -24.5f}, {61.5f, -9.5f},
  };
  return shape;
}

std::string trampolineName(size_t index) {
  return index == 0 ? "trampolim" : "trampolim" + std::to_string(index + 1);
}

void Trampolines::build(GadgetContext&, engine::Group& topGrp) {
  auto& physics = engine::rt().physics();
  for (size_t k = 0; k < placements_.size(); ++k) {
    const TrampolinePlacement& p = placements_[k];
    auto pad = engine::Image::make(&topGrp, "images/niveis/trampolim.png", p.width, kPadHeight);
    pad->x = p.x;
    pad->y = p.y;
    pad->name = trampolineName(k);
    // The body is the pad's own polygon, the same whatever the picture's width. A refusal is
    // logged by the physics.
    engine::FixtureDef f;
    f.shape = engine::PolygonShape{trampolineShape()};
    f.density = 1;
    f.friction = p.friction;
    f.bounce = p.bounce;
    physics.addBody(*pad, engine::BodyType::Static, {f});
    // Turned once the body is made: the body follows the picture about the same centre.
    pad->rotation = p.rotation;
    pads_.push_back(pad);
  }
}

void Trampolines::show(GadgetContext& scene) {
  GadgetContext* ctx = &scene;
  for (auto& pad : pads_) {
    engine::Image* self = pad.get();
    pad->setCollisionHandler([ctx, self](const engine::CollisionEvent& e) { onTrampolineCollision(*ctx, *self, e); });
  }
}

void Trampolines::hide(GadgetContext&) {
  for (auto& pad : pads_) pad->clearCollisionHandler();
}

// Every contact that begins plays the pad's sound once; the throw is the body's bounce.
void Trampolines::onTrampolineCollision(GadgetContext& scene, engine::Image& pad, const engine::CollisionEvent& e) {
  if (e.phase != engine::CollisionEvent::Phase::Began) return;
  nlohmann::json fields = {{"trampoline", pad.name}};
  if (e.other) {
    fields["x"] = e.other->x;
    fields["y"] = e.other->y;
  }
  scene.trace("trampoline", fields);
  scene.playEffect(sounds.trmsound);
}

}  // namespace game
