// An open font of Fonts at one pixel size (for the renderer, which draws texts with it).
#pragma once

#include <SDL_ttf.h>

#include "engine/Fonts.h"

namespace engine {

struct Fonts::Face {
  TTF_Font* font = nullptr;
  int pixelSize = 0;
  ~Face() {
    if (font && TTF_WasInit()) TTF_CloseFont(font);
  }
};

}  // namespace engine
