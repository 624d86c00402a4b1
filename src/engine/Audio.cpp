// Sound effects and music over SDL_mixer, or a recording backend for tests.
#include "engine/Audio.h"

#include <filesystem>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/System.h"

namespace engine {

namespace {

struct Sound {
  std::string path;
  bool stream = false;
  Mix_Chunk* chunk = nullptr;  // effects
  Mix_Music* music = nullptr;  // music tracks
  bool missing = false;        // the file could not be loaded: plays do nothing
};

}  // namespace

struct Audio::Impl {
  bool deviceOpen = false;
  std::string assetsDir;
  std::map<int, Sound> sounds;
  int nextId = 1;
  int currentStream = 0;        // the sound id of the music track playing, or 0
  std::map<Channel, bool> recordingPlaying;  // recording backend: channels still "playing"
  Channel nextRecordingChannel = 1;

  Sound* find(SoundId s) {
    auto it = sounds.find(s.id);
    return it == sounds.end() ? nullptr : &it->second;
  }
};

Audio::Audio(Backend backend, std::string assetsDir)
    : impl_(std::make_unique<Impl>()), backend_(backend) {
  impl_->assetsDir = std::move(assetsDir);
  if (backend_ != Backend::Device) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logWarning(std::string("audio: no sound device, running silent (") + SDL_GetError() + ")");
    backend_ = Backend::Silent;
    return;
  }
  Mix_AllocateChannels(16);
  impl_->deviceOpen = true;
}

Audio::~Audio() {
  if (!impl_->deviceOpen) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, s] : impl_->sounds) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

static std::string resolve(const std::string& assetsDir, const std::string& path) {
  // Paths are relative to the assets folder unless absolute.
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  return (std::filesystem::path(assetsDir) / p).string();
}

SoundId Audio::loadSound(const std::string& path) {
  Sound s;
  s.path = path;
  if (impl_->deviceOpen) {
    s.chunk = Mix_LoadWAV(resolve(impl_->assetsDir, path).c_str());
    if (!s.chunk) {
      std::error_code ec;
      const bool exists = std::filesystem::exists(resolve(impl_->assetsDir, path), ec);
      logWarning("audio: cannot load sound " + path + ": " + (exists ? Mix_GetError() : "no such file"));
      s.missing = true;
    }
  } else if (backend_ == Backend::Recording) {
    std::error_code ec;
    if (!std::filesystem::exists(resolve(impl_->assetsDir, path), ec)) logWarning("audio: sound file missing: " + path);
  }
  int id = impl_->nextId++;
  impl_->sounds[id] = s;
  return SoundId{id};
}

SoundId Audio::loadStream(const std::string& path) {
  Sound s;
  s.path = path;
  s.stream = true;
  if (impl_->deviceOpen) {
    s.music = Mix_LoadMUS(resolve(impl_->assetsDir, path).c_str());
    if (!s.music) {
      logWarning("audio: cannot load music " + path + ": " + Mix_GetError());
      s.missing = true;
    }
  } else if (backend_ == Backend::Recording) {
    std::error_code ec;
    if (!std::filesystem::exists(resolve(impl_->assetsDir, path), ec)) logWarning("audio: music file missing: " + path);
  }
  int id = impl_->nextId++;
  impl_->sounds[id] = s;
  return SoundId{id};
}

std::string Audio::pathOf(SoundId sound) const {
  auto it = impl_->sounds.find(sound.id);
  return it == impl_->sounds.end() ? std::string() : it->second.path;
}

void Audio::report(const AudioEvent& e) {
  if (backend_ == Backend::Recording) log_.push_back(e);
  if (observer) observer(e);
}

Channel Audio::play(SoundId sound, int loops) {
  Sound* s = impl_->find(sound);
  if (!s) return kNoChannel;
  if (loops < 0) loops = -1;
  Channel channel = kNoChannel;  // where the sound went; none when it plays nowhere
  switch (backend_) {
    case Backend::Silent:
      break;
    case Backend::Recording:
      if (s->stream) {
        if (impl_->currentStream) impl_->recordingPlaying[kMusicChannel] = false;
        channel = kMusicChannel;
        impl_->currentStream = sound.id;
      } else {
        channel = impl_->nextRecordingChannel++;
      }
      // A sound played once "ends" at once in the log; one looping keeps its channel busy.
      impl_->recordingPlaying[channel] = (loops == -1) || s->stream;
      break;
    case Backend::Device:
      if (s->missing) break;
      if (s->stream) {
        // Mix_PlayMusic restarts the track from its beginning; a rewind asked for before
        // therefore needs nothing more.
        if (Mix_PlayMusic(s->music, loops == -1 ? -1 : 1) != 0) {
          logWarning("audio: cannot play " + s->path + ": " + Mix_GetError());
          break;
        }
        impl_->currentStream = sound.id;
        channel = kMusicChannel;
      } else {
        channel = Mix_PlayChannel(-1, s->chunk, loops);
        if (channel < 0) channel = kNoChannel;  // every channel busy: the effect is skipped
      }
      break;
  }
  // Every play the game asks for is reported, whether or not a sound is heard.
  report(AudioEvent{"play", s->path, channel, loops});
  return channel;
}

void Audio::stop(Channel channel) {
  if (channel == kNoChannel) return;  // a play that went nowhere has nothing to stop
  if (backend_ == Backend::Device) {
    if (channel == kMusicChannel) {
      Mix_HaltMusic();
      impl_->currentStream = 0;
    } else if (channel >= 0 && channel < Mix_AllocateChannels(-1)) {
      Mix_HaltChannel(channel);
    }
  } else if (backend_ == Backend::Recording) {
    impl_->recordingPlaying[channel] = false;
    if (channel == kMusicChannel) impl_->currentStream = 0;
  }
  report(AudioEvent{"stop", "", channel, 0});
}

void Audio::stopAll() {
  if (backend_ == Backend::Device) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  } else {
    impl_->recordingPlaying.clear();
  }
  impl_->currentStream = 0;
  report(AudioEvent{"stopAll", "", kNoChannel, 0});
}

void Audio::rewind(SoundId sound) {
  Sound* s = impl_->find(sound);
  if (!s) return;
  if (backend_ == Backend::Device && s->stream && impl_->currentStream == sound.id &&
      Mix_PlayingMusic())
    Mix_RewindMusic();
  report(AudioEvent{"rewind", s->path, kNoChannel, 0});
}

bool Audio::isPlaying(Channel channel) const {
  if (channel == kNoChannel) return false;
  switch (backend_) {
    case Backend::Silent:
      return false;
    case Backend::Recording: {
      auto it = impl_->recordingPlaying.find(channel);
      return it != impl_->recordingPlaying.end() && it->second;
    }
    case Backend::Device:
      if (channel == kMusicChannel) return Mix_PlayingMusic() != 0;
      if (channel < 0 || channel >= Mix_AllocateChannels(-1)) return false;
      return Mix_Playing(channel) != 0;
  }
  return false;
}

}  // namespace engine
