// The five music tracks: the menus' and one for each world. Each is a whole number of bars
// written into a looping wave, so a note that rings over the end carries on at the start:
// the track loops without a seam and needs no fade.
#include <cmath>
#include <vector>

#include "Instruments.h"
#include "Sounds.h"

namespace soundgen {

namespace {

using Chord = std::vector<int>;  // MIDI notes, lowest first

struct Track {
  double bpm;
  int bars;
  long beat;  ///< samples per beat (whole, so every bar has the same length)
  Wave w;
  Track(double bpm_, int bars_)
      : bpm(bpm_), bars(bars_), beat(std::lround(kRate * 60.0 / bpm_)),
        w(static_cast<size_t>(beat * 4 * bars_), true) {}
  long at(int bar, double beats) const { return beat * 4 * bar + std::lround(beats * beat); }
  double sec(double beats) const { return beats * 60.0 / bpm; }
};

/// The note `idx` steps up the chord's tones (wrapping into higher octaves).
int chordTone(const Chord& c, int idx) {
  const int n = static_cast<int>(c.size());
  const int oct = idx >= 0 ? idx / n : -((-idx + n - 1) / n);
  const int k = idx - oct * n;
  return c[static_cast<size_t>(k)] + 12 * oct;
}

struct Step {
  double beat;  ///< within the bar
  int tone;     ///< chord tone index
  double len;   ///< in beats
};

enum class Voice { Pluck, Bell, Lead, Marimba };

/// Plays a one-bar figure over every bar from `first` to `last`, following the chords.
void figure(Track& t, const std::vector<Chord>& chords, int first, int last,
            const std::vector<Step>& steps, int transpose, double amp, Voice voice) {
  for (int bar = first; bar <= last; ++bar) {
    const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
    for (const Step& s : steps) {
      const double hz = midiHz(chordTone(c, s.tone) + transpose);
      const long p = t.at(bar, s.beat);
      const double len = t.sec(s.len);
      switch (voice) {
        case Voice::Pluck: pluck(t.w, p, hz, len, amp, 0.6); break;
        case Voice::Marimba: pluck(t.w, p, hz, len, amp, 0.2); break;
        case Voice::Bell: bell(t.w, p, hz, len, amp, 3.5, 1.6); break;
        case Voice::Lead: lead(t.w, p, hz, len, amp); break;
      }
    }
  }
}

void pads(Track& t, const std::vector<Chord>& chords, double barsEach, double amp, double attack) {
  const int count = static_cast<int>(t.bars / barsEach);
  for (int k = 0; k < count; ++k) {
    const Chord& c = chords[static_cast<size_t>(k) % chords.size()];
    const int bar = static_cast<int>(k * barsEach);
    for (int note : c) pad(t.w, t.at(bar, -0.25), midiHz(note), t.sec(4 * barsEach + 0.5), amp, attack);
  }
}

void bassLine(Track& t, const std::vector<Chord>& chords, const std::vector<Step>& steps, double amp) {
  for (int bar = 0; bar < t.bars; ++bar) {
    const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
    for (const Step& s : steps) {
      // tone 0 = the chord's root in the bass octave (C2 to B2, low enough to carry the
      // harmony, high enough for a phone's speaker), tone 1 = its octave, tone 2 = the fifth
      int root = c[0] - 24;
      while (root < 36) root += 12;
      const int note = s.tone == 0 ? root : s.tone == 1 ? root + 12 : root + 7;
      bass(t.w, t.at(bar, s.beat), midiHz(note), t.sec(s.len), amp);
    }
  }
}

void drums(Track& t, const std::vector<double>& kicks, const std::vector<double>& snares,
           const std::vector<double>& hats, double kAmp, double sAmp, double hAmp, uint64_t seed) {
  Noise noise(seed);
  for (int bar = 0; bar < t.bars; ++bar) {
    for (double b : kicks) kick(t.w, t.at(bar, b), kAmp);
    for (double b : snares) snare(t.w, t.at(bar, b), sAmp, noise);
    for (size_t i = 0; i < hats.size(); ++i)
      hat(t.w, t.at(bar, hats[i]), hAmp * (i % 2 == 0 ? 1.0 : 0.6), noise);
  }
}

Wave finish(Track& t, double cutoff) {
  lowpass(t.w, cutoff);
  t.w.normalize(0.8);
  return t.w;
}

}  // namespace

/// Menus: easy-going and playful. C major, 100 beats a minute, 16 bars (38.4 s).
Wave menuTrack() {
  Track t(100, 16);
  const std::vector<Chord> ch = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  pads(t, ch, 1, 0.035, 0.3);
  bassLine(t, ch, {{0, 0, 0.9}, {2, 0, 0.9}, {3.5, 2, 0.45}}, 0.22);
  figure(t, ch, 0, 15, {{0, 3, 0.5}, {0.5, 4, 0.5}, {1, 5, 0.5}, {1.5, 4, 0.5},
                        {2, 3, 0.5}, {2.5, 4, 0.5}, {3, 5, 0.5}, {3.5, 6, 0.5}}, 0, 0.07, Voice::Marimba);
  figure(t, ch, 8, 15, {{0, 5, 1}, {1, 4, 0.5}, {1.5, 5, 0.5}, {2, 6, 1}, {3, 4, 1}}, 12, 0.09, Voice::Bell);
  drums(t, {0, 2}, {}, {0.5, 1.5, 2.5, 3.5}, 0.3, 0, 0.12, 101);
  echo(t.w, t.sec(0.75), 0.25, 2);
  return finish(t, 7000);
}

/// World 1: calm and dreamy, floating bells. D major, 84 beats a minute, 16 bars (45.7 s).
Wave world1Track() {
  Track t(84, 16);
  const std::vector<Chord> ch = {{62, 66, 69}, {62, 66, 69}, {59, 62, 66}, {59, 62, 66},
                                 {55, 59, 62}, {55, 59, 62}, {57, 61, 64}, {57, 61, 64}};
  pads(t, {ch[0], ch[2], ch[4], ch[6]}, 2, 0.05, 0.9);
  bassLine(t, ch, {{0, 0, 3.8}}, 0.16);
  figure(t, ch, 0, 15, {{0, 3, 1.5}, {1, 5, 1.5}, {2, 4, 1.5}, {3, 6, 1.5}}, 0, 0.06, Voice::Bell);
  figure(t, ch, 8, 15, {{0, 7, 2}, {2.5, 6, 1.5}}, 0, 0.06, Voice::Bell);
  echo(t.w, t.sec(0.75), 0.35, 3);
  return finish(t, 6000);
}

/// World 2: bouncy and sunny, springs everywhere. F major, 120 beats a minute, 24 bars (48 s).
Wave world2Track() {
  Track t(120, 24);
  const std::vector<Chord> ch = {{53, 57, 60}, {58, 62, 65}, {60, 64, 67}, {53, 57, 60},
                                 {62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {60, 64, 67}};
  bassLine(t, ch, {{0, 0, 0.4}, {0.5, 1, 0.4}, {1, 0, 0.4}, {1.5, 1, 0.4},
                   {2, 0, 0.4}, {2.5, 1, 0.4}, {3, 2, 0.4}, {3.5, 1, 0.4}}, 0.18);
  figure(t, ch, 0, 23, {{0.5, 0, 0.3}, {0.5, 1, 0.3}, {0.5, 2, 0.3}, {1.5, 0, 0.3}, {1.5, 1, 0.3},
                        {1.5, 2, 0.3}, {2.5, 0, 0.3}, {2.5, 1, 0.3}, {2.5, 2, 0.3}, {3.5, 0, 0.3},
                        {3.5, 1, 0.3}, {3.5, 2, 0.3}}, 0, 0.045, Voice::Pluck);
  figure(t, ch, 8, 23, {{0, 3, 0.5}, {0.5, 4, 0.5}, {1, 5, 0.9}, {2, 4, 0.5}, {2.5, 3, 0.5},
                        {3, 4, 0.9}}, 12, 0.1, Voice::Marimba);
  drums(t, {0, 1, 2, 3}, {1, 3}, {0, 0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.25, 2.5, 2.75, 3, 3.25, 3.5, 3.75},
        0.3, 0.12, 0.07, 202);
  return finish(t, 8000);
}

/// World 3: tense and driving, the cannons are loaded. A minor, 112 beats a minute,
/// 20 bars (42.9 s).
Wave world3Track() {
  Track t(112, 20);
  const std::vector<Chord> ch = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
  pads(t, ch, 1, 0.03, 0.2);
  bassLine(t, ch, {{0, 0, 0.45}, {0.5, 0, 0.45}, {1, 1, 0.45}, {1.5, 0, 0.45},
                   {2, 0, 0.45}, {2.5, 0, 0.45}, {3, 2, 0.45}, {3.5, 1, 0.45}}, 0.2);
  figure(t, ch, 4, 19, {{0, 5, 0.7}, {0.75, 4, 0.7}, {1.5, 3, 0.5}, {2, 4, 0.9}, {3, 5, 0.9}}, 0, 0.07,
         Voice::Lead);
  drums(t, {0, 1.5, 2}, {1, 3}, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}, 0.32, 0.16, 0.06, 303);
  return finish(t, 6500);
}

/// World 4: mysterious and shimmering, far out in space. E minor, 76 beats a minute,
/// 12 bars (37.9 s).
Wave world4Track() {
  Track t(76, 12);
  const std::vector<Chord> ch = {{52, 55, 59, 66}, {48, 52, 55, 59}, {45, 48, 52, 55}, {47, 52, 54, 57}};
  pads(t, ch, 1, 0.035, 1.2);
  bassLine(t, ch, {{0, 0, 3.9}}, 0.15);
  for (int bar = 0; bar < t.bars; ++bar) {
    const Chord& c = ch[static_cast<size_t>(bar) % ch.size()];
    bell(t.w, t.at(bar, 0), midiHz(chordTone(c, 4)), t.sec(3), 0.07, 1.41, 2.0);
    bell(t.w, t.at(bar, 2.5), midiHz(chordTone(c, 6)), t.sec(2), 0.05, 1.41, 2.0);
  }
  drums(t, {}, {}, {1, 3}, 0, 0, 0.05, 404);
  echo(t.w, t.sec(1.5), 0.45, 4);
  return finish(t, 5000);
}

}  // namespace soundgen
