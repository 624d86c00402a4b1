// The game's page on a social network, opened by the main menu in the system browser.
#pragma once

#include <string>

namespace game {

/// kSocialPageUrl is the one place the address is written; socialUrl is what the menu
/// opens (start-up may replace it from the command line).
extern const char* const kSocialPageUrl;
extern std::string socialUrl;

}  // namespace game
