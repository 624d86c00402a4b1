// The font table: every font name the game's texts use is registered, from a file that
// exists, and the face has every character those texts show.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Runtime.h"
#include "game/FontTable.h"

namespace {

TEST(FontTable, EveryFontNameResolvesToAFaceWithTheGamesCharacters) {
  engine::RuntimeConfig config;
  config.headless = true;
  config.render = false;
  engine::Runtime runtime(config);
  ASSERT_TRUE(game::registerFonts());
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);

  struct Use {
    const char* font;
    const char* text;  ///< what the game writes in it
  };
  const Use uses[] = {
      {"KG Red Hands", "Level : 1 - 8"},
      {"KG Red Hands", "0123456789/75"},
      {"Carmen2", "0123456789:"},
      {"Carmen Shadow", "0123456789:"},
  };
  for (const Use& u : uses) {
    SCOPED_TRACE(u.font);
    ASSERT_TRUE(runtime.fonts().has(u.font));
    const std::string file = runtime.fonts().fileOf(u.font);
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    TTF_Font* f = TTF_OpenFont(file.c_str(), 32);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    for (const char* c = u.text; *c; ++c)
      EXPECT_TRUE(TTF_GlyphIsProvided32(f, static_cast<Uint32>(*c))) << "no glyph for '" << *c << "'";
    TTF_CloseFont(f);
    EXPECT_GT(runtime.fonts().measure(u.font, 55, u.text), 10.0f);
  }
  // The win panel's two copies are different faces, so the top one reads as a highlight.
  EXPECT_NE(runtime.fonts().fileOf("Carmen2"), runtime.fonts().fileOf("Carmen Shadow"));
}

}  // namespace
