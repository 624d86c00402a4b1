/*
 * Rebuilds a level as a Box2D world and steps the ball through it until it is captured, comes to
 * rest, leaves the area or runs out of frames. Positions are content units outside the world and
 * metres inside it: m() converts on the way in, and kUnits on the way out. Stars and the hole are
 * distance tests on the ball's centre rather than bodies, so they do not deflect it. Each run
 * builds its own world, so runs share no state.
 */
#include "LevelSim.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

namespace levelsim {

namespace {

constexpr float kUnits = 30.f;             // content units per metre
constexpr float kBallRadius = 35.f;        // content units
constexpr float kHoleRadius = 30.f;
constexpr float kStarW = 78.f, kStarH = 71.f;
constexpr float kPolygonSkin = 2.f * b2_linearSlop * kUnits;  // Box2D's polygon radius

b2Vec2 m(float x, float y) { return {x / kUnits, y / kUnits}; }

bool circleTouchesRect(float cx, float cy, float r, float rx, float ry, float w, float h) {
  float dx = std::max(std::fabs(cx - rx) - w / 2, 0.f);
  float dy = std::max(std::fabs(cy - ry) - h / 2, 0.f);
  return dx * dx + dy * dy < r * r;
}

}  // namespace

std::vector<Piece> readPieces(const std::string& path, const std::string& entry) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  nlohmann::json doc = nlohmann::json::parse(in);
  // Checked first because operator[] on a non-const document would insert a null entry, and the
  // level would load with no terrain.
  if (!doc.contains(entry)) throw std::runtime_error(path + ": no entry " + entry);
  std::vector<Piece> pieces;
  for (const auto& f : doc[entry]) {
    Piece p;
    const auto& s = f.at("shape");
    // Coordinates lie flat as x, y, x, y; a last number without a partner is ignored.
    for (size_t k = 0; k + 1 < s.size(); k += 2) p.push_back({s[k].get<float>(), s[k + 1].get<float>()});
    pieces.push_back(p);
  }
  return pieces;
}

Level loadLevel(int world, int level, const std::string& shapeSetPath) {
  const game::LevelDefinition* def = game::findLevel(world, level);
  if (!def) throw std::runtime_error("no level " + std::to_string(world) + "-" + std::to_string(level));
  // The entry name holds the level number alone, so the world has to be chosen through
  // shapeSetPath.
  return {*def, readPieces(shapeSetPath, "lvl" + std::to_string(level))};
}

StrokeSet readStrokes(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  nlohmann::json doc = nlohmann::json::parse(in);
  StrokeSet set;
  // Other keys, such as "taps", are ignored.
  for (const auto& s : doc.at("strokes")) {
    Stroke st;
    for (const auto& p : s) st.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    set.push_back(st);
  }
  return set;
}

void writeStrokes(const std::string& path, const StrokeSet& strokes) {
  std::string text = "{\"strokes\": [\n";
  for (size_t s = 0; s < strokes.size(); ++s) {
    text += "  [";
    for (size_t k = 0; k < strokes[s].size(); ++k) {
      text += "[" + std::to_string(static_cast<int>(std::lround(strokes[s][k].x))) + ", " +
              std::to_string(static_cast<int>(std::lround(strokes[s][k].y))) + "]";
      if (k + 1 < strokes[s].size()) text += ", ";
    }
    // JSON allows no comma after the last element, so the last stroke gets a bare newline.
    text += std::string("]") + (s + 1 < strokes.size() ? ",\n" : "\n");
  }
  text += "]}\n";
  std::ofstream(path) << text;
}

RunResult run(const Level& level, const StrokeSet& strokes, const RunOptions& options) {
  const game::LevelDefinition& d = level.def;
  // Content y grows downwards, so gravity is positive and no axis is flipped between the two unit
  // systems.
  b2World world(b2Vec2(0, 15));

  b2BodyDef terrainDef;
  terrainDef.position = m(d.terrainX, d.terrainY);
  b2Body* terrain = world.CreateBody(&terrainDef);
  for (const Piece& p : level.pieces) {
    b2Vec2 v[b2_maxPolygonVertices];
    int n = std::min<int>(static_cast<int>(p.size()), b2_maxPolygonVertices);
    for (int k = 0; k < n; ++k) v[k] = m(p[k].x, p[k].y);
    b2PolygonShape shape;
    // b2PolygonShape::Set requires at least three points.
    if (n < 3) continue;
    shape.Set(v, n);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1000;
    fd.friction = 0.3f;
    fd.restitution = 0;
    terrain->CreateFixture(&fd);
  }

  for (const Stroke& s : strokes) {
    // Each pair of neighbouring points becomes a static box of its own; a stroke of one point adds
    // nothing to the world.
    for (size_t k = 1; k < s.size(); ++k) {
      float ax = s[k - 1].x, ay = s[k - 1].y, bx = s[k].x, by = s[k].y;
      float len = std::hypot(bx - ax, by - ay);
      b2BodyDef bd;
      bd.position = m((ax + bx) / 2, (ay + by) / 2);
      b2Body* body = world.CreateBody(&bd);
      b2PolygonShape box;
      // From (100, 100) to (130, 140) the length is 50, so the box is centred on (115, 120) with a
      // half length of 25 units. The minimum length of 1 keeps a repeated point from making a box
      // of zero length.
      box.SetAsBox(std::max(len, 1.f) / 2 / kUnits, options.strokeWidth / 2 / kUnits, b2Vec2(0, 0),
                   std::atan2(by - ay, bx - ax));
      b2FixtureDef fd;
      fd.shape = &box;
      fd.density = 5000;
      fd.friction = 0.5f;
      fd.restitution = 0;
      body->CreateFixture(&fd);
    }
  }

  b2BodyDef ballDef;
  ballDef.type = b2_dynamicBody;
  ballDef.bullet = true;
  ballDef.position = m(d.ballStartX, d.ballStartY);
  b2Body* ball = world.CreateBody(&ballDef);
  b2CircleShape circle;
  circle.m_radius = kBallRadius / kUnits;
  b2FixtureDef bf;
  bf.shape = &circle;
  bf.density = 10000;
  // Box2D mixes friction as the square root of the product: about 0.77 on terrain (2 x 0.3) and 1
  // on strokes (2 x 0.5). Restitution takes the larger value, so the ball's 0.1 holds on both.
  bf.friction = 2;
  bf.restitution = 0.1f;
  ball->CreateFixture(&bf);

  const float starX[3] = {d.star1X, d.star2X, d.star3X};
  const float starY[3] = {d.star1Y, d.star2Y, d.star3Y};
  RunResult r;
  for (int frame = 0; frame < options.maxFrames; ++frame) {
    for (int step = 0; step < 2; ++step) {
      world.Step(1.f / 60.f, 8, 3);
      b2Vec2 p = ball->GetPosition();
      float x = p.x * kUnits, y = p.y * kUnits;
      for (int s = 0; s < 3; ++s) {
        r.closestToStar[s] = std::min(r.closestToStar[s], std::hypot(x - starX[s], y - starY[s]));
        if (!r.starTaken[s] &&
            circleTouchesRect(x, y, kBallRadius + kPolygonSkin, starX[s], starY[s], kStarW, kStarH)) {
          r.starTaken[s] = true;
          ++r.stars;
        }
      }
      // The stars are tested before the hole, so one reached in the same step as the capture still
      // counts. The capture ends the run whatever the number of stars, once the centres are less
      // than 65 units apart.
      float dh = std::hypot(x - d.holeX, y - d.holeY);
      if (r.stars == 3) r.closestToHole = std::min(r.closestToHole, dh);
      if (dh < kBallRadius + kHoleRadius) {
        r.captured = true;
        // Time counts whole frames: a capture in either step of frame 0 gives 1/30 s.
        r.seconds = (frame + 1) / 30.f;
        if (options.recordPath) r.path.push_back({x, y});
        return r;
      }
    }
    if (options.recordPath) {
      b2Vec2 p = ball->GetPosition();
      r.path.push_back({p.x * kUnits, p.y * kUnits});
    }
    if (!ball->IsAwake()) break;  // at rest: nothing will change any more
    b2Vec2 at = ball->GetPosition();
    if (at.y * kUnits > 1400 || std::fabs(at.x * kUnits - 320) > 1500) break;  // gone for good
  }
  r.seconds = options.maxFrames / 30.f;
  return r;
}

}  // namespace levelsim
