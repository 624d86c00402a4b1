// The social page's address.
#include "game/SocialPage.h"

namespace game {

const char* const kSocialPageUrl = "https://www.facebook.com/inkholegame";
std::string socialUrl = kSocialPageUrl;

}  // namespace game
