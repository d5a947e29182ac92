#pragma once
// What the window draws over the game's picture: the muted sign in a corner, and the finger
// of a script being played.
#include <filesystem>
#include <optional>

#include "engine/core/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Overlay {
public:
    Overlay(SDL_Renderer* canvas, const std::filesystem::path& assets, engine::Size gameSize);
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    /// `finger` in window coordinates (origin lower left), as the game's touches are.
    void draw(bool muted, std::optional<engine::Vec2> finger) const;

private:
    SDL_Renderer* canvas_;
    engine::Size gameSize_;
    SDL_Texture* mutedSign_ = nullptr;
    SDL_Texture* fingerMark_ = nullptr;
};

}  // namespace platform
