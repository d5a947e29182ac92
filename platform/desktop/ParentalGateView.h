#pragma once
// The parents' gate on the desktop: the phone's grown-up check drawn over the game in the
// game's look (a card, a question, the answer so far and a number pad), answered with the
// mouse or the keyboard (digits, Backspace to erase, Enter for OK), closed by the back key
// (Escape, or Backspace with nothing typed) or its Cancel key. A wrong answer opens nothing
// and asks another question.
#include <SDL.h>

#include <array>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Geometry.h"
#include "platform/desktop/ParentalGate.h"
#include "platform/desktop/TextPainter.h"

namespace platform {

/// Where the gate's parts lie in a game picture of `gameSize` (pixels, origin upper left).
struct GateLayout {
    /// The keys: the digits 0 to 9 at their own index, then erase, OK and Cancel.
    enum Key { kErase = 10, kOk = 11, kCancel = 12, kKeyCount = 13 };
    float scale = 1.f;  // of the card as drawn (600 x 900)
    engine::Rect card;
    std::array<engine::Rect, kKeyCount> keys;

    static GateLayout forGame(engine::Size gameSize);
    /// The card's point (x, y) in the picture.
    [[nodiscard]] engine::Vec2 onCard(float x, float y) const;
    /// The key under a picture point, if any.
    [[nodiscard]] std::optional<int> keyAt(engine::Vec2 point) const;
};

class ParentalGateView {
public:
    ParentalGateView(SDL_Renderer* canvas, const std::filesystem::path& assets, engine::Size gameSize);
    ~ParentalGateView();
    ParentalGateView(const ParentalGateView&) = delete;
    ParentalGateView& operator=(const ParentalGateView&) = delete;

    /// Asks a new question in front of `url`; while a gate is open further links are dropped,
    /// so that a child pressing More again and again gets one gate. False when dropped.
    bool open(const std::string& url);
    [[nodiscard]] bool isOpen() const { return gate_.has_value(); }
    [[nodiscard]] std::string question() const { return gate_ ? gate_->question() : std::string(); }

    enum class Outcome { Nothing, Closed, Wrong, Passed };
    /// A mouse press or release at a picture point.
    Outcome mouse(bool pressed, engine::Vec2 point);
    /// A key pressed.
    Outcome key(SDL_Keycode key);
    /// The address the gate guards (kept after it closes, for telling what came of it).
    [[nodiscard]] const std::string& url() const { return url_; }

    void draw();

private:
    Outcome activate(int key);
    SDL_Renderer* canvas_;
    engine::Size gameSize_;
    GateLayout layout_;
    SDL_Texture* card_ = nullptr;
    SDL_Texture* keyUp_ = nullptr;
    SDL_Texture* keyDown_ = nullptr;
    SDL_Texture* cancel_ = nullptr;
    TextPainter text_;
    std::mt19937 random_;
    std::optional<ParentalGate> gate_;
    std::string url_;
    bool wrongBefore_ = false;
    std::optional<int> pressed_;
};

}  // namespace platform
