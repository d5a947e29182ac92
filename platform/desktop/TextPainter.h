#pragma once
// Text drawn by the window over the game (the parents' gate, the reason a script stopped), in
// the game's bold font from the asset folder. Each text is drawn once into a texture and kept
// while it is drawn again.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace platform {

class TextPainter {
public:
    TextPainter(SDL_Renderer* canvas, std::filesystem::path fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    /// Draws `text` centred on `centre` (canvas pixels, origin upper left), `pixels` high,
    /// wrapped at `wrapWidth` (0: one line) and centred line by line. Nothing without a font.
    void drawCentred(const std::string& text, int pixels, SDL_Color colour, engine::Vec2 centre, int wrapWidth = 0);

private:
    struct Drawn {
        std::string text;
        int pixels, wrapWidth;
        SDL_Color colour;
        SDL_Texture* texture;
        int width, height;
        bool used;
    };
    TTF_Font* font(int pixels);
    SDL_Renderer* canvas_;
    std::filesystem::path fontFile_;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::vector<Drawn> drawn_;
};

}  // namespace platform
