/*
 * Shows the parental gate as a card over the game and turns mouse and keyboard input into its
 * answers. GateLayout works out the card and key rectangles once from the game's size, and both
 * drawing and hit testing use them, so the two agree. The view is open exactly while gate_ holds a
 * value: open fills it, and a right answer or Cancel empties it. Mouse and keyboard both end in
 * activate, whose outcome goes back to the caller.
 */
#include "platform/desktop/ParentalGateView.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace platform {

namespace {

// The card as drawn (desktop-gate-panel.png), and its parts in its own pixels.
constexpr engine::Size kCard{600, 900};
constexpr float kCardShare = 0.92f;  // of the picture's width or height, whichever is tighter
// The columns start 170 apart for keys 150 wide and the rows 105 apart for keys 90 high, which
// leaves gaps of 20 and 15 that belong to no key.
constexpr float kKeyWidth = 150, kKeyHeight = 90, kColumns[] = {55, 225, 395}, kRows[] = {365, 470, 575, 680};
constexpr engine::Rect kCancelKey{{55, 785}, {490, 80}};
constexpr engine::Vec2 kTitle{300, 55}, kHint{300, 132}, kQuestion{300, 192}, kAnswer{300, 290};

const SDL_Color kInk{0x4a, 0x2f, 0x3a, 255}, kInkSoft{0x7a, 0x55, 0x60, 255}, kWhite{255, 255, 255, 255},
    kRed{0xc9, 0x3c, 0x48, 255};

SDL_Texture* loadImage(SDL_Renderer* canvas, const std::filesystem::path& file) {
    SDL_Texture* texture = IMG_LoadTexture(canvas, file.c_str());
    if (!texture) engine::warnf("missing %s: %s", file.c_str(), IMG_GetError());
    return texture;
}

std::string keyLabel(int key) {
    if (key < 10) return std::to_string(key);
    if (key == GateLayout::kErase) return "\u232b";
    return key == GateLayout::kOk ? "OK" : "Cancel";
}

SDL_FRect toSdl(const engine::Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

int scaled(float pixels, float scale) { return std::max(1, static_cast<int>(std::lround(pixels * scale))); }

}  // namespace

GateLayout GateLayout::forGame(engine::Size gameSize) {
    GateLayout layout;
    // The tighter side decides, so the whole card fits. For a game of 1200 by 900 the ratios are 2
    // and 1, the scale is 0.92, and the card measures 552 by 828 with its corner at (324, 36).
    layout.scale = kCardShare * std::min(gameSize.width / kCard.width, gameSize.height / kCard.height);
    const engine::Size size{kCard.width * layout.scale, kCard.height * layout.scale};
    layout.card = {{(gameSize.width - size.width) / 2, (gameSize.height - size.height) / 2}, size};
    auto onCardRect = [&](float x, float y, float w, float h) {
        return engine::Rect{layout.onCard(x, y), {w * layout.scale, h * layout.scale}};
    };
    // 1 2 3 / 4 5 6 / 7 8 9 / erase 0 OK, then Cancel across the card.
    const int padOrder[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {kErase, 0, kOk}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column)
            layout.keys[padOrder[row][column]] = onCardRect(kColumns[column], kRows[row], kKeyWidth, kKeyHeight);
    }
    layout.keys[kCancel] =
        onCardRect(kCancelKey.origin.x, kCancelKey.origin.y, kCancelKey.size.width, kCancelKey.size.height);
    return layout;
}

engine::Vec2 GateLayout::onCard(float x, float y) const {
    // With that scale and corner, the first key's (55, 365) lands at about (374.6, 371.8).
    return {card.origin.x + x * scale, card.origin.y + y * scale};
}

// The point must be measured from the top left, as the rectangles are when drawn. Left and top
// edges count as inside, right and bottom edges do not.
std::optional<int> GateLayout::keyAt(engine::Vec2 point) const {
    for (int k = 0; k < kKeyCount; ++k) {
        const auto& r = keys[k];
        if (point.x >= r.origin.x && point.x < r.origin.x + r.size.width && point.y >= r.origin.y &&
            point.y < r.origin.y + r.size.height)
            return k;
    }
    return std::nullopt;
}

// The generator is seeded once here, and each gate draws its factors from it in turn.
ParentalGateView::ParentalGateView(SDL_Renderer* canvas, const std::filesystem::path& assets, engine::Size gameSize)
    : canvas_(canvas),
      gameSize_(gameSize),
      layout_(GateLayout::forGame(gameSize)),
      card_(loadImage(canvas, assets / "desktop-gate-panel.png")),
      keyUp_(loadImage(canvas, assets / "desktop-gate-key.png")),
      keyDown_(loadImage(canvas, assets / "desktop-gate-key-down.png")),
      cancel_(loadImage(canvas, assets / "desktop-gate-cancel.png")),
      text_(canvas, assets / "fonts" / "DejaVuSans-Bold.ttf"),
      random_(std::random_device{}()) {}

// These textures belong to the canvas as well, so the view must go before the renderer does.
ParentalGateView::~ParentalGateView() {
    for (SDL_Texture* t : {card_, keyUp_, keyDown_, cancel_}) {
        if (t) SDL_DestroyTexture(t);
    }
}

bool ParentalGateView::open(const std::string& url) {
    // A second link asked for while the card is up is refused, and the first keeps its question
    // and address.
    if (gate_) return false;
    gate_.emplace(random_);
    url_ = url;
    wrongBefore_ = false;
    // If the keyboard closed the last gate while the mouse button was down, mouse ignored the
    // release and the old key is still stored.
    pressed_.reset();
    return true;
}

ParentalGateView::Outcome ParentalGateView::mouse(bool pressed, engine::Vec2 point) {
    if (!gate_) return Outcome::Nothing;
    const auto key = layout_.keyAt(point);
    if (pressed) {
        // A press beside the keys stores an empty value, so letting go over a key afterwards does
        // nothing.
        pressed_ = key;
        return Outcome::Nothing;
    }
    // A key acts when the button is let go over the key it went down on.
    const auto down = pressed_;
    pressed_.reset();
    // The test for no key must come first: two empty optionals compare equal, so a press and
    // release both beside the keys would otherwise reach the dereference.
    if (!key || key != down) return Outcome::Nothing;
    return activate(*key);
}

ParentalGateView::Outcome ParentalGateView::key(SDL_Keycode key) {
    if (!gate_) return Outcome::Nothing;
    if (key >= SDLK_0 && key <= SDLK_9) return activate(static_cast<int>(key - SDLK_0));
    // SDL numbers the keypad from 1 to 9 with 0 after the 9, so 0 needs its own line; keypad 3 is
    // 2 past keypad 1, plus 1.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return activate(static_cast<int>(key - SDLK_KP_1) + 1);
    if (key == SDLK_KP_0) return activate(0);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return activate(GateLayout::kOk);
    // With nothing left to erase, Backspace acts as the back key and closes the card.
    if (key == SDLK_BACKSPACE) return activate(gate_->typed().empty() ? GateLayout::kCancel : GateLayout::kErase);
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return activate(GateLayout::kCancel);
    return Outcome::Nothing;
}

// Needs an open gate, which both callers check first. Numbers below 10 are the digits themselves.
ParentalGateView::Outcome ParentalGateView::activate(int key) {
    if (key < 10) {
        gate_->press(key);
        return Outcome::Nothing;
    }
    if (key == GateLayout::kErase) {
        gate_->erase();
        return Outcome::Nothing;
    }
    if (key == GateLayout::kCancel) {
        // Only the gate is cleared; url_ keeps its value here and on a right answer, until the
        // next open.
        gate_.reset();
        return Outcome::Closed;
    }
    switch (gate_->submit()) {
        case ParentalGate::Outcome::Waiting: return Outcome::Nothing;
        case ParentalGate::Outcome::Passed: gate_.reset(); return Outcome::Passed;
        case ParentalGate::Outcome::Failed: break;
    }
    // Another question, so that the answer to this one cannot simply be typed again.
    gate_.emplace(random_);
    wrongBefore_ = true;
    return Outcome::Wrong;
}

void ParentalGateView::draw() {
    if (!gate_) return;
    // The game dimmed behind the card.
    SDL_SetRenderDrawBlendMode(canvas_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(canvas_, 0x2a, 0x1a, 0x22, 150);
    const SDL_FRect whole{0, 0, gameSize_.width, gameSize_.height};
    SDL_RenderFillRectF(canvas_, &whole);
    const float s = layout_.scale;
    if (card_) {
        const auto where = toSdl(layout_.card);
        SDL_RenderCopyF(canvas_, card_, nullptr, &where);
    }
    // Of the card's 600 pixels, 560 leave 20 free on each side of the text.
    const int wrap = scaled(560, s);
    text_.drawCentred("For grown-ups", scaled(40, s), kWhite, layout_.onCard(kTitle.x, kTitle.y));
    text_.drawCentred(wrongBefore_ ? "Not quite. Try this one:" : "Answer to open the page:", scaled(26, s),
                      wrongBefore_ ? kRed : kInkSoft, layout_.onCard(kHint.x, kHint.y), wrap);
    text_.drawCentred(gate_->question(), scaled(34, s), kInk, layout_.onCard(kQuestion.x, kQuestion.y), wrap);
    text_.drawCentred(gate_->typed(), scaled(64, s), kInk, layout_.onCard(kAnswer.x, kAnswer.y));
    for (int k = 0; k < GateLayout::kKeyCount; ++k) {
        const auto where = toSdl(layout_.keys[k]);
        // An empty pressed_ equals no key, not even 0. Cancel has a single image, so it never
        // counts as down and its label stays still.
        const bool down = pressed_ == k && k != GateLayout::kCancel;
        SDL_Texture* face = k == GateLayout::kCancel ? cancel_ : down ? keyDown_ : keyUp_;
        if (face) SDL_RenderCopyF(canvas_, face, nullptr, &where);
        // The label sits on the key's face, which goes down by its lip when pressed.
        const float lip = (down ? 5.f : 0.f) * s;
        // On a key 90 high the label sits 40.5 card pixels below the top, and 45.5 when pressed.
        const engine::Vec2 centre{where.x + where.w / 2, where.y + where.h * 0.45f + lip};
        text_.drawCentred(keyLabel(k),
                          scaled(k == GateLayout::kCancel ? 34
                                 : k == GateLayout::kOk   ? 36
                                                          : 44,
                                 s),
                          kWhite, centre);
    }
}

}  // namespace platform
