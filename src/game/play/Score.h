// The rules of a win's points and of the time the win panel shows.
#pragma once

#include <string>

namespace game {

/// "%M:%S" of k seconds: two-digit minutes (k div 60 mod 60), colon, two-digit seconds.
std::string timeText(int seconds);
/// 10000 + 5000 per star; plus 100 per second under 40.
int pointsOf(int stars, int seconds);
int basePointsOf(int stars);   ///< 10000 + 5000 per star
int timeBonusOf(int seconds);  ///< 100 per whole second under 40, else 0

}  // namespace game
