/*
 * Holds the sample buffer's arithmetic, the noise generator and the WAV output. Voices sum into a
 * wave with add, normalize then sets the level of the mix, and writeWav clamps and rounds it to 16
 * bits.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace soundgen {

void Wave::add(long i, double v) {
  const long n = static_cast<long>(s.size());
  if (n == 0) return;
  if (loops) {
    // The remainder keeps the sign of i, so with n = 100 sample -5 stays -5 and then becomes 95.
    i %= n;
    if (i < 0) i += n;
  } else if (i < 0 || i >= n) {
    return;
  }
  s[static_cast<size_t>(i)] += v;
}

void Wave::normalize(double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::fabs(v));
  // Silence has no peak to scale, and dividing by it would fail.
  if (m <= 0) return;
  for (double& v : s) v *= peak / m;
}

double Wave::largestStep() const {
  double m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
  if (loops && s.size() > 1) m = std::max(m, std::fabs(s.front() - s.back()));
  return m;
}

double Noise::next() {
  x_ ^= x_ >> 12;
  x_ ^= x_ << 25;
  x_ ^= x_ >> 27;
  const uint64_t r = x_ * 0x2545F4914F6CDD1DULL;
  // The top 53 bits over 2^52 give 0 up to just under 2, shifted to -1 up to just under 1.
  return static_cast<double>(r >> 11) / static_cast<double>(1ULL << 52) - 1.0;
}

namespace {
void put16(std::FILE* f, uint16_t v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xff), static_cast<unsigned char>(v >> 8)};
  std::fwrite(b, 1, 2, f);
}
void put32(std::FILE* f, uint32_t v) {
  put16(f, static_cast<uint16_t>(v & 0xffff));
  put16(f, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool writeWav(const std::string& path, const Wave& w) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const uint32_t bytes = static_cast<uint32_t>(w.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  // Counts everything after this field: 36 header bytes plus the samples.
  put32(f, 36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  put32(f, 16);         // fmt chunk size
  put16(f, 1);          // PCM
  put16(f, 1);          // mono
  put32(f, kRate);
  put32(f, kRate * 2);  // bytes per second
  put16(f, 2);          // block align
  put16(f, 16);         // bits per sample
  std::fwrite("data", 1, 4, f);
  put32(f, bytes);
  for (double v : w.s) {
    const double c = std::clamp(v, -1.0, 1.0);
    put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0))));
  }
  const bool ok = std::ferror(f) == 0;
  // fclose runs first so the file is closed even after an error, and its final flush can fail too.
  return std::fclose(f) == 0 && ok;
}

}  // namespace soundgen
