// Sound: the recording backend's log, the device backend on SDL's dummy driver, no device.
#include "engine/Audio.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/System.h"

namespace engine {

// Found by argument lookup, so the event lists compare and print in test output.
bool operator==(const AudioEvent& a, const AudioEvent& b) {
  // All four fields count, so an expected list also fixes the channel and loop count of each
  // event, not just the order of the calls.
  return a.action == b.action && a.path == b.path && a.channel == b.channel && a.loops == b.loops;
}
std::ostream& operator<<(std::ostream& o, const AudioEvent& e) {
  return o << e.action << " " << e.path << " ch " << e.channel << " loops " << e.loops;
}

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of `seconds` of a quiet square wave.
fs::path writeWav(const std::string& name, float seconds) {
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's file. The caller removes it.
  fs::path p = fs::temp_directory_path() / ("inkhole-audio-" + std::to_string(::getpid()) + "-" + name);
  // Two seconds give 22050 * 2 = 44100 samples, which at two bytes each make 88200 bytes of data.
  const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds);
  std::ofstream f(p, std::ios::binary);
  // Both helpers write the value's bytes in host order, which matches RIFF's little-endian fields
  // on a little-endian machine.
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk and 8
  // of the data header make 36, plus the samples. Two seconds give 88236.
  u32(36 + samples * 2);
  f.write("WAVEfmt ", 8);
  // The format chunk's body is 16 bytes: PCM, one channel, the rate, bytes per second, bytes per
  // frame and bits per sample, in that order.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(samples * 2);
  // The sign flips every 50 samples, so a period is 100 samples, about 220 Hz at this rate. The
  // cast keeps the bit pattern of the negative value, as signed 16-bit samples need.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
  return p;
}

TEST(AudioTest, TheRecordingBackendLogsEveryCallAndTellsTheObserver) {
  Audio audio(Audio::Backend::Recording);
  std::vector<AudioEvent> observed;
  audio.observer = [&](const AudioEvent& e) { observed.push_back(e); };
  SoundId click = audio.loadSound("sound/button.wav");
  SoundId music = audio.loadStream("sound/mundo1.mp3");
  ASSERT_TRUE(click);
  ASSERT_TRUE(music);
  // play() and rewind() take either kind of id, so an effect and a stream must not share one.
  EXPECT_NE(click.id, music.id);
  EXPECT_EQ(audio.pathOf(click), "sound/button.wav");

  Channel c1 = audio.play(click);
  // A stream goes to the one fixed music channel, while an effect gets some other channel. The -1
  // asks for endless looping.
  Channel m = audio.play(music, -1);
  EXPECT_EQ(m, kMusicChannel);
  EXPECT_NE(c1, kNoChannel);
  EXPECT_NE(c1, kMusicChannel);
  EXPECT_TRUE(audio.isPlaying(m));
  audio.stop(m);
  EXPECT_FALSE(audio.isPlaying(m));
  audio.rewind(music);
  Channel loop = audio.play(click, -1);
  EXPECT_TRUE(audio.isPlaying(loop));
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(loop));
  EXPECT_EQ(audio.play(SoundId{}), kNoChannel);  // "no sound" plays nothing and logs nothing

  // Loads and isPlaying() leave no event. A stop names its channel but no path, a rewind its path
  // but no channel, and stopAll neither.
  const std::vector<AudioEvent> expected{
      {"play", "sound/button.wav", c1, 0},       {"play", "sound/mundo1.mp3", kMusicChannel, -1},
      {"stop", "", kMusicChannel, 0},            {"rewind", "sound/mundo1.mp3", kNoChannel, 0},
      {"play", "sound/button.wav", loop, -1},    {"stopAll", "", kNoChannel, 0}};
  EXPECT_EQ(audio.log(), expected);
  EXPECT_EQ(observed, expected);
  audio.clearLog();
  EXPECT_TRUE(audio.log().empty());
}

// Without a device nothing is heard, but every call is still told (and so traced), as in
// a headless run; a play that went nowhere has channel kNoChannel.
TEST(AudioTest, TheSilentBackendPlaysNothingAndStillTellsEveryCall) {
  Audio audio(Audio::Backend::Silent);
  std::vector<AudioEvent> observed;
  audio.observer = [&](const AudioEvent& e) { observed.push_back(e); };
  SoundId s = audio.loadSound("sound/button.wav");
  SoundId m = audio.loadStream("sound/menus.mp3");
  // Loading still gives a valid id, so callers need no special case for a run without sound.
  EXPECT_TRUE(s);
  EXPECT_EQ(audio.play(s), kNoChannel);
  EXPECT_EQ(audio.play(m, -1), kNoChannel);
  EXPECT_FALSE(audio.isPlaying(kMusicChannel));
  audio.stop(kNoChannel);  // nothing to stop: not told
  // Nothing is playing here, yet this stop is told: it names a real channel.
  audio.stop(kMusicChannel);
  audio.rewind(m);
  audio.stopAll();
  EXPECT_EQ(audio.play(SoundId{}), kNoChannel);
  const std::vector<AudioEvent> expected{{"play", "sound/button.wav", kNoChannel, 0},
                                         {"play", "sound/menus.mp3", kNoChannel, -1},
                                         {"stop", "", kMusicChannel, 0},
                                         {"rewind", "sound/menus.mp3", kNoChannel, 0},
                                         {"stopAll", "", kNoChannel, 0}};
  EXPECT_EQ(observed, expected);
  EXPECT_TRUE(audio.log().empty());  // only the recording backend keeps a log
}

class DeviceAudioTest : public ::testing::Test {
 protected:
  // Runs before each test body, so the driver is set before any Audio is constructed, and the bad
  // driver name one test sets does not carry over to the next.
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(DeviceAudioTest, PlaysStopsAndLoopsOnTheDevice) {
  Audio audio(Audio::Backend::Device);
  ASSERT_EQ(audio.backend(), Audio::Backend::Device) << "SDL's dummy driver should open";
  // Two seconds is long enough that the effect is still sounding when isPlaying() is asked right
  // after play().
  fs::path wav = writeWav("effect.wav", 2);
  SoundId effect = audio.loadSound(wav.string());
  // The same file is loaded both ways, so the channel it plays on depends on the loader used and
  // not on the file.
  SoundId track = audio.loadStream(wav.string());
  Channel c = audio.play(effect);
  ASSERT_GE(c, 0);
  EXPECT_TRUE(audio.isPlaying(c));
  audio.stop(c);
  EXPECT_FALSE(audio.isPlaying(c));
  EXPECT_EQ(audio.play(track, -1), kMusicChannel);
  EXPECT_TRUE(audio.isPlaying(kMusicChannel));
  // Rewinding a playing track moves it back to its start without stopping it.
  audio.rewind(track);
  EXPECT_TRUE(audio.isPlaying(kMusicChannel));
  Channel loop = audio.play(effect, -1);
  audio.stopAll();
  EXPECT_FALSE(audio.isPlaying(loop));
  EXPECT_FALSE(audio.isPlaying(kMusicChannel));
  // A channel number that was never handed out simply counts as not playing.
  EXPECT_FALSE(audio.isPlaying(12345));
  EXPECT_TRUE(audio.log().empty());  // only the recording backend keeps a log
  fs::remove(wav);
}

TEST_F(DeviceAudioTest, AMissingFileWarnsAndPlaysNothing) {
  Audio audio(Audio::Backend::Device);
  ASSERT_EQ(audio.backend(), Audio::Backend::Device);
  // The problem list outlives a single test, so only its growth is checked, not its total.
  const size_t before = loggedProblems().size();
  SoundId s = audio.loadSound("sound/no-such-file.wav");
  SoundId m = audio.loadStream("sound/no-such-track.mp3");
  // A failed load still returns a valid id that remembers its path, which is how the events below
  // can name the missing files.
  EXPECT_TRUE(s);
  EXPECT_TRUE(m);
  // One warning for each failed load, raised at load time; the plays that follow are not needed to
  // bring it out.
  EXPECT_EQ(loggedProblems().size(), before + 2);
  std::vector<AudioEvent> observed;
  audio.observer = [&](const AudioEvent& e) { observed.push_back(e); };
  EXPECT_EQ(audio.play(s), kNoChannel);
  EXPECT_EQ(audio.play(m, -1), kNoChannel);
  audio.rewind(m);
  audio.stop(kMusicChannel);
  // Heard nowhere, the plays are still told, with no channel.
  const std::vector<AudioEvent> expected{{"play", "sound/no-such-file.wav", kNoChannel, 0},
                                         {"play", "sound/no-such-track.mp3", kNoChannel, -1},
                                         {"rewind", "sound/no-such-track.mp3", kNoChannel, 0},
                                         {"stop", "", kMusicChannel, 0}};
  EXPECT_EQ(observed, expected);
}

TEST_F(DeviceAudioTest, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Counted before the constructor, because that is where the device fails to open and the warning
  // is logged.
  const size_t before = loggedProblems().size();
  Audio audio(Audio::Backend::Device);
  // backend() tells the backend in use, not the one asked for.
  EXPECT_EQ(audio.backend(), Audio::Backend::Silent);
  EXPECT_EQ(loggedProblems().size(), before + 1);
  std::vector<AudioEvent> observed;
  audio.observer = [&](const AudioEvent& e) { observed.push_back(e); };
  SoundId s = audio.loadSound("sound/button.wav");
  EXPECT_EQ(audio.play(s), kNoChannel);
  // Still one warning in total: loading and playing after the fallback add none.
  EXPECT_EQ(loggedProblems().size(), before + 1);
  EXPECT_EQ(observed, (std::vector<AudioEvent>{{"play", "sound/button.wav", kNoChannel, 0}}));
}

}  // namespace
}  // namespace engine
