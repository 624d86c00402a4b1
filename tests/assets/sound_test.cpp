// The sounds in the build tree: every file the game loads decodes with SDL_mixer, the WAVs
// are 16-bit PCM, the music tracks last 30 to 60 s and loop without a click, and the
// synthesis gives the same sound every time.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "AssetFiles.h"
#include "Sounds.h"

namespace fs = std::filesystem;
using namespace assets_test;

namespace {

/// Each track synthesised once for all the tests that look at it.
const soundgen::Wave& track(const std::string& name) {
  static std::map<std::string, soundgen::Wave> made;
  auto it = made.find(name);
  if (it == made.end()) it = made.emplace(name, soundgen::synthesise(name)).first;
  return it->second;
}

bool isMp3(const std::string& f) { return f.size() > 4 && f.compare(f.size() - 4, 4, ".mp3") == 0; }

class Sounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      Mix_Init(MIX_INIT_MP3);
      opened_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
  }
  static void TearDownTestSuite() {
    if (opened_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static bool opened_;
};
bool Sounds::opened_ = false;

TEST_F(Sounds, EveryEffectDecodesWithTheMixer) {
  ASSERT_TRUE(opened_) << "SDL_mixer could not open the dummy audio device: " << Mix_GetError();
  for (const auto& s : soundgen::allSounds()) {
    if (s.music) continue;
    SCOPED_TRACE(s.file);
    Mix_Chunk* c = Mix_LoadWAV((kAssets + "/" + s.file).c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    // at 44100 Hz, 16-bit stereo: 4 bytes a frame; an effect is a few hundredths to 2 s
    const double seconds = c->alen / 4.0 / 44100.0;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 2.0);
    Uint32 loud = 0;
    const auto* pcm = reinterpret_cast<const Sint16*>(c->abuf);
    for (Uint32 i = 0; i < c->alen / 2; ++i) loud = std::max<Uint32>(loud, std::abs(pcm[i]));
    EXPECT_GT(loud, 8000u) << "nearly silent";
    Mix_FreeChunk(c);
  }
}

TEST_F(Sounds, EveryMusicTrackStreamsForThirtyToSixtySeconds) {
  ASSERT_TRUE(opened_) << Mix_GetError();
  for (const auto& s : soundgen::allSounds()) {
    if (!s.music) continue;
    SCOPED_TRACE(s.file);
    Mix_Music* m = Mix_LoadMUS((kAssets + "/" + s.file).c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(m), MUS_MP3);
    const double d = Mix_MusicDuration(m);
    EXPECT_GE(d, 30.0);
    EXPECT_LE(d, 60.0);
    Mix_FreeMusic(m);
  }
}

// The MP3 of a track streams exactly as long as the loop it was made from: no encoder
// silence at its start or end, which would be a gap at every turn of the loop.
TEST_F(Sounds, MusicStreamsWithoutAGapAtTheSeam) {
  ASSERT_TRUE(opened_) << Mix_GetError();
  for (const auto& s : soundgen::allSounds()) {
    if (!s.music) continue;
    SCOPED_TRACE(s.file);
    Mix_Music* m = Mix_LoadMUS((kAssets + "/" + s.file).c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();
    const double loop = static_cast<double>(track(s.name).size()) / soundgen::kRate;
    EXPECT_NEAR(Mix_MusicDuration(m), loop, 0.005);
    Mix_FreeMusic(m);
  }
}

// Files named .wav are 16-bit PCM WAV; files named .mp3 are MP3 frames, not renamed WAVs.
TEST_F(Sounds, FilesAreWhatTheirNamesSay) {
  for (const auto& s : soundgen::allSounds()) {
    SCOPED_TRACE(s.file);
    std::ifstream in(kAssets + "/" + s.file, std::ios::binary);
    ASSERT_TRUE(in) << "missing";
    unsigned char h[44] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    ASSERT_EQ(in.gcount(), 44);
    if (isMp3(s.file)) {
      const bool id3 = h[0] == 'I' && h[1] == 'D' && h[2] == '3';
      const bool sync = h[0] == 0xFF && (h[1] & 0xE0) == 0xE0;
      EXPECT_TRUE(sync || id3);
    } else {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(h), 4), "RIFF");
      EXPECT_EQ(std::string(reinterpret_cast<char*>(h + 8), 4), "WAVE");
      EXPECT_EQ(h[20] | h[21] << 8, 1) << "not PCM";
      EXPECT_EQ(h[34] | h[35] << 8, 16) << "not 16-bit";
    }
  }
}

// Every sound path written in the game's code is one the build makes.
TEST_F(Sounds, EveryPathTheGameNamesIsMade) {
  std::set<std::string> made;
  for (const auto& s : soundgen::allSounds()) made.insert(s.file);
  const std::regex literal("\"(sound/[^\"]+)\"");
  int found = 0;
  for (const auto& e : fs::recursive_directory_iterator(kSource + "/src/game")) {
    if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h")) continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it, ++found)
      EXPECT_TRUE(made.count((*it)[1])) << (*it)[1] << " in " << e.path();
  }
  for (const auto& f : made) EXPECT_TRUE(fs::exists(kAssets + "/" + f)) << f;
}

// At the seam of a music track the step from the last sample to the first is no larger
// than the steps right around it: a click would stand out as a jump there.
TEST(MusicLoops, SeamIsAsSmoothAsItsSurroundings) {
  for (const auto& s : soundgen::allSounds()) {
    if (!s.music) continue;
    SCOPED_TRACE(s.name);
    const soundgen::Wave& w = track(s.name);
    ASSERT_GT(w.size(), 30u * soundgen::kRate);
    const size_t n = w.size();
    const double seam = std::fabs(w.s[0] - w.s[n - 1]);
    double around = 0, level = 0;
    for (size_t i = 1; i < 441; ++i) {
      around = std::max({around, std::fabs(w.s[i] - w.s[i - 1]), std::fabs(w.s[n - i] - w.s[n - i - 1])});
      level = std::max({level, std::fabs(w.s[i]), std::fabs(w.s[n - i])});
    }
    EXPECT_LE(seam, around * 1.5 + 1e-4);
    // and the music does not fade to silence at the seam either
    EXPECT_GT(level, 0.05) << "the track fades out at its end";
  }
}

TEST(Synthesis, SameSoundEveryTime) {
  for (const char* name : {"button", "blackhole", "canhao", "mundo4"}) {
    const soundgen::Wave& a = track(name);
    const soundgen::Wave b = soundgen::synthesise(name);
    ASSERT_GT(a.size(), 0u) << name;
    EXPECT_EQ(a.s, b.s) << name;
  }
  EXPECT_EQ(soundgen::synthesise("no such sound").size(), 0u);
}

// Each track has a mood of its own: no two are the same music (a mix-up in the table of sounds).
TEST(Synthesis, MusicTracksDifferFromOneAnother) {
  std::vector<const soundgen::Wave*> tracks;
  for (const auto& s : soundgen::allSounds())
    if (s.music) tracks.push_back(&track(s.name));
  ASSERT_EQ(tracks.size(), 5u);
  for (size_t a = 0; a < tracks.size(); ++a)
    for (size_t b = a + 1; b < tracks.size(); ++b) {
      const auto& x = tracks[a]->s;
      const auto& y = tracks[b]->s;
      const size_t n = std::min(x.size(), y.size());
      double dot = 0, ea = 0, eb = 0;
      for (size_t i = 0; i < n; ++i) {
        dot += x[i] * y[i];
        ea += x[i] * x[i];
        eb += y[i] * y[i];
      }
      EXPECT_LT(std::fabs(dot) / std::sqrt(ea * eb), 0.5) << "tracks " << a << " and " << b;
    }
}

}  // namespace
