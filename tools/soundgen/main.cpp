// soundgen NAME OUT.wav: synthesises one of the game's sounds into a 16-bit PCM WAV.
// The build turns the .mp3 ones into MP3 with lame afterwards.
#include <cstdio>
#include <string>

#include "Sounds.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen NAME OUT.wav\nnames:");
    for (const auto& s : soundgen::allSounds()) std::fprintf(stderr, " %s", s.name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  const soundgen::Wave w = soundgen::synthesise(argv[1]);
  if (w.size() == 0) {
    std::fprintf(stderr, "soundgen: unknown sound \"%s\"\n", argv[1]);
    return 2;
  }
  if (!soundgen::writeWav(argv[2], w)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
