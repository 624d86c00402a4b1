// The sound effects: their handles, loaded once at start-up. Nothing reads the channel an
// effect plays on, so none is kept. The music tracks are in Music.h.
#pragma once

#include "engine/Audio.h"

namespace game {

struct SoundRegistry {
  engine::SoundId tlpsound, cnhsound, trmsound, strsound, bhsound, popsound, buttonsound;
};
extern SoundRegistry sounds;

/// Load the effects, then the music tracks, in their order; music flags 0.
void loadSoundRegistry();

/// Play an effect once when sound effects are on (S = 1).
void playEffect(engine::SoundId sound, int soundOption);

}  // namespace game
