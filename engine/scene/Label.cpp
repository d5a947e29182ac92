#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/BidiParagraph.h"
#include "engine/scene/LabelFaces.h"

namespace engine {

namespace {

std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(utf8::decode(s, i));
    return out;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) utf8::append(out, cp);
    return out;
}

bool isSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

bool isJoiner(char32_t cp) { return cp == 0x200C || cp == 0x200D; }

// Chinese and Japanese put no spaces between words: a line may break between any two of their
// characters (Korean's syllables too), but not before a closing mark.
bool isCjk(char32_t cp) { return (cp >= 0x3040 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF); }
bool isClosingMark(char32_t cp) {
    return cp == 0x3001 || cp == 0x3002 || cp == 0xFF01 || cp == 0xFF0C || cp == 0xFF0E || cp == 0xFF1F;
}
bool mayBreakBetween(char32_t before, char32_t after) {
    if (isSpace(after) || isClosingMark(after)) return false;
    return isSpace(before) || isCjk(before) || isCjk(after);
}

// The faces one label draws with, each opened once at the label's size.
class OpenFaces {
public:
    explicit OpenFaces(int size) : size_(size) {}
    OpenFaces(const OpenFaces&) = delete;
    OpenFaces& operator=(const OpenFaces&) = delete;
    ~OpenFaces() {
        for (auto& f : fonts_) {
            if (f.font) TTF_CloseFont(f.font);
        }
    }

    /// The face's index among the opened ones, or nothing when it cannot be opened (a face of
    /// ours is reported missing, once).
    std::optional<std::size_t> open(const LabelFace& face) {
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            if (fonts_[i].face == face) return fonts_[i].font ? std::optional(i) : std::nullopt;
        }
        TTF_Font* font = nullptr;
        auto& assets = Director::instance().assets();
        if (face.isSystem()) {
            font = TTF_OpenFontIndex(face.systemFile.c_str(), size_, face.index);
            if (!font) warnf("cannot open the system font %s: %s", face.name().c_str(), TTF_GetError());
        } else if (const auto path = assets.find(face.asset)) {
            font = TTF_OpenFont(path->c_str(), size_);
        }
        if (!font && !face.isSystem()) assets.reportMissing(face.asset);
        fonts_.push_back({face, font});
        return font ? std::optional(fonts_.size() - 1) : std::nullopt;
    }
    TTF_Font* operator[](std::size_t i) const { return fonts_[i].font; }
    [[nodiscard]] bool provides(std::size_t i, char32_t cp) const {
        return TTF_GlyphIsProvided32(fonts_[i].font, static_cast<Uint32>(cp)) != 0;
    }

private:
    struct Opened {
        LabelFace face;
        TTF_Font* font;
    };
    int size_;
    std::vector<Opened> fonts_;
};

// A piece of a line in one face and one direction, shaped as a whole.
struct Piece {
    std::string text;
    std::size_t face;
    bool rightToLeft;
    const char* script;
    int width = 0;
};

void prepareShaping(TTF_Font* font, const Piece& piece) {
    TTF_SetFontDirection(font, piece.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, piece.script);
}

// The text as each letter's face draws it: what no face draws is left out (with the space after
// it, and none is left at the end); digits, spaces and punctuation take the face of the letter
// before them (or the label's first face).
struct FacedText {
    std::u32string text;
    std::vector<std::size_t> faces;
    std::size_t firstFace = 0;
};

std::optional<FacedText> assignFaces(const std::vector<char32_t>& text, bool bold, OpenFaces& open) {
    const std::u32string_view whole(text.data(), text.size());
    // The first letter with a face decides the label's face, which must be there.
    LabelFace first = LabelFaces::plainFace(bold);
    for (char32_t cp : text) {
        if (LabelFaces::isCommon(cp) || isJoiner(cp)) continue;
        if (const auto face = LabelFaces::faceFor(cp, whole, bold)) {
            first = *face;
            break;
        }
    }
    const auto firstFace = open.open(first);
    if (!firstFace) return std::nullopt;
    FacedText out;
    out.firstFace = *firstFace;
    std::optional<std::size_t> letterFace;
    bool dropped = false, afterDropped = false;
    for (char32_t cp : text) {
        std::optional<std::size_t> face;
        if (isSpace(cp) && afterDropped) continue;  // a word left out takes its space with it
        afterDropped = false;
        if (cp == '\n' || isSpace(cp) || isJoiner(cp)) {
            face = letterFace.value_or(*firstFace);
        } else if (LabelFaces::isCommon(cp)) {
            for (const auto candidate : {letterFace.value_or(*firstFace), *firstFace}) {
                if (open.provides(candidate, cp)) {
                    face = candidate;
                    break;
                }
            }
            if (!face) {
                if (const auto plain = open.open(LabelFaces::plainFace(bold)); plain && open.provides(*plain, cp)) {
                    face = plain;
                }
            }
        } else if (const auto wanted = LabelFaces::faceFor(cp, whole, bold)) {
            if (const auto opened = open.open(*wanted); opened && open.provides(*opened, cp)) {
                face = letterFace = opened;
            }
        }
        if (!face) {
            dropped = afterDropped = true;
            continue;
        }
        out.text.push_back(cp);
        out.faces.push_back(*face);
    }
    while (dropped && !out.text.empty() && isSpace(out.text.back())) {
        out.text.pop_back();
        out.faces.pop_back();
    }
    return out;
}

bool hasInk(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return c != '\n' && !isSpace(c) && !isJoiner(c); });
}

// One line of a paragraph, as pieces from left to right.
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    bool rightToLeft = false;
};

class LineLayout {
public:
    LineLayout(const FacedText& text, OpenFaces& open) : text_(text), open_(open) {}

    /// The lines of the paragraph [begin, end), each at most `wrapWidth` wide (0: no wrapping)
    /// unless one word alone is wider.
    void addParagraph(std::size_t begin, std::size_t end, int wrapWidth, std::vector<Line>& lines) {
        const std::u32string_view paragraph = std::u32string_view(text_.text).substr(begin, end - begin);
        const BidiParagraph bidi(paragraph);
        std::size_t start = 0;
        while (true) {
            while (start < paragraph.size() && isSpace(paragraph[start])) ++start;
            std::size_t lineEnd = paragraph.size();
            if (wrapWidth > 0) lineEnd = fittingEnd(bidi, begin, paragraph, start, wrapWidth);
            lines.push_back(line(bidi, begin, start, lineEnd));
            start = lineEnd;
            if (start >= paragraph.size()) break;
        }
    }

private:
    // Where the line that starts at `start` ends: at the last break that fits, or at the first
    // break when even the first word is too wide.
    std::size_t fittingEnd(const BidiParagraph& bidi, std::size_t offset, std::u32string_view paragraph,
                           std::size_t start, int wrapWidth) {
        std::size_t fits = 0;
        for (std::size_t i = start + 1; i <= paragraph.size(); ++i) {
            if (i < paragraph.size() && !mayBreakBetween(paragraph[i - 1], paragraph[i])) continue;
            if (line(bidi, offset, start, i).width > wrapWidth) return fits ? fits : i;
            fits = i;
        }
        return paragraph.size();
    }

    // The pieces of [start, end) of the paragraph at `offset`, its spaces at the end left out.
    Line line(const BidiParagraph& bidi, std::size_t offset, std::size_t start, std::size_t end) {
        while (end > start && isSpace(text_.text[offset + end - 1])) --end;
        Line out;
        out.rightToLeft = bidi.rightToLeft();
        for (const auto& run : bidi.visualRuns(start, end)) {
            std::vector<Piece> pieces;
            for (std::size_t i = offset + run.begin; i < offset + run.end;) {
                std::size_t j = i;
                const char* script = "Zyyy";
                while (j < offset + run.end && text_.faces[j] == text_.faces[i]) {
                    if (std::string_view(script) == "Zyyy") script = LabelFaces::scriptTag(text_.text[j]);
                    ++j;
                }
                pieces.push_back({toUtf8(std::u32string_view(text_.text).substr(i, j - i)), text_.faces[i],
                                  run.rightToLeft, script});
                i = j;
            }
            // A run read from the right shows its last piece first.
            if (run.rightToLeft) std::reverse(pieces.begin(), pieces.end());
            for (auto& piece : pieces) {
                TTF_Font* font = open_[piece.face];
                prepareShaping(font, piece);
                int h = 0;
                if (TTF_SizeUTF8(font, piece.text.c_str(), &piece.width, &h) != 0) piece.width = 0;
                out.width += piece.width;
                out.pieces.push_back(std::move(piece));
            }
        }
        return out;
    }

    const FacedText& text_;
    OpenFaces& open_;
};

SDL_Surface* drawLines(const std::vector<Line>& lines, OpenFaces& open, Label::Align align) {
    int ascent = 0, lineSkip = 0, width = 1;
    for (const auto& line : lines) {
        width = std::max(width, line.width);
        for (const auto& piece : line.pieces) {
            ascent = std::max(ascent, TTF_FontAscent(open[piece.face]));
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(open[piece.face]));
        }
    }
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    // Transparent white, so that the pieces' soft edges blend to white, not to black.
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        // Left and Right are the start and the end of the line.
        Label::Align side = align;
        if (line.rightToLeft && align != Label::Align::Center) {
            side = align == Label::Align::Left ? Label::Align::Right : Label::Align::Left;
        }
        int x = side == Label::Align::Left    ? 0
                : side == Label::Align::Right ? width - line.width
                                              : (width - line.width) / 2;
        for (const auto& piece : line.pieces) {
            TTF_Font* font = open[piece.face];
            prepareShaping(font, piece);
            // A piece SDL_ttf draws nothing for (spaces alone) still takes its room.
            if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, piece.text.c_str(), white)) {
                SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_BLEND);
                SDL_Rect at{x, static_cast<int>(n) * lineSkip + ascent - TTF_FontAscent(font), drawn->w, drawn->h};
                SDL_BlitSurface(drawn, nullptr, surface, &at);
                SDL_FreeSurface(drawn);
            }
            x += piece.width;
        }
    }
    return surface;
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
    rightToLeft_ = false;
    const bool boxed = box_.width > 0.f && box_.height > 0.f;
    setContentSize(boxed ? box_ : Size{});
    if (text_.empty()) return;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        warnf("cannot draw text: %s", TTF_GetError());
        return;
    }
    std::string lower = fontName_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    OpenFaces open(std::max(1, static_cast<int>(std::lround(fontSize_))));
    const auto faced = assignFaces(codePoints(text_), lower == "bold", open);
    if (!faced) return;
    if (!hasInk(faced->text)) {
        warnf("no face of ours draws the text \"%s\"", text_.c_str());
        return;
    }
    // The paragraphs, and whether any of them mixes directions or the label mixes faces.
    std::vector<std::pair<std::size_t, std::size_t>> paragraphs;
    for (std::size_t begin = 0;;) {
        const std::size_t end = std::min(faced->text.find(U'\n', begin), faced->text.size());
        paragraphs.emplace_back(begin, end);
        if (end == faced->text.size()) break;
        begin = end + 1;
    }
    const std::u32string_view all(faced->text);
    rightToLeft_ = BidiParagraph(all.substr(0, paragraphs[0].second)).rightToLeft();
    bool oneRun =
        std::all_of(faced->faces.begin(), faced->faces.end(), [&](std::size_t f) { return f == faced->faces.front(); });
    for (const auto& [begin, end] : paragraphs) {
        const BidiParagraph bidi(all.substr(begin, end - begin));
        oneRun = oneRun && bidi.oneDirection() && bidi.rightToLeft() == rightToLeft_;
    }
    const Align align = startAligned();
    const auto wrap = boxed ? static_cast<Uint32>(box_.width) : 0u;
    SDL_Surface* surface = nullptr;
    if (oneRun) {
        // One face and one direction: SDL_ttf lays the text out itself, wrapping included.
        // HarfBuzz joins Arabic, orders Devanagari's vowel signs and runs Arabic and Hebrew
        // from the right; without HarfBuzz these fail and the text is drawn as it comes.
        TTF_Font* font = open[faced->faces.front()];
        const auto lettered = std::find_if(faced->text.begin(), faced->text.end(), [](char32_t c) {
            return std::string_view(LabelFaces::scriptTag(c)) != "Zyyy";
        });
        const char* script = lettered == faced->text.end() ? "Zyyy" : LabelFaces::scriptTag(*lettered);
        const std::string_view tag = script;
        if (rightToLeft_ || (tag != "Zzzz" && tag != "Zyyy")) {
            prepareShaping(font, {{}, 0, rightToLeft_, script});
        }
        TTF_SetFontWrappedAlign(font, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Color white{255, 255, 255, 255};
        surface = TTF_RenderUTF8_Blended_Wrapped(font, toUtf8(faced->text).c_str(), white, wrap);
    } else {
        // Runs of several directions or faces, each shaped by itself, in the order they show.
        std::vector<Line> lines;
        LineLayout layout(*faced, open);
        for (const auto& [begin, end] : paragraphs) layout.addParagraph(begin, end, static_cast<int>(wrap), lines);
        surface = drawLines(lines, open, align_);
    }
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
