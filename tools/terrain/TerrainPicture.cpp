#include "TerrainPicture.h"

#include "engine/Runtime.h"
#include "game/levels/LevelData.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace terrain {

namespace {

std::string pathOf(const std::vector<Polygon>& polygons) {
  std::ostringstream d;
  for (const Polygon& p : polygons) {
    for (size_t k = 0; k < p.size(); ++k) d << (k == 0 ? "M" : "L") << p[k].x << ' ' << p[k].y << ' ';
    d << "Z ";
  }
  return d.str();
}

}  // namespace

const TerrainLook& terrainLook(int world) {
  // Each world's rock takes the hues of its backdrop (World 1 violet, World 2 green, World 3
  // plum with ember specks, World 4 deep blue with ice-cyan specks): a fact of the world.
  static const game::PerWorld<game::WorldDefinition> worlds = game::readWorlds(engine::RuntimeConfig().assetsDir);
  return worlds[world >= 1 && world <= game::kWorldCount ? world : 1].terrainLook;
}

std::string terrainSvg(const LevelTerrain& level, const TerrainLook& look) {
  std::vector<Polygon> shapes = level.pieces;
  shapes.insert(shapes.end(), level.masses.begin(), level.masses.end());
  // All polygons in one path, so that pieces which share an edge fill as one mass.
  const std::string d = pathOf(shapes);
  const double w = level.width, h = level.height;
  std::ostringstream s;
  s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << w << "' height='" << h << "' viewBox='"
    << -w / 2 << ' ' << -h / 2 << ' ' << w << ' ' << h << "'>\n";
  s << "<defs>\n"
       " <linearGradient id='rock' x1='0' y1='0' x2='0.35' y2='1'>\n"
       "  <stop offset='0' stop-color='" << look.rockTop << "'/><stop offset='1' stop-color='"
    << look.rockBottom << "'/>\n"
       " </linearGradient>\n"
       " <pattern id='speck' width='38' height='34' patternUnits='userSpaceOnUse'>\n"
       "  <circle cx='7' cy='9' r='2.2' fill='" << look.speck[0] << "' fill-opacity='0.55'/>\n"
       "  <circle cx='26' cy='22' r='1.6' fill='" << look.speck[1] << "' fill-opacity='0.45'/>\n"
       "  <circle cx='31' cy='5' r='1.1' fill='" << look.speck[2] << "' fill-opacity='0.4'/>\n"
       " </pattern>\n"
       // The rim lies inside the edge (eroded from the mass), never outside what the ball hits.
       " <filter id='rim' x='-2%' y='-2%' width='104%' height='104%'>\n"
       "  <feMorphology in='SourceAlpha' operator='erode' radius='2.5' result='a1'/>\n"
       "  <feMorphology in='SourceAlpha' operator='erode' radius='8' result='a2'/>\n"
       "  <feFlood flood-color='" << look.edge << "' result='c0'/>\n"
       "  <feComposite in='c0' in2='SourceAlpha' operator='in' result='edge'/>\n"
       "  <feFlood flood-color='" << look.band << "' result='c1'/>\n"
       "  <feComposite in='c1' in2='a1' operator='in' result='band'/>\n"
       "  <feComposite in='SourceGraphic' in2='a2' operator='in' result='core'/>\n"
       "  <feMerge><feMergeNode in='edge'/><feMergeNode in='band'/><feMergeNode in='core'/></feMerge>\n"
       " </filter>\n"
       "</defs>\n";
  s << "<g filter='url(#rim)'>\n"
       " <path d='" << d << "' fill='url(#rock)'/>\n"
       " <path d='" << d << "' fill='url(#speck)'/>\n"
       "</g>\n</svg>\n";
  return s.str();
}

namespace {

struct Render {
  std::string svg, png;
  int width = 0, height = 0;
};

pid_t startRender(Render& r) {
  std::string ws = std::to_string(r.width), hs = std::to_string(r.height);
  std::vector<std::string> args = {"rsvg-convert", "-w", ws, "-h", hs, "-o", r.png, r.svg};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, "rsvg-convert", nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return in ? s.str() : std::string();
}

}  // namespace

std::string renderPng(const std::string& svgPath, const std::string& pngPath, int width, int height) {
  Render r{svgPath, pngPath, width, height};
  const pid_t pid = startRender(r);
  if (pid < 0) return "rsvg-convert could not be started";
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "rsvg-convert failed for " + svgPath;
  return "";
}

std::string drawPictures(const WorldTerrain& world, const std::string& dir, int worldNumber) {
  namespace fs = std::filesystem;
  const TerrainLook& look = terrainLook(worldNumber);
  fs::create_directories(dir);
  // Each level's picture source is kept beside its pictures: a level whose source is the
  // same as last time, with both pictures drawn after it, is not drawn again, so a change to
  // one level's outlines redraws that level alone.
  std::vector<Render> todo;
  for (const LevelTerrain& lt : world.levels) {
    const std::string svg = dir + "/" + lt.entry + ".svg";
    const std::string text = terrainSvg(lt, look);
    std::vector<Render> pictures;
    for (int scale : {1, 2})
      pictures.push_back({svg, dir + "/" + lt.entry + (scale == 2 ? "@2x" : "") + ".png", lt.width * scale, lt.height * scale});
    std::error_code ec;
    bool current = readWhole(svg) == text;
    for (const Render& r : pictures)
      current = current && fs::exists(r.png, ec) && fs::last_write_time(r.png, ec) >= fs::last_write_time(svg, ec);
    if (current) continue;
    std::ofstream(svg, std::ios::binary) << text;
    todo.insert(todo.end(), pictures.begin(), pictures.end());
  }
  // The renderer is slow on the rim's filter: run one per core at a time.
  // The four worlds are drawn side by side, so each takes half the cores.
  const size_t parallel = std::max(1u, std::thread::hardware_concurrency() / 2);
  std::string err;
  std::map<pid_t, const Render*> running;
  auto waitOne = [&] {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    auto it = running.find(pid);
    if (it == running.end()) return;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      if (err.empty()) err = "rsvg-convert failed for " + it->second->svg;
      std::error_code ec;
      fs::remove(it->second->png, ec);  // never leave a half-drawn picture that looks current
    }
    running.erase(it);
  };
  for (Render& r : todo) {
    while (running.size() >= parallel) waitOne();
    const pid_t pid = startRender(r);
    if (pid < 0) {
      err = "rsvg-convert could not be started";
      break;
    }
    running[pid] = &r;
  }
  while (!running.empty()) waitOne();
  return err;
}

int picturesCommand(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 3) {
    std::cerr << "usage: terrain pictures OUTLINES.json DIR [WORLD]\n";
    return 2;
  }
  const std::string& outlines = args[0];
  const std::string& dir = args[1];
  try {
    const WorldTerrain world = readOutlines(outlines);
    const int worldNumber = args.size() == 3 ? std::atoi(args[2].c_str()) : worldOfOutlinesPath(outlines);
    if (worldNumber < 1 || worldNumber > 4) {
      std::cerr << "terrain: give the world (1 to 4) of " << outlines << "\n";
      return 2;
    }
    const std::string err = drawPictures(world, dir, worldNumber);
    if (!err.empty()) {
      std::cerr << err << "\n";
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "terrain: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace terrain
