/*
 * Synthesises notes and drum hits sample by sample, then treats the finished mix as a whole. A
 * voice computes its sound from the time since the note began, shapes it with edges and sums it in
 * through Wave::add, which decides what happens beyond the buffer's ends. echo and lowpass rework
 * what the buffer already holds, so they belong after the notes. hat and snare draw from the
 * caller's Noise, so the order of drum calls changes their hiss.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

/// Attack from zero over `a` samples, a raised-cosine fade over the last `r` samples.
double edges(long i, long n, long a, long r) {
  double g = 1.0;
  if (a > 0 && i < a) g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(a));
  // In a note shorter than both fades together the two gains multiply, so the level still moves
  // without a jump.
  if (r > 0 && i > n - r) g *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(n - i) / static_cast<double>(r));
  return g;
}

// At least one sample, so that an echo delay or a fade length never rounds down to zero.
long samples(double seconds) { return std::max(1L, std::lround(seconds * kRate)); }

}  // namespace

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void pluck(Wave& w, long at, double hz, double len, double amp, double bright) {
  const long n = samples(len);
  // A bright of 0.6 gives 1 + 4 = 5 harmonics, 0.2 gives 1 + 1 = 2.
  const int harmonics = 1 + static_cast<int>(bright * 7);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (int k = 1; k <= harmonics; ++k) {
      const double f = hz * k;
      // Frequencies rise with k, so the remaining harmonics can be skipped too; above half the
      // sample rate (22050 Hz) they would fold back as false tones.
      if (f > 16000) break;
      // The 0.2 s floor keeps very short notes from decaying so fast that only a tick is left.
      const double decay = std::exp(-t * (2.5 + 3.0 * k) / std::max(0.2, len));
      v += std::sin(2 * kPi * f * t) * decay / (k * k * 0.6 + 0.4);
    }
    w.add(at + i, amp * v * edges(i, n, 40, samples(0.03)));
  }
}

void bell(Wave& w, long at, double hz, double len, double amp, double ratio, double index) {
  const long n = samples(len);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::exp(-t * 4.0 / len);
    // The modulation dies faster than the volume (6 against 4 per length), so the note starts
    // metallic and ends close to a pure sine.
    const double mod = index * std::exp(-t * 6.0 / len) * std::sin(2 * kPi * hz * ratio * t);
    const double v = std::sin(2 * kPi * hz * t + mod);
    w.add(at + i, amp * env * v * edges(i, n, 60, samples(0.04)));
  }
}

void pad(Wave& w, long at, double hz, double len, double amp, double attack) {
  const long n = samples(len);
  const double detune[3] = {-0.006, 0.0, 0.007};
  // The caps total 95% of the length, so the fades don't overlap: with len 1 and attack 0.6 they
  // last 0.45 s and 0.5 s.
  const long a = samples(std::min(attack, len * 0.45));
  const long r = samples(std::min(attack * 1.3, len * 0.5));
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (double d : detune) {
      const double f = hz * (1 + d);
      v += std::sin(2 * kPi * f * t) + 0.35 * std::sin(4 * kPi * f * t) + 0.12 * std::sin(6 * kPi * f * t);
    }
    w.add(at + i, amp * v / 3.0 * edges(i, n, a, r));
  }
}

void bass(Wave& w, long at, double hz, double len, double amp) {
  const long n = samples(len);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Settles at 0.55 instead of dying away, so the closing fade is what ends the note.
    const double env = 0.55 + 0.45 * std::exp(-t * 8);
    const double x = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t);
    w.add(at + i, amp * env * std::tanh(1.4 * x) * edges(i, n, 90, samples(0.05)));
  }
}

void lead(Wave& w, long at, double hz, double len, double amp) {
  const long n = samples(len);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t * 3);
    const double ph = 2 * kPi * hz * vib * t;
    // odd harmonics: a soft square
    const double v = std::sin(ph) + std::sin(3 * ph) / 3 * 0.6 + std::sin(5 * ph) / 5 * 0.3;
    w.add(at + i, amp * v * std::exp(-t * 1.2) * edges(i, n, 200, samples(0.06)));
  }
}

void kick(Wave& w, long at, double amp) {
  const long n = samples(0.32);
  double ph = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = 45 + 95 * std::exp(-t * 28);
    // The phase is summed step by step because the pitch falls from 140 towards 45 Hz.
    ph += 2 * kPi * f / kRate;
    w.add(at + i, amp * std::sin(ph) * std::exp(-t * 9) * edges(i, n, 20, samples(0.03)));
  }
}

void hat(Wave& w, long at, double amp, Noise& noise, double len) {
  const long n = samples(len);
  double prev = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = noise.next();
    const double hp = x - prev;  // first difference: keeps the hiss, drops the rumble
    prev = x;
    // The decay scales with len, so a hat of any length falls to about 5% (exp(-3)) by its end.
    w.add(at + i, amp * 0.5 * hp * std::exp(-t * 60 / (len * 20)) * edges(i, n, 10, samples(0.01)));
  }
}

void snare(Wave& w, long at, double amp, Noise& noise) {
  const long n = samples(0.22);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tone = std::sin(2 * kPi * 190 * t) * std::exp(-t * 30);
    const double hiss = noise.next() * std::exp(-t * 18);
    w.add(at + i, amp * (0.5 * tone + 0.45 * hiss) * edges(i, n, 15, samples(0.03)));
  }
}

void echo(Wave& w, double delaySeconds, double feedback, int repeats) {
  // Copied first because add changes w.s; reading from w would echo the echoes.
  const std::vector<double> dry = w.s;
  const long d = samples(delaySeconds);
  double g = 1;
  for (int k = 1; k <= repeats; ++k) {
    g *= feedback;
    for (size_t i = 0; i < dry.size(); ++i) w.add(static_cast<long>(i) + d * k, g * dry[i]);
  }
}

void lowpass(Wave& w, double cutoffHz) {
  const double a = 1 - std::exp(-2 * kPi * cutoffHz / kRate);
  double y = 0;
  const int passes = w.loops ? 2 : 1;
  std::vector<double> out(w.size());
  for (int p = 0; p < passes; ++p) {
    for (size_t i = 0; i < w.size(); ++i) {
      // y carries over into the second pass, which overwrites the first pass's output; w.s stays
      // unfiltered until the end.
      y += a * (w.s[i] - y);
      out[i] = y;
    }
  }
  w.s = out;
}

}  // namespace soundgen
