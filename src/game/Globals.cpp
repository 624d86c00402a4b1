// The palette, the navigation globals and the sound registry shared by every scene.
#include "game/Globals.h"

#include "engine/Runtime.h"

namespace game {

// Keeps the state the scenes share and plays sounds from it. loadSoundRegistry has to run before
// the play functions, which pass on the handles it stored in sounds. A music track is guarded by
// its flag: startMusic does nothing until stopMenuMusic or resetAllMusic has put the flag back to
// 0. Effects have no such guard, so each call plays again.
std::array<int, 10> colorR, colorG, colorB;

std::string nextScene;
int actualWorld = 1;
int nextWorldOn = 0;

const char* const kSocialPageUrl = "https://www.facebook.com/inkholegame";
std::string socialUrl = kSocialPageUrl;

SoundRegistry sounds;

// Until this runs the three colour arrays hold only zeros, as they have static storage and no
// initialiser.
void resetGlobals() {
  // The arrays are read with one shared index, so a colour is a column: LC 1 is (9, 235, 249) and
  // LC 9 is (252, 178, 1).
  colorR = {0, 9, 154, 69, 246, 90, 177, 255, 218, 252};
  colorG = {0, 235, 0, 18, 7, 255, 190, 111, 244, 178};
  colorB = {0, 249, 0, 82, 193, 0, 255, 78, 40, 1};
  nextScene.clear();
  actualWorld = 1;
  nextWorldOn = 0;
}

void loadSoundRegistry() {
  auto& audio = engine::rt().audio();
  // Effects are chunks so that a click never interrupts the one music stream; the five
  // tracks stream.
  SoundRegistry r;
  r.tlpsound = audio.loadSound("sound/teleporte.mp3");
  r.cnhsound = audio.loadSound("sound/canhao.wav");
  r.trmsound = audio.loadSound("sound/trampolim.wav");
  r.strsound = audio.loadSound("sound/stars.mp3");
  r.bhsound = audio.loadSound("sound/blackhole.wav");
  r.popsound = audio.loadSound("sound/pop.wav");
  r.buttonsound = audio.loadSound("sound/button.wav");
  r.menusound = audio.loadStream("sound/menus.mp3");
  r.mundo1sound = audio.loadStream("sound/mundo1.mp3");
  r.mundo2sound = audio.loadStream("sound/mundo2.mp3");
  r.mundo3sound = audio.loadStream("sound/mundo3.mp3");
  r.mundo4sound = audio.loadStream("sound/mundo4.mp3");
  // Replacing the whole struct also clears the flags, so a reload during playback would let
  // startMusic start a track that is already sounding.
  sounds = r;  // channels empty, flags 0
}

// Returns a reference into sounds; any number outside 2..4 falls to world 1, so worldMusic(5)
// gives mundo1sound. The flag and channel lookups below must keep the same cases.
engine::SoundId& worldMusic(int world) {
  switch (world) {
    case 2: return sounds.mundo2sound;
    case 3: return sounds.mundo3sound;
    case 4: return sounds.mundo4sound;
    default: return sounds.mundo1sound;
  }
}

int& worldMusicFlag(int world) {
  switch (world) {
    case 2: return sounds.mundo2soundplaying;
    case 3: return sounds.mundo3soundplaying;
    case 4: return sounds.mundo4soundplaying;
    default: return sounds.mundo1soundplaying;
  }
}

engine::Channel& worldMusicChannel(int world) {
  switch (world) {
    case 2: return sounds.mundo2soundstart;
    case 3: return sounds.mundo3soundstart;
    case 4: return sounds.mundo4soundstart;
    default: return sounds.mundo1soundstart;
  }
}

namespace {

// Recognises a flag by its address, not its value, so it must be passed by reference all the way
// from sounds; a copied int gives the empty name.
const char* flagName(const int& flag) {
  if (&flag == &sounds.menusoudplaying) return "menusoudplaying";
  if (&flag == &sounds.mundo1soundplaying) return "mundo1soundplaying";
  if (&flag == &sounds.mundo2soundplaying) return "mundo2soundplaying";
  if (&flag == &sounds.mundo3soundplaying) return "mundo3soundplaying";
  if (&flag == &sounds.mundo4soundplaying) return "mundo4soundplaying";
  return "";
}

void traceMusic(const char* action, const int& flag, engine::SoundId track) {
  engine::rt().trace().event(
      "music", {{"action", action}, {"flag", flagName(flag)},
                {"track", engine::rt().audio().pathOf(track)}});
}

}  // namespace

void playEffect(engine::SoundId sound, engine::Channel& channelGlobal, int soundOption) {
  // With effects off, channelGlobal keeps the channel of the previous play.
  if (soundOption != 1) return;
  channelGlobal = engine::rt().audio().play(sound, 0);
}

void startMusic(engine::SoundId track, int& flag, engine::Channel& channelGlobal, int musicOption) {
  if (musicOption != 1 || flag != 0) return;
  channelGlobal = engine::rt().audio().play(track, -1);
  flag = 1;
  traceMusic("start", flag, track);
}

void startMenuMusic(int musicOption) {
  startMusic(sounds.menusound, sounds.menusoudplaying, sounds.menusoundstart, musicOption);
}

void stopMenuMusic() {
  auto& audio = engine::rt().audio();
  // The menu music may never have started, and then there is no channel to stop; the flag and the
  // rewind are handled either way.
  if (sounds.menusoundstart != engine::kNoChannel) audio.stop(sounds.menusoundstart);
  sounds.menusoudplaying = 0;
  audio.rewind(sounds.menusound);
  traceMusic("stop", sounds.menusoudplaying, sounds.menusound);
}

void resetAllMusic() {
  auto& audio = engine::rt().audio();
  audio.stopAll();
  audio.rewind(sounds.menusound);
  sounds.menusoudplaying = 0;
  for (int w = 1; w <= 4; ++w) {
    audio.rewind(worldMusic(w));
    // worldMusicFlag returns a reference, so this assignment writes into the registry itself.
    worldMusicFlag(w) = 0;
  }
  engine::rt().trace().event("music", {{"action", "reset"}});
}

}  // namespace game
