/*
 * Turns a string into a texture once and then draws that texture each time the node is visited.
 * Creating a label or changing its text rasterises it again through SDL_ttf, while colour and
 * opacity are applied only at drawing. When the font or SDL_ttf is unavailable the label simply
 * has no texture and draws nothing.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/assets/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The name is compared without regard to case, so "Bold" and "BOLD" also select the bold file.
std::string fontFile(const std::string& fontName) {
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "bold" ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize, Size box,
                            Align align) {
    RefPtr<Label> label(new Label());
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->box_ = box;
    label->align_ = align;
    label->render();
    return label;
}

void Label::setText(const std::string& text) {
    // Skips opening the font and rasterising for unchanged text; it also means that setting the
    // same text again does not retry a failed render.
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setColor(Color c) { color_ = c; }

void Label::render() {
    // Drawn in white once; the colour tints it when drawn.
    texture_.reset();
    // Both sides must be positive; a box with only a width counts as no box.
    const bool boxed = box_.width > 0.f && box_.height > 0.f;
    // Set before the early returns, so an unboxed label without a texture has size zero and not
    // that of its previous text.
    setContentSize(boxed ? box_ : Size{});
    if (text_.empty()) return;
    auto& assets = Director::instance().assets();
    const std::string file = fontFile(fontName_);
    const auto path = assets.find(file);
    if (!path) {
        assets.reportMissing(file);
        return;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        warnf("cannot draw text: %s", TTF_GetError());
        return;
    }
    // Rounded to whole points and at least 1, so a size of 0.3 still opens the font.
    TTF_Font* font = TTF_OpenFont(path->c_str(), std::max(1, static_cast<int>(std::lround(fontSize_))));
    if (!font) {
        assets.reportMissing(file);
        return;
    }
    TTF_SetFontWrappedAlign(font, align_ == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align_ == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    // The fraction of the box width is cut off; 0 makes SDL_ttf break lines only at newlines.
    const auto wrap = boxed ? static_cast<Uint32>(box_.width) : 0u;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
    TTF_CloseFont(font);
    texture_ = Texture::fromSurface(surface, "label:" + text_);
    if (texture_ && !boxed) setContentSize(texture_->size());
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!texture_) return;
    const Size content = contentSize();
    const Size text = texture_->size();
    // In a box: aligned horizontally, from the top.
    float x = 0.f;
    // Text 80 wide in a box 200 wide starts at 60 when centred and at 120 when right-aligned.
    if (align_ == Align::Center) x = (content.width - text.width) * 0.5f;
    else if (align_ == Align::Right) x = content.width - text.width;
    // With y pointing up, the top is the high end: text 30 high in a box 100 high starts at y 70.
    // Text taller than the box gets a negative y and hangs out below it.
    const float y = content.height - text.height;
    renderer.drawTexture(*texture_, Rect({0.f, 0.f}, text), text, AffineTransform::translation(x, y).then(toWorld),
                         static_cast<float>(opacity()) / 255.f, color_, false);
}

}  // namespace engine
