#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// The scripts our faces draw besides Latin, Greek and Cyrillic.
struct Script {
    const char* name;  // ISO 15924, as HarfBuzz wants it
    char32_t first, last;
    bool rightToLeft;
    const char* face;  // without "-Regular.ttf" / "-Bold.ttf"; null: DejaVu Sans
};
constexpr Script kScripts[] = {
    {"Arab", 0x0600, 0x06FF, true, nullptr},
    {"Arab", 0x0750, 0x077F, true, nullptr},
    {"Arab", 0x08A0, 0x08FF, true, nullptr},
    {"Arab", 0xFB50, 0xFDFF, true, nullptr},
    {"Arab", 0xFE70, 0xFEFF, true, nullptr},
    {"Hebr", 0x0590, 0x05FF, true, nullptr},
    {"Hebr", 0xFB1D, 0xFB4F, true, nullptr},
    {"Deva", 0x0900, 0x097F, false, "NotoSansDevanagari"},
    {"Deva", 0xA8E0, 0xA8FF, false, "NotoSansDevanagari"},
    {"Thai", 0x0E00, 0x0E7F, false, "NotoSansThai"},
};

std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(utf8::decode(s, i));
    return out;
}

// The script of the first letter that belongs to one of ours; null: Latin (or no letter).
const Script* scriptOf(const std::vector<char32_t>& text) {
    for (char32_t cp : text) {
        for (const auto& s : kScripts) {
            if (cp >= s.first && cp <= s.last) return &s;
        }
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0x00C0 && cp < 0x0590)) return nullptr;
    }
    return nullptr;
}

std::string fontFile(const std::string& fontName, const Script* script) {
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool bold = lower == "bold";
    if (script && script->face) return std::string("fonts/") + script->face + (bold ? "-Bold.ttf" : "-Regular.ttf");
    return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\n' || cp == '\t' || cp == 0x200C || cp == 0x200D; }

// The text without the characters the face cannot draw, so that none comes out as a box;
// empty when nothing visible is left.
std::vector<char32_t> drawablePart(TTF_Font* font, const std::vector<char32_t>& text) {
    std::vector<char32_t> out;
    bool visible = false;
    for (char32_t cp : text) {
        if (isSpace(cp)) {
            out.push_back(cp);
        } else if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
            out.push_back(cp);
            visible = true;
        }
    }
    return visible ? out : std::vector<char32_t>{};
}

// Letters and digits that read from the left even inside text read from the right: Latin,
// Greek, Cyrillic, and the digits (Arabic's own too).
bool readsFromTheLeft(char32_t cp) {
    return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
           (cp >= 0x00C0 && cp < 0x0590) || (cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9);
}

bool readsFromTheRight(char32_t cp) {
    for (const auto& s : kScripts) {
        if (s.rightToLeft && cp >= s.first && cp <= s.last) return !readsFromTheLeft(cp);
    }
    return false;
}

// Text laid out from the right would show an app's Latin name or a number backwards: each run
// that reads from the left (with the spaces inside it) is turned around first, so that laying
// it out from the right puts it back in reading order.
void turnLeftToRightRuns(std::vector<char32_t>& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!readsFromTheLeft(text[i])) continue;
        std::size_t end = i;
        for (std::size_t j = i + 1; j < text.size() && text[j] != '\n' && !readsFromTheRight(text[j]); ++j) {
            if (readsFromTheLeft(text[j])) end = j;
        }
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(i),
                     text.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        i = end;
    }
}

std::string toUtf8(const std::vector<char32_t>& text) {
    std::string out;
    for (char32_t cp : text) utf8::append(out, cp);
    return out;
}

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Label::Align Label::startAligned() const {
    // Text read from the right starts at the right: left and right swap.
    if (!rightToLeft_ || align_ == Align::Center) return align_;
    return align_ == Align::Left ? Align::Right : Align::Left;
}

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
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setColor(Color c) { color_ = c; }

void Label::render() {
    // Drawn in white once; the colour tints it when drawn.
    texture_.reset();
    const bool boxed = box_.width > 0.f && box_.height > 0.f;
    setContentSize(boxed ? box_ : Size{});
    if (text_.empty()) return;
    auto& assets = Director::instance().assets();
    const auto codepoints = codePoints(text_);
    const Script* script = scriptOf(codepoints);
    rightToLeft_ = script && script->rightToLeft;
    const std::string file = fontFile(fontName_, script);
    const auto path = assets.find(file);
    if (!path) {
        assets.reportMissing(file);
        return;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        warnf("cannot draw text: %s", TTF_GetError());
        return;
    }
    TTF_Font* font = TTF_OpenFont(path->c_str(), std::max(1, static_cast<int>(std::lround(fontSize_))));
    if (!font) {
        assets.reportMissing(file);
        return;
    }
    if (script) {
        // HarfBuzz joins Arabic, orders Devanagari's vowel signs and runs Arabic and Hebrew
        // from the right; without HarfBuzz these fail and the text is drawn as it comes.
        TTF_SetFontScriptName(font, script->name);
        TTF_SetFontDirection(font, script->rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    }
    const Align align = startAligned();
    TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_CENTER);
    auto drawableText = drawablePart(font, codepoints);
    if (rightToLeft_) turnLeftToRightRuns(drawableText);
    const std::string drawable = toUtf8(drawableText);
    if (drawable.empty()) {
        warnf("no face of ours draws the text \"%s\"", text_.c_str());
        TTF_CloseFont(font);
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    const auto wrap = boxed ? static_cast<Uint32>(box_.width) : 0u;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, drawable.c_str(), white, wrap);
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
    const Align align = startAligned();
    if (align == Align::Center) x = (content.width - text.width) * 0.5f;
    else if (align == Align::Right) x = content.width - text.width;
    const float y = content.height - text.height;
    renderer.drawTexture(*texture_, Rect({0.f, 0.f}, text), text, AffineTransform::translation(x, y).then(toWorld),
                         static_cast<float>(opacity()) / 255.f, color_, false);
}

}  // namespace engine
