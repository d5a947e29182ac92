#pragma once
// What the window draws over the game's picture: the signs in a corner (muted; nothing is
// saved, when the data folder cannot be written), the finger of a script being played, and
// why a played script stopped early.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "platform/desktop/TextPainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct OverlayState {
    bool muted = false;
    /// The data folder cannot be written: settings, the muting and screenshots are not kept.
    bool unsaved = false;
    /// In window coordinates (origin lower left), as the game's touches are.
    std::optional<engine::Vec2> finger;
    /// Why a played script stopped early ("FILE:LINE: reason"); empty: nothing to tell.
    std::string scriptStopped;
};

class Overlay {
public:
    Overlay(SDL_Renderer* canvas, const std::filesystem::path& assets, engine::Size gameSize);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    void draw(const OverlayState& state);

private:
    void drawScriptStopped(const std::string& why);
    SDL_Renderer* canvas_;
    engine::Size gameSize_;
    SDL_Texture* mutedSign_ = nullptr;
    SDL_Texture* unsavedSign_ = nullptr;
    SDL_Texture* fingerMark_ = nullptr;
    TextPainter text_;
};

}  // namespace platform
