// The sound effects: their handles, loaded once at start-up, and the channel of each one's
// latest play. The music tracks are in Music.h.
#pragma once

#include "engine/Audio.h"

namespace game {

struct SoundRegistry {
  engine::SoundId tlpsound, cnhsound, trmsound, strsound, bhsound, popsound, buttonsound;
  /// Channel of each handle's latest play (kNoChannel = the empty text).
  engine::Channel tlpsoundstart = engine::kNoChannel, cnhsoundstart = engine::kNoChannel,
                  trmsoundstart = engine::kNoChannel, strsoundstart = engine::kNoChannel,
                  bhsoundstart = engine::kNoChannel, popsoundstart = engine::kNoChannel,
                  buttonsoundstart = engine::kNoChannel;
};
extern SoundRegistry sounds;

/// Load the effects, then the music tracks, in their order; channels emptied, music flags 0.
void loadSoundRegistry();

/// Play an effect when sound effects are on (S = 1); records the channel.
void playEffect(engine::SoundId sound, engine::Channel& channelGlobal, int soundOption);

}  // namespace game
