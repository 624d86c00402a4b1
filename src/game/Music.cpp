// The music tracks and the rules for starting and stopping them.
#include "game/Music.h"

#include "engine/Runtime.h"

namespace game {

namespace {
// Keeps the tracks in one table, slot 0 for the menus and slot w for world w, so that loading and
// resetting are loops over it. The flag names and the menu path are set during static
// initialisation; loadMusicTracks adds the world paths and the handles, and must run before a
// track is started.
std::array<MusicTrack, kWorldCount + 1> makeTracks() {
  std::array<MusicTrack, kWorldCount + 1> tracks;
  tracks[0].path = "sound/menus.mp3";
  tracks[0].flagName = "menusoudplaying";
  for (int w = 1; w <= kWorldCount; ++w) tracks[w].flagName = gridSceneName(w) + "soundplaying";
  return tracks;
}
}  // namespace

std::array<MusicTrack, kWorldCount + 1> musicTracks = makeTracks();

MusicTrack& menuMusic() { return musicTracks[0]; }

// The lower bound is 1, so worldMusic(0) gives World 1's track and not the menus' slot.
MusicTrack& worldMusic(int world) {
  return musicTracks[world >= 1 && world < int(musicTracks.size()) ? world : 1];
}

namespace {

void traceMusic(const char* action, const MusicTrack& track) {
  engine::rt().trace().event("music", {{"action", action},
                                       {"flag", track.flagName},
                                       {"track", engine::rt().audio().pathOf(track.id)}});
}

}  // namespace

void loadMusicTracks() {
  auto& audio = engine::rt().audio();
  // The world paths must be in place before the next loop, which loads from t.path.
  for (int w = 1; w <= kWorldCount; ++w) musicTracks[w].path = worldDefinition(w).music;
  for (MusicTrack& t : musicTracks) {
    t.id = audio.loadStream(t.path);
    t.channel = engine::kNoChannel;
    t.playing = 0;
  }
}

void startMusic(MusicTrack& track, int musicOption) {
  // A track already playing is left alone, so its channel stays the one that stopMenuMusic needs.
  if (musicOption != 1 || track.playing != 0) return;
  track.channel = engine::rt().audio().play(track.id, -1);
  track.playing = 1;
  traceMusic("start", track);
}

void startMenuMusic(int musicOption) { startMusic(menuMusic(), musicOption); }

void stopMenuMusic() {
  auto& audio = engine::rt().audio();
  MusicTrack& menu = menuMusic();
  if (menu.channel != engine::kNoChannel) audio.stop(menu.channel);
  menu.playing = 0;
  audio.rewind(menu.id);
  traceMusic("stop", menu);
}

void resetAllMusic() {
  auto& audio = engine::rt().audio();
  audio.stopAll();
  for (MusicTrack& t : musicTracks) {
    audio.rewind(t.id);
    t.playing = 0;
  }
  engine::rt().trace().event("music", {{"action", "reset"}});
}

}  // namespace game
