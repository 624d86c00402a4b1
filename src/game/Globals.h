// What the scenes share: the line palette, the navigation globals and the sound registry
// with its music flags and channel globals.
#pragma once

#include <array>
#include <string>

#include "engine/Audio.h"

namespace game {

/// The nine line colours, 0..255, indexed by LC (index 0 unused, so colorR[LC]).
extern std::array<int, 10> colorR, colorG, colorB;

// Navigation globals.
extern std::string nextScene;   ///< the scene the loading screen builds and goes to
extern int actualWorld;         ///< the carousel page to open on, 1..5
extern int nextWorldOn;         ///< 1: the carousel slides one page on once shown

/// The game's page on a social network, opened by the main menu in the system browser.
/// kSocialPageUrl is the one place the address is written; socialUrl is what the menu
/// opens (start-up may replace it from the command line).
extern const char* const kSocialPageUrl;
extern std::string socialUrl;

/// The sound registry: handles loaded once at start-up.
struct SoundRegistry {
  engine::SoundId tlpsound, cnhsound, trmsound, strsound, bhsound, popsound, buttonsound;
  engine::SoundId menusound, mundo1sound, mundo2sound, mundo3sound, mundo4sound;
  /// Channel of each handle's latest play (kNoChannel = the empty text).
  engine::Channel tlpsoundstart = engine::kNoChannel, cnhsoundstart = engine::kNoChannel,
                  trmsoundstart = engine::kNoChannel, strsoundstart = engine::kNoChannel,
                  bhsoundstart = engine::kNoChannel, popsoundstart = engine::kNoChannel,
                  buttonsoundstart = engine::kNoChannel, menusoundstart = engine::kNoChannel,
                  mundo1soundstart = engine::kNoChannel, mundo2soundstart = engine::kNoChannel,
                  mundo3soundstart = engine::kNoChannel, mundo4soundstart = engine::kNoChannel;
  // Music flags: 1 while the track plays, so it is never started twice.
  int menusoudplaying = 0, mundo1soundplaying = 0, mundo2soundplaying = 0,
      mundo3soundplaying = 0, mundo4soundplaying = 0;
};
extern SoundRegistry sounds;

/// Set the palette and the navigation globals to their start-up values.
void resetGlobals();
/// Load the registry in its order; channels emptied, flags 0.
void loadSoundRegistry();

/// The world's music handle, its flag and its channel global (world 1..4).
engine::SoundId& worldMusic(int world);
int& worldMusicFlag(int world);
engine::Channel& worldMusicChannel(int world);

/// Play an effect when sound effects are on (S = 1); records the channel.
void playEffect(engine::SoundId sound, engine::Channel& channelGlobal, int soundOption);
/// Start a music track looping when music is on (M = 1) and its flag is 0; sets the flag.
void startMusic(engine::SoundId track, int& flag, engine::Channel& channelGlobal, int musicOption);

/// The menu music: started like any track (menusound, menusoudplaying, menusoundstart).
void startMenuMusic(int musicOption);
/// The music switch turned off: stop the channel in menusoundstart, flag 0, rewind.
void stopMenuMusic();
/// The loading screen's silence: stop everything, rewind the five tracks, flags 0.
void resetAllMusic();

}  // namespace game
