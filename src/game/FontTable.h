// The game's font names mapped to font files from Debian font packages.
#pragma once

namespace game {

/// Register "KG Red Hands", "Carmen2" and "Carmen Shadow" with the runtime's fonts.
/// Returns false (after logging which package to install) when a font file is missing.
bool registerFonts();

}  // namespace game
