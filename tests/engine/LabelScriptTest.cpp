// Labels in every script: the face follows the text's first letter (Noto Sans for Devanagari
// and Thai, DejaVu Sans for the rest), Arabic and Hebrew start at the right of their box, and
// text no face of ours draws is left out instead of coming out as boxes; a Latin name or a
// number inside Arabic or Hebrew still reads from the left.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/LabelFaces.h"
#include "platform/common/GameDriver.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine::test {
namespace {

class LabelScriptTest : public EngineFixture {
protected:
    /// The built asset folder's fonts; false when it is not built.
    bool installFonts() {
        std::error_code ec;
        std::filesystem::copy(platform::defaultAssetFolder() / "fonts", assets_ / "fonts",
                              std::filesystem::copy_options::recursive, ec);
        return !ec && std::filesystem::exists(assets_ / "fonts" / "NotoSansDevanagari-Regular.ttf");
    }
    /// The span of the label's inked columns, from its box's left edge.
    std::pair<int, int> inkedColumns(const RefPtr<Label>& label) {
        label->setAnchorPoint({0, 0});
        runScene()->removeAllChildren();
        runScene()->addChild(label);
        RecordingRenderer r;
        director().draw(r);
        if (r.draws.size() != 1u) return {-1, -1};
        SDL_Surface* s = r.draws[0].texture->surface();
        const int offset = static_cast<int>(r.draws[0].toWorld.tx);
        int first = s->w, last = -1;
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                if (row[x * 4 + 3] > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {offset + first, offset + last};
    }
    /// How much ink each column of the label's image holds, from its left edge.
    std::vector<int> columns(const RefPtr<Label>& label) {
        runScene()->removeAllChildren();
        runScene()->addChild(label);
        RecordingRenderer r;
        director().draw(r);
        if (r.draws.size() != 1u) return {};
        SDL_Surface* s = r.draws[0].texture->surface();
        std::vector<int> ink(static_cast<std::size_t>(s->w), 0);
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) ink[static_cast<std::size_t>(x)] += row[x * 4 + 3];
        }
        return ink;
    }
};

TEST_F(LabelScriptTest, EachScriptGetsItsFaceAndMissingFacesAreReportedByName) {
    // Without fonts the face each text asks for shows in the trace.
    // (A face is reported once, so each case asks for a new one.)
    const struct {
        const char* text;
        const char* font;
        const char* face;
    } cases[] = {
        {"Привет", "default", "fonts/DejaVuSans.ttf"},
        {"123 खुश दांत", "default", "fonts/NotoSansDevanagari-Regular.ttf"},  // the first letter decides
        {"खुश", "bold", "fonts/NotoSansDevanagari-Bold.ttf"},
        {"เล่น", "default", "fonts/NotoSansThai-Regular.ttf"},
        {"أسنان", "bold", "fonts/DejaVuSans-Bold.ttf"},
    };
    for (const auto& c : cases) {
        events_.clear();
        Label::create(c.text, c.font, 20);
        const auto missing = eventsOf(TraceEvent::Kind::Missing);
        ASSERT_EQ(missing.size(), 1u) << c.text;
        EXPECT_EQ(missing[0].file, c.face) << c.text;
    }
}

TEST_F(LabelScriptTest, RightToLeftTextStartsAtTheRightOfItsBox) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    const Size box{400, 100};
    const auto latin = inkedColumns(Label::create("Tooth Friends", "bold", 25, box, Label::Align::Left));
    EXPECT_LT(latin.first, 5);
    EXPECT_LT(latin.second, 250);
    for (const char* text : {"أسنان سعيدة", "שיניים שמחות"}) {
        // "Left" is the start of the line: for text read from the right, the right.
        const auto start = inkedColumns(Label::create(text, "bold", 25, box, Label::Align::Left));
        EXPECT_GT(start.first, 150) << text;
        EXPECT_GT(start.second, 392) << text;
        const auto end = inkedColumns(Label::create(text, "bold", 25, box, Label::Align::Right));
        EXPECT_LT(end.first, 8) << text;
        EXPECT_LT(end.second, 250) << text;
    }
}

TEST_F(LabelScriptTest, ALatinNameInsideTextReadFromTheRightStillReadsFromTheLeft) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    // "Tooth 42" at the left end of a Hebrew line looks as it does alone, not turned around.
    const auto alone = columns(Label::create("Tooth 42", "bold", 25));
    const auto inside = columns(Label::create("שיניים Tooth 42", "bold", 25));
    ASSERT_GT(inside.size(), alone.size());
    int difference = 0, ink = 0;
    for (std::size_t x = 0; x < alone.size(); ++x) {
        difference += std::abs(alone[x] - inside[x]);
        ink += alone[x];
    }
    EXPECT_LT(difference, ink / 10);
}

TEST_F(LabelScriptTest, TextNoFaceDrawsIsLeftOutNotDrawnAsBoxes) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    auto chinese = Label::create("牙齿朋友", "bold", 25);
    EXPECT_EQ(chinese->contentSize(), (Size{0, 0}));
    EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());
    // Mixed: the letters we can draw stay, the rest goes.
    const float alone = Label::create("Tooth", "bold", 25)->contentSize().width;
    EXPECT_FLOAT_EQ(Label::create("Tooth牙齿", "bold", 25)->contentSize().width, alone);
    // Devanagari with its face is drawn (wider than nothing, and not as boxes of DejaVu's).
    EXPECT_GT(Label::create("खुश दांत", "bold", 25)->contentSize().width, 40.f);
}

// The system's Chinese, Japanese and Korean faces, where this machine has one.
class LabelSystemFaceTest : public LabelScriptTest {
protected:
    void SetUp() override {
        LabelScriptTest::SetUp();
        LabelFaces::setSystemFontFolders(LabelFaces::platformFontFolders());
    }
    void TearDown() override {
        LabelFaces::setSystemFontFolders({});
        LabelScriptTest::TearDown();
    }
};

TEST_F(LabelScriptTest, MixedTextShowsTheWordThatReadsFirstOnTheLeftAsItLooksAlone) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    const struct {
        const char* text;
        const char* left;  // what shows at the left end
    } cases[] = {
        {"تطبيق 2 Kids", "Kids"},      // a Latin name at the end of Arabic: at its left end
        {"חום 36,6°", "36,6°"},        // a reading in Hebrew, comma and degree sign kept
        {"Play أسنان سعيدة", "Play"},  // Arabic at the end of a Latin line: on the right
        {"खुश दांत Kids", "खुश दांत"},     // two faces in one line, read from the left
    };
    for (const auto& c : cases) {
        const auto alone = columns(Label::create(c.left, "bold", 25));
        const auto inside = columns(Label::create(c.text, "bold", 25));
        ASSERT_GT(inside.size(), alone.size()) << c.text;
        int difference = 0, ink = 0;
        for (std::size_t x = 0; x < alone.size(); ++x) {
            difference += std::abs(alone[x] - inside[x]);
            ink += alone[x];
        }
        EXPECT_LT(difference, ink / 10) << c.text;
    }
}

TEST_F(LabelScriptTest, MixedTextWrapsInsideItsBox) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    const float lineHeight = Label::create("Kids", "bold", 25)->textSize().height;
    for (const char* text : {"تطبيق Kids Clinic للأطفال مع 3 أصدقاء سعداء", "Kids Clinic تطبيق للأطفال 3 أصدقاء"}) {
        const auto label = Label::create(text, "default", 20, {220, 200}, Label::Align::Left);
        EXPECT_LE(label->textSize().width, 220.f) << text;
        EXPECT_GE(label->textSize().height, 2 * lineHeight * 0.8f) << text;
        // Unwrapped, the same text is one line wider than the box.
        EXPECT_GT(Label::create(text, "default", 20)->textSize().width, 220.f) << text;
    }
}

TEST_F(LabelSystemFaceTest, ChineseJapaneseAndKoreanAreDrawnWithTheSystemsFace) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    const float kids = Label::create("Kids", "bold", 25)->contentSize().width;
    for (const char* text : {"牙齿朋友", "歯のともだち", "치아 친구"}) {
        const auto label = Label::create(text, "bold", 25);
        if (label->contentSize().width == 0.f) GTEST_SKIP() << "no Noto CJK or Droid Sans Fallback installed";
        EXPECT_GT(label->contentSize().width, 3 * 20.f) << text;
        // With a Latin name beside it, both are drawn.
        EXPECT_GT(Label::create(std::string(text) + " Kids", "bold", 25)->contentSize().width,
                  label->contentSize().width + kids)
            << text;
    }
    // Without spaces, Chinese wraps between its characters.
    const auto wrapped = Label::create("牙齿朋友牙齿朋友牙齿朋友牙齿朋友", "default", 20, {150, 300});
    EXPECT_LE(wrapped->textSize().width, 150.f);
    EXPECT_GT(wrapped->textSize().height, 40.f);
}

TEST_F(LabelSystemFaceTest, AnyMixOfScriptsAndLinesIsDrawnInsideItsBox) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    // Words of every script, numbers and line breaks in any order: the text keeps to its box
    // (each word here fits it alone).
    const char* words[] = {"Kids", "3",        "36,6°", "أسنان", "سعيدة", "שיניים", "खुश",     "दांत", "เล่น",
                           "牙齿", "はみがき", "치아",  "(2)",   "!",     "\n",     "Clinic", "١٢"};
    std::mt19937 random(11);
    for (int n = 0; n < 60; ++n) {
        std::string text;
        for (int w = static_cast<int>(random() % 12); w >= 0; --w) {
            text += words[random() % std::size(words)];
            text += random() % 4 ? " " : "\n";
        }
        const auto label = Label::create(text, n % 2 ? "bold" : "default", 18, {160, 400}, Label::Align::Left);
        EXPECT_LE(label->textSize().width, 160.f) << text;
        EXPECT_EQ(label->contentSize(), (Size{160, 400})) << text;
    }
}

}  // namespace
}  // namespace engine::test
