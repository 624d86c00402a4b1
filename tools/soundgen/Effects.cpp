// The seven sound effects. Each is short, starts and ends at silence, and peaks at 0.9.
#include <algorithm>
#include <cmath>

#include "Instruments.h"
#include "Sounds.h"

namespace soundgen {

namespace {

long at(double seconds) { return std::lround(seconds * kRate); }

/// Fade-in over `a` seconds and fade-out over the last `r` seconds of the whole wave.
void fadeEdges(Wave& w, double a, double r) {
  const long n = static_cast<long>(w.size());
  const long na = at(a), nr = at(r);
  for (long i = 0; i < n; ++i) {
    double g = 1;
    if (i < na) g *= 0.5 - 0.5 * std::cos(kPi * i / na);
    if (i > n - nr) g *= 0.5 - 0.5 * std::cos(kPi * (n - i) / nr);
    w.s[static_cast<size_t>(i)] *= g;
  }
}

}  // namespace

/// A short, dry tick: a high ping that dies in a few milliseconds over a tiny noise snap.
Wave buttonClick() {
  Wave w(at(0.07));
  Noise noise(11);
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double ping = std::sin(2 * kPi * 1750 * t) * std::exp(-t * 90) +
                        0.4 * std::sin(2 * kPi * 3500 * t) * std::exp(-t * 140);
    const double snap = noise.next() * std::exp(-t * 900);
    w.s[i] = 0.8 * ping + 0.35 * snap;
  }
  fadeEdges(w, 0.0006, 0.01);
  w.normalize(0.9);
  return w;
}

/// A bright rising chime: four bell notes of a major arpeggio with a sparkle on top.
Wave starChime() {
  Wave w(at(1.1));
  const double notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int k = 0; k < 4; ++k)
    bell(w, at(0.055 * k), midiHz(notes[k]), 0.95 - 0.1 * k, 0.35, 2.0, 1.2);
  bell(w, at(0.22), midiHz(103), 0.6, 0.12, 1.41, 0.8);  // G7 sparkle
  fadeEdges(w, 0.001, 0.05);
  w.normalize(0.9);
  return w;
}

/// A swallowing whoosh: wind that darkens as it falls, a sinking tone, a low gulp at the end.
Wave blackHoleSwallow() {
  const double len = 1.4;
  Wave w(at(len));
  Noise noise(23);
  double y1 = 0, y2 = 0, ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / len;
    const double cutoff = 2600 * std::exp(-u * 3.2) + 120;
    const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    y1 += a * (noise.next() - y1);
    y2 += a * (y1 - y2);
    const double swell = std::sin(kPi * std::min(1.0, u * 1.15));
    const double f = 340 * std::exp(-u * 2.4) + 30;
    ph += 2 * kPi * f / kRate;
    const double tone = std::sin(ph + 0.8 * std::sin(ph * 0.5)) * swell;
    w.s[i] = 1.6 * y2 * swell + 0.45 * tone;
  }
  // the gulp
  const long g0 = at(1.02);
  double gp = 0;
  for (long i = 0; i < at(0.3); ++i) {
    const double t = static_cast<double>(i) / kRate;
    gp += 2 * kPi * (150 * std::exp(-t * 9) + 45) / kRate;
    w.add(g0 + i, 0.5 * std::sin(gp) * std::sin(kPi * std::min(1.0, t / 0.3)));
  }
  fadeEdges(w, 0.02, 0.08);
  w.normalize(0.9);
  return w;
}

/// A round pop: a quick falling blip.
Wave winPop() {
  Wave w(at(0.14));
  double ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    ph += 2 * kPi * (340 + 900 * std::exp(-t * 55)) / kRate;
    w.s[i] = (std::sin(ph) + 0.25 * std::sin(2 * ph)) * std::exp(-t * 30);
  }
  fadeEdges(w, 0.0015, 0.03);
  w.normalize(0.9);
  return w;
}

/// A springy boing: a tone that jumps up, wobbles and settles.
Wave trampolineBoing() {
  const double len = 0.6;
  Wave w(at(len));
  double ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double wobble = 1 + 0.09 * std::sin(2 * kPi * 13 * t) * std::exp(-t * 4);
    const double f = (170 + 160 * std::exp(-t * 14)) * wobble;
    ph += 2 * kPi * f / kRate;
    const double v = std::sin(ph) + 0.45 * std::sin(2 * ph) + 0.2 * std::sin(3 * ph);
    w.s[i] = v * std::exp(-t * 5.5);
  }
  fadeEdges(w, 0.002, 0.06);
  w.normalize(0.9);
  return w;
}

/// A cannon shot: a deep thump under a burst of darkening noise.
Wave cannonShot() {
  const double len = 0.75;
  Wave w(at(len));
  Noise noise(37);
  double y = 0, ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double cutoff = 3500 * std::exp(-t * 9) + 150;
    y += (1 - std::exp(-2 * kPi * cutoff / kRate)) * (noise.next() - y);
    ph += 2 * kPi * (40 + 80 * std::exp(-t * 20)) / kRate;
    const double thump = std::sin(ph) * std::exp(-t * 7);
    w.s[i] = 1.3 * y * std::exp(-t * 6) + 0.9 * thump;
  }
  fadeEdges(w, 0.001, 0.1);
  w.normalize(0.9);
  return w;
}

/// A teleport warble: a fast-wobbling tone that sweeps up and sparkles away.
Wave teleportWarble() {
  const double len = 0.8;
  Wave w(at(len));
  double ph = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / len;
    const double f = (320 * std::pow(4.0, u)) * (1 + 0.12 * std::sin(2 * kPi * 16 * t));
    ph += 2 * kPi * f / kRate;
    const double v = std::sin(ph + 1.5 * std::sin(ph * 2.01));
    w.s[i] = v * std::sin(kPi * u) * (0.7 + 0.3 * std::sin(2 * kPi * 8 * t));
  }
  bell(w, at(0.5), midiHz(100), 0.3, 0.2, 1.5, 1.0);
  fadeEdges(w, 0.005, 0.04);
  w.normalize(0.9);
  return w;
}

}  // namespace soundgen
