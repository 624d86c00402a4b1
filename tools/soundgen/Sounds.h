// The game's seven sound effects and five music tracks, by name, as the tool makes them.
#pragma once

#include <string>
#include <vector>

#include "Wave.h"

namespace soundgen {

struct SoundInfo {
  std::string name;  ///< "button", ..., "mundo4"
  std::string file;  ///< where the game looks for it under the assets folder
  bool music;        ///< a looping track (30 to 60 s), else a one-shot effect
};

/// Every sound the game plays, effects first.
const std::vector<SoundInfo>& allSounds();

/// Synthesises one sound; an empty wave for an unknown name.
Wave synthesise(const std::string& name);

// One function per sound, in Effects.cpp and Music.cpp.
Wave buttonClick();
Wave starChime();
Wave blackHoleSwallow();
Wave winPop();
Wave trampolineBoing();
Wave cannonShot();
Wave teleportWarble();
Wave menuTrack();
Wave world1Track();
Wave world2Track();
Wave world3Track();
Wave world4Track();

}  // namespace soundgen
