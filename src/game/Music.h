// The music: one table of the tracks (the menus' and one per world), each with its handle,
// the channel of its latest play and its playing flag.
#pragma once

#include <array>
#include <string>

#include "engine/Audio.h"
#include "game/levels/LevelDefinition.h"

namespace game {

struct MusicTrack {
  std::string path;      ///< under the assets folder
  std::string flagName;  ///< the name the trace gives its playing flag
  engine::SoundId id{};
  engine::Channel channel = engine::kNoChannel;  ///< of its latest play
  int playing = 0;  ///< 1 while the track plays, so it is never started twice
};

/// [0] the menus' track (the game's menusound), [w] world w's (mundo1sound, mundo2sound, ...;
/// the path its WorldDefinition's music, set when the tracks load). A flag's trace name is its
/// track's name and "playing", the menus' spelt "menusoudplaying" as the game has always
/// written it.
extern std::array<MusicTrack, kWorldCount + 1> musicTracks;

MusicTrack& menuMusic();
/// A world's track; any number that is no world gives World 1's.
MusicTrack& worldMusic(int world);

/// Load every track as a stream, in table order (the worlds' paths from their definitions);
/// channels emptied, flags 0.
void loadMusicTracks();

/// Start a track looping when music is on (M = 1) and its flag is 0; sets the flag.
void startMusic(MusicTrack& track, int musicOption);
/// The menu music, started like any track.
void startMenuMusic(int musicOption);
/// The music switch turned off: stop the menu track's channel, flag 0, rewind.
void stopMenuMusic();
/// The loading screen's silence: stop everything, rewind every track, flags 0.
void resetAllMusic();

}  // namespace game
