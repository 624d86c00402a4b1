// A mono sample buffer at 44100 Hz, the seeded noise source, and the 16-bit WAV writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;  ///< samples per second
constexpr double kPi = 3.14159265358979323846;

/// Mono samples in -1..1. A looping buffer wraps: writing past its end continues at its
/// start, so a note that rings over the seam of a music track carries on into its beginning.
struct Wave {
  std::vector<double> s;
  bool loops = false;

  explicit Wave(size_t n = 0, bool looping = false) : s(n, 0.0), loops(looping) {}
  size_t size() const { return s.size(); }
  /// Adds v at sample i (wrapping in a looping buffer, dropped past the end otherwise).
  void add(long i, double v);
  /// Scales so the loudest sample reaches `peak`.
  void normalize(double peak);
  /// The largest step between neighbouring samples, the seam (last to first) included for
  /// a looping buffer: a click shows as a large step.
  double largestStep() const;
};

/// Deterministic noise (xorshift64*): the same seed gives the same sound on every build.
class Noise {
 public:
  explicit Noise(uint64_t seed) : x_(seed ? seed : 0x9e3779b97f4a7c15ULL) {}
  double next();  ///< uniform in -1..1
 private:
  uint64_t x_;
};

/// Writes 16-bit PCM mono WAV; false when the file cannot be written.
bool writeWav(const std::string& path, const Wave& w);

}  // namespace soundgen
