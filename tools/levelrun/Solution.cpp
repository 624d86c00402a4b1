/*
 * Turns solutions into JSON text and back, and checks them on the way in. parseSolution throws on
 * the first thing wrong, naming the stroke, point or tap counted from 1, and readSolution puts the
 * file's path in front of that message. Writing rounds coordinates to whole numbers, so a solution
 * with fractions does not come back exactly as it was.
 */
#include "Solution.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace levelrun {

namespace {

using nlohmann::json;

float number(const json& v, const std::string& where) {
  if (!v.is_number()) throw std::runtime_error(where + " is not a number");
  const double d = v.get<double>();
  // The check is made on the double, before narrowing to float. Exactly 1e6 either way still
  // passes.
  if (!std::isfinite(d) || std::fabs(d) > 1e6) throw std::runtime_error(where + " is out of range");
  return static_cast<float>(d);
}

// Halves round away from zero: 12.5 becomes 13 and -12.5 becomes -13.
std::string whole(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

}  // namespace

// Returns an empty string when the taps are in order. A tap fills its frame and the next, so a
// distance of 3 leaves one frame without touch between two taps. Taps in frames 10 and 12 give
// "tap 2 is in frame 12, before frame 13".
std::string tapProblem(const std::vector<Tap>& taps) {
  int earliest = 2;  // Play's release is frame 0
  for (size_t k = 0; k < taps.size(); ++k) {
    if (taps[k].frame < earliest)
      return "tap " + std::to_string(k + 1) + " is in frame " + std::to_string(taps[k].frame) +
             ", before frame " + std::to_string(earliest);
    earliest = taps[k].frame + 3;
  }
  return "";
}

Solution parseSolution(const std::string& text) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("not JSON: ") + e.what());
  }
  if (!doc.is_object() || !doc.contains("strokes") || !doc["strokes"].is_array())
    throw std::runtime_error("expected an object with a list \"strokes\"");
  Solution s;
  for (size_t i = 0; i < doc["strokes"].size(); ++i) {
    const json& st = doc["strokes"][i];
    const std::string where = "stroke " + std::to_string(i + 1);
    // The list of strokes may be empty, but a stroke may not: each needs a point to begin at.
    if (!st.is_array() || st.empty()) throw std::runtime_error(where + " is not a list of points");
    Stroke stroke;
    for (size_t k = 0; k < st.size(); ++k) {
      const std::string at = where + " point " + std::to_string(k + 1);
      if (!st[k].is_array() || st[k].size() != 2) throw std::runtime_error(at + " is not [x, y]");
      stroke.push_back({number(st[k][0], at), number(st[k][1], at)});
    }
    s.strokes.push_back(stroke);
  }
  if (doc.contains("taps")) {
    if (!doc["taps"].is_array()) throw std::runtime_error("\"taps\" is not a list");
    for (size_t k = 0; k < doc["taps"].size(); ++k) {
      const json& t = doc["taps"][k];
      const std::string at = "tap " + std::to_string(k + 1);
      // A frame written as 12.0 is refused too, because the JSON library reads it as a
      // floating-point number.
      if (!t.is_array() || t.size() != 3 || !t[0].is_number_integer())
        throw std::runtime_error(at + " is not [frame, x, y] with a whole frame");
      s.taps.push_back({t[0].get<int>(), number(t[1], at), number(t[2], at)});
    }
    if (std::string p = tapProblem(s.taps); !p.empty()) throw std::runtime_error(p);
  }
  return s;
}

Solution readSolution(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return parseSolution(ss.str());
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

std::string solutionJson(const Solution& s) {
  std::string text = "{\"strokes\": [\n";
  for (size_t i = 0; i < s.strokes.size(); ++i) {
    text += "  [";
    for (size_t k = 0; k < s.strokes[i].size(); ++k) {
      text += "[" + whole(s.strokes[i][k].x) + ", " + whole(s.strokes[i][k].y) + "]";
      if (k + 1 < s.strokes[i].size()) text += ", ";
    }
    text += std::string("]") + (i + 1 < s.strokes.size() ? ",\n" : "\n");
  }
  text += "]";
  // The key is left out when there are no taps, which parseSolution reads as none.
  if (!s.taps.empty()) {
    text += ", \"taps\": [";
    for (size_t k = 0; k < s.taps.size(); ++k)
      text += (k ? ", [" : "[") + std::to_string(s.taps[k].frame) + ", " + whole(s.taps[k].x) + ", " +
              whole(s.taps[k].y) + "]";
    text += "]";
  }
  return text + "}\n";
}

void writeSolution(const std::string& path, const Solution& s) {
  // The text goes to a second file beside the target, which is renamed over it at the end, so the
  // old solution stays in place while the new one is being written.
  const std::string tmp = path + ".tmp";
  {
    // The stream lives in its own block so that the file is closed before the rename.
    std::ofstream out(tmp, std::ios::binary);
    out << solutionJson(s);
    if (!out) throw std::runtime_error(path + ": cannot be written");
  }
  std::filesystem::rename(tmp, path);
}

std::string solutionPath(const std::string& root, int world, int level) {
  return root + "/data/solutions/mundo" + std::to_string(world) + "/lvl" + std::to_string(level) + ".json";
}

}  // namespace levelrun
