// The game's three font names, each mapped to a free font file from a Debian package.
#include "game/FontTable.h"

#include <cstdio>
#include <filesystem>

#include "engine/Runtime.h"

namespace game {

namespace {

struct FontEntry {
  const char* name;     ///< the name the game's texts ask for
  const char* file;     ///< where the Debian package puts it
  const char* package;  ///< the Debian package to install when the file is missing
};

// "KG Red Hands": the hand-drawn display face of menus, grids and the pause title.
// "Carmen2": the bold rounded face of the win panel's figures (dark teal, underneath).
// "Carmen Shadow": the same face in a lighter weight, drawn on top in light grey, so the
// bold figure shows round it as a dark rim and the top copy reads as its highlight.
constexpr FontEntry kFonts[] = {
    {"KG Red Hands", "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf", "fonts-cabinsketch"},
    {"Carmen2", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "fonts-comfortaa"},
    {"Carmen Shadow", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf", "fonts-comfortaa"},
};

}  // namespace

bool registerFonts() {
  bool ok = true;
  auto& fonts = engine::Runtime::current().fonts();
  for (const FontEntry& f : kFonts) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f.file, ec)) {
      std::fprintf(stderr,
                   "Inkhole: the font \"%s\" needs %s, which is missing: install the Debian "
                   "package %s (apt-get install %s)\n",
                   f.name, f.file, f.package, f.package);
      ok = false;
      continue;
    }
    if (!fonts.add(f.name, f.file)) {
      std::fprintf(stderr, "Inkhole: the font file %s for \"%s\" cannot be used: reinstall the Debian package %s\n",
                   f.file, f.name, f.package);
      ok = false;
    }
  }
  return ok;
}

}  // namespace game
