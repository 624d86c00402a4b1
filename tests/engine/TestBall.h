// The game's ball as the physics tests make it: a 35-unit circle of density 10000 and
// friction 2, a bullet (continuous collision against everything).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Physics.h"

namespace engine {

inline std::shared_ptr<Circle> makeTestBall(Physics& physics, Group& root, float x, float y,
                                            float bounce = 0.1f) {
  auto ball = Circle::make(&root, 0, 0, 35);
  ball->x = x;
  ball->y = y;
  ball->name = "ball";
  FixtureDef f;
  f.shape = CircleShape{35};
  f.density = 10000;
  f.friction = 2;
  f.bounce = bounce;
  EXPECT_EQ(physics.addBody(*ball, BodyType::Dynamic, {f}), "");
  if (ball->body()) ball->body()->setBullet(true);
  return ball;
}

}  // namespace engine
