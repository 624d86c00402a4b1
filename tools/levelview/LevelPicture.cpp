/*
 * Builds the SVG as one string in painting order: the screenshot at the bottom, then the ball's
 * path, the marks with their labels, the taps and the caption strip, each covering what came
 * before it. Coordinates from the run go in unchanged, because the viewBox uses the same units.
 */
#include "LevelPicture.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace levelview {

namespace {

struct MarkLook {
  const char* event;
  const char* colour;
  const char* label;
};

// Each mark a ring in its own colour with a short word beside it.
const MarkLook kLooks[] = {
    {"star1", "#ffe14d", "star 1"},        {"star2", "#ffe14d", "star 2"},
    {"star3", "#ffe14d", "star 3"},        {"trampoline", "#ff5fa2", "pad"},
    {"cannonCatch", "#ff8c1a", "caught"},  {"cannonLoaded", "#ffb866", "loaded"},
    {"cannonFire", "#ff3b1a", "fired"},    {"teleport", "#5ff0ff", "teleported"},
    {"capture", "#ffffff", "captured"},
};

}  // namespace

std::string levelSvg(const std::string& screenshot, const levelrun::RunResult& r, const std::string& caption) {
  std::ostringstream s;
  s << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
       "width='640' height='960' viewBox='0 0 640 960'>\n";
  s << "<image x='0' y='0' width='640' height='960' xlink:href='file://" << screenshot << "'/>\n";
  if (!r.path.empty()) {
    // The path breaks where the ball jumps (a teleport), so no false line crosses the screen.
    s << "<path d='";
    // A step from (100, 200) to (100, 330) is 130 units long, so it starts a new subpath with M; a
    // step of 50 is joined with L.
    for (size_t k = 0; k < r.path.size(); ++k) {
      const bool jump = k > 0 && std::hypot(r.path[k].x - r.path[k - 1].x, r.path[k].y - r.path[k - 1].y) > 120;
      s << (k == 0 || jump ? "M" : "L") << r.path[k].x << ' ' << r.path[k].y << ' ';
    }
    s << "' fill='none' stroke='#ffffff' stroke-width='2.5' stroke-opacity='0.9'/>\n";
    // Rings at every 15th path point show the speed as well as the place: the wider apart they
    // are, the faster the ball.
    for (size_t k = 0; k < r.path.size(); k += 15)
      s << "<circle cx='" << r.path[k].x << "' cy='" << r.path[k].y
        << "' r='35' fill='none' stroke='#ffffff' stroke-opacity='0.3'/>\n";
  }
  std::vector<engine::Vec2> labelled;
  // A mark whose event has no entry in kLooks draws nothing and takes no place in the label stack.
  for (const levelrun::Mark& m : r.marks)
    for (const MarkLook& look : kLooks)
      if (m.event == look.event) {
        // Labels of marks at one place stack downwards; near the right edge they go left.
        int below = 0;
        // Counts earlier marks within 30 units, comparing the marks and not their labels. Three
        // marks at y = 200 get labels at 190, 210 and 230.
        for (const engine::Vec2& p : labelled)
          if (std::hypot(p.x - m.at.x, p.y - m.at.y) < 30) ++below;
        labelled.push_back(m.at);
        const bool left = m.at.x > 470;
        s << "<circle cx='" << m.at.x << "' cy='" << m.at.y << "' r='9' fill='none' stroke='" << look.colour
          << "' stroke-width='4'/>\n"
          << "<text x='" << m.at.x + (left ? -12 : 12) << "' y='" << m.at.y - 10 + 20 * below
          << "' font-size='18' font-family='sans-serif' text-anchor='" << (left ? "end" : "start") << "' fill='"
          << look.colour << "' stroke='#000' stroke-width='0.6'>" << look.label << " @" << m.frame << "</text>\n";
      }
  for (const levelrun::Tap& t : r.taps)
    s << "<path d='M" << t.x - 14 << ' ' << t.y << " h28 M" << t.x << ' ' << t.y - 14
      << " v28' stroke='#ff3b1a' stroke-width='3'/>\n";
  s << "<rect x='0' y='920' width='640' height='40' fill='#000' fill-opacity='0.55'/>\n";
  s << "<text x='10' y='947' font-size='20' font-family='sans-serif' fill='#ffffff'>" << caption << "</text>\n";
  s << "</svg>\n";
  return s.str();
}

}  // namespace levelview
