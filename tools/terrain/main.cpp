// The terrain tool: turns a world's authored outlines into its terrain shape set and draws
// the terrain pictures from the same outlines.
//
//   terrain shapes   OUTLINES.json SHAPESET.json   write the shape set
//   terrain check    OUTLINES.json SHAPESET.json   fail when the shape set is not what the
//                                                  outlines give (run it after editing)
//   terrain pictures OUTLINES.json DIR [WORLD]     write DIR/lvlN.png and DIR/lvlN@2x.png in the
//                                                  world's look (by default the N of the file
//                                                  name mundoN_outlines.json)
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ShapeSetWriter.h"
#include "TerrainPicture.h"

namespace {

int usage() {
  std::cerr << "usage: terrain shapes|check OUTLINES.json SHAPESET.json\n"
               "       terrain pictures OUTLINES.json DIR [WORLD]\n";
  return 2;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "pictures") return terrain::picturesCommand({argv + 2, argv + argc});
  if (argc != 4) return usage();
  const std::string command = argv[1], outlines = argv[2], target = argv[3];
  try {
    terrain::WorldTerrain world = terrain::readOutlines(outlines);
    if (command == "shapes" || command == "check") {
      std::string text = terrain::shapeSetJson(terrain::buildPieces(world));
      if (command == "check") {
        if (readAll(target) != text) {
          std::cerr << target << " is not what " << outlines << " gives: run terrain shapes\n";
          return 1;
        }
        return 0;
      }
      std::string tmp = target + ".tmp";
      std::ofstream(tmp) << text;
      std::filesystem::rename(tmp, target);
      return 0;
    }
    return usage();
  } catch (const std::exception& e) {
    std::cerr << "terrain: " << e.what() << "\n";
    return 1;
  }
}
