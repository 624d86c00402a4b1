/*
 * Turns a win's stars and seconds into points and formats a time; pure arithmetic with no shared
 * state.
 */
#include "game/play/Score.h"

#include <cstdio>

namespace game {

std::string timeText(int k) {
  // Minutes wrap after an hour: 3725 seconds give "02:05".
  const int minutes = (k / 60) % 60, seconds = k % 60;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
  return buf;
}

int basePointsOf(int stars) { return 10000 + 5000 * stars; }

int timeBonusOf(int seconds) { return seconds < 41 ? (40 - seconds) * 100 : 0; }

int pointsOf(int stars, int seconds) { return basePointsOf(stars) + timeBonusOf(seconds); }

}  // namespace game
