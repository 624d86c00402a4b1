#include "LevelPicture.h"

#include <sstream>

namespace levelsim {

std::string levelSvg(const Level& level, const StrokeSet& strokes, const RunResult& result,
                     const std::string& terrainPicture, const std::string& caption) {
  const game::LevelDefinition& d = level.def;
  std::ostringstream s;
  s << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
       "width='640' height='960' viewBox='0 0 640 960'>\n";
  s << "<rect x='0' y='0' width='640' height='960' fill='#7fa6c9'/>\n";
  s << "<rect x='0' y='0' width='640' height='100' fill='#5d7f9f'/>\n";  // the HUD band
  float left = d.terrainX - d.terrainWidth / 2, top = d.terrainY - d.terrainHeight / 2;
  s << "<rect x='" << left << "' y='" << top << "' width='" << d.terrainWidth << "' height='"
    << d.terrainHeight << "' fill='none' stroke='#ffffff' stroke-opacity='0.4' stroke-dasharray='6 6'/>\n";
  if (!terrainPicture.empty()) {
    s << "<image x='" << left << "' y='" << top << "' width='" << d.terrainWidth << "' height='"
      << d.terrainHeight << "' preserveAspectRatio='none' xlink:href='file://" << terrainPicture << "'/>\n";
  }
  for (const Piece& p : level.pieces) {
    s << "<polygon points='";
    for (const Pt& v : p) s << d.terrainX + v.x << ',' << d.terrainY + v.y << ' ';
    s << "' fill='" << (terrainPicture.empty() ? "#3b3266" : "none")
      << "' stroke='#ff5090' stroke-opacity='0.5' stroke-width='1'/>\n";
  }
  const float sx[3] = {d.star1X, d.star2X, d.star3X}, sy[3] = {d.star1Y, d.star2Y, d.star3Y};
  for (int k = 0; k < 3; ++k)
    s << "<rect x='" << sx[k] - 39 << "' y='" << sy[k] - 35.5 << "' width='78' height='71' fill='"
      << (result.starTaken[k] ? "#ffe14d" : "#ff8c1a") << "' stroke='#6b4a00' stroke-width='2'/>\n"
      << "<text x='" << sx[k] << "' y='" << sy[k] + 8 << "' font-size='24' text-anchor='middle'>" << k + 1
      << "</text>\n";
  s << "<circle cx='" << d.holeX << "' cy='" << d.holeY << "' r='62.5' fill='#000000' fill-opacity='0.25'/>\n";
  s << "<circle cx='" << d.holeX << "' cy='" << d.holeY << "' r='30' fill='#111111'/>\n";
  for (const Stroke& st : strokes) {
    s << "<polyline points='";
    for (const Pt& v : st) s << v.x << ',' << v.y << ' ';
    s << "' fill='none' stroke='#09ebf9' stroke-width='12' stroke-linejoin='round' stroke-linecap='round'/>\n";
  }
  if (!result.path.empty()) {
    s << "<polyline points='";
    for (const Pt& v : result.path) s << v.x << ',' << v.y << ' ';
    s << "' fill='none' stroke='#ffffff' stroke-width='2'/>\n";
    for (size_t k = 0; k < result.path.size(); k += 15)
      s << "<circle cx='" << result.path[k].x << "' cy='" << result.path[k].y
        << "' r='35' fill='none' stroke='#ffffff' stroke-opacity='0.35'/>\n";
  }
  s << "<circle cx='" << d.ballStartX << "' cy='" << d.ballStartY << "' r='35' fill='#e8e8e8' stroke='#333'/>\n";
  s << "<text x='10' y='945' font-size='22' fill='#ffffff'>" << caption << "</text>\n";
  s << "</svg>\n";
  return s.str();
}

}  // namespace levelsim
