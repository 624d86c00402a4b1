// The sound effects' registry.
#include "game/Sounds.h"

#include "engine/Runtime.h"
#include "game/Music.h"

namespace game {

SoundRegistry sounds;

void loadSoundRegistry() {
  auto& audio = engine::rt().audio();
  // Effects are chunks so that a click never interrupts the one music stream; the tracks
  // stream.
  SoundRegistry r;
  r.tlpsound = audio.loadSound("sound/teleporte.mp3");
  r.cnhsound = audio.loadSound("sound/canhao.wav");
  r.trmsound = audio.loadSound("sound/trampolim.wav");
  r.strsound = audio.loadSound("sound/stars.mp3");
  r.bhsound = audio.loadSound("sound/blackhole.wav");
  r.popsound = audio.loadSound("sound/pop.wav");
  r.buttonsound = audio.loadSound("sound/button.wav");
  sounds = r;
  loadMusicTracks();
}

void playEffect(engine::SoundId sound, int soundOption) {
  if (soundOption == 1) engine::rt().audio().play(sound, 0);
}

}  // namespace game
