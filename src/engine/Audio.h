// Sound effects and music over SDL_mixer, or a recording backend for tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A loaded sound. 0 is "no sound".
struct SoundId {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

/// A channel a play went to. Music always plays on kMusicChannel.
using Channel = int;
constexpr Channel kNoChannel = -1;
constexpr Channel kMusicChannel = 1000;

/// One entry of the recording backend's log.
struct AudioEvent {
  std::string action;  ///< "play", "stop", "stopAll", "rewind"
  std::string path;    ///< the sound's file ("" for stop/stopAll)
  Channel channel = kNoChannel;
  int loops = 0;       ///< 0 once, -1 without end
};

/// Effects are loaded whole (chunks); music tracks stream, one at a time. With no audio
/// device the game runs silent after one warning; the recording backend logs every call.
/// Every backend tells the observer of every play, stop, stopAll and rewind of a loaded
/// sound (a play that is heard nowhere, silent or with its file missing or every channel
/// busy, is told with channel kNoChannel); a stop of kNoChannel does nothing and is not told.
class Audio {
 public:
  enum class Backend { Device, Recording, Silent };
  /// Relative sound paths are looked up in `assetsDir`.
  explicit Audio(Backend backend, std::string assetsDir = ENGINE_DEFAULT_ASSETS_DIR);
  ~Audio();

  SoundId loadSound(const std::string& path);   ///< whole, into memory
  SoundId loadStream(const std::string& path);  ///< streamed music track
  /// Play once (loops 0) or without end (loops -1). Returns the channel.
  Channel play(SoundId sound, int loops = 0);
  void stop(Channel channel);
  void stopAll();
  /// Back to the beginning, for the next play of a stream.
  void rewind(SoundId sound);
  bool isPlaying(Channel channel) const;

  Backend backend() const { return backend_; }
  const std::vector<AudioEvent>& log() const { return log_; }
  void clearLog() { log_.clear(); }
  std::string pathOf(SoundId sound) const;
  /// Called for every play, stop, stopAll and rewind (the runtime traces them).
  std::function<void(const AudioEvent&)> observer;

 private:
  void report(const AudioEvent& e);  ///< into the log (recording) and to the observer

  struct Impl;
  std::unique_ptr<Impl> impl_;
  Backend backend_;
  std::vector<AudioEvent> log_;
};

}  // namespace engine
