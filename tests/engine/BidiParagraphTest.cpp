// Mixed text reads in runs: the paragraph goes the way its first strong letter goes, numbers
// and Latin names inside Arabic or Hebrew keep reading from the left, and spaces and
// punctuation go with the letters around them.
#include "engine/scene/BidiParagraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine::test {
namespace {

std::u32string decoded(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) out.push_back(utf8::decode(text, i));
    return out;
}

struct LineCase {
    const char* text;
    // The line's runs from left to right, joined by '|'; a run read from the right starts with '<'.
    const char* shown;
    std::size_t begin = 0, end = std::u32string::npos;  // the line, in code points (default: all)
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class BidiParagraphTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(BidiParagraphTest, RunsShowInReadingOrder) {
    const auto text = decoded(GetParam().text);
    const BidiParagraph paragraph(text);
    std::string shown;
    for (const auto& run : paragraph.visualRuns(GetParam().begin, std::min(GetParam().end, text.size()))) {
        if (!shown.empty()) shown += '|';
        if (run.rightToLeft) shown += '<';
        for (std::size_t i = run.begin; i < run.end; ++i) utf8::append(shown, text[i]);
    }
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(MixedText, BidiParagraphTest,
                         ::testing::Values(LineCase{"Tooth Friends", "Tooth Friends"},
                                           LineCase{"أسنان سعيدة", "<أسنان سعيدة"},
                                           // A number and a Latin app name in Arabic: each reads from the left, the
                                           // line from the right.
                                           LineCase{"تطبيق 2 Kids", "Kids|< |2|<تطبيق "},
                                           // After a Latin word a number is part of it.
                                           LineCase{"שיניים Tooth 42", "Tooth 42|<שיניים "},
                                           // An Arabic name in a Latin sentence.
                                           LineCase{"Play أسنان سعيدة now", "Play |<أسنان سعيدة| now"},
                                           // A reading with its comma and degree sign stays one number.
                                           LineCase{"חום 36,6°", "36,6°|<חום "},
                                           // Arabic-Indic digits too.
                                           LineCase{"عمر ٣ سنوات", "< سنوات|٣|<عمر "},
                                           // Punctuation at the end goes with the paragraph.
                                           LineCase{"مرحبا!", "<مرحبا!"}, LineCase{"Hi مرحبا!", "Hi |<مرحبا|!"},
                                           // A number first does not make the paragraph read from the left.
                                           LineCase{"3 ילדים", "< ילדים|3"}, LineCase{"123", "123"},
                                           // A line broken after a space: the space reads with the paragraph.
                                           LineCase{"Kids שלום עולם", "Kids |<שלום| ", 0, 10}));

TEST(BidiParagraphDirection, TheFirstStrongLetterDecides) {
    EXPECT_TRUE(BidiParagraph(decoded("42 שיניים Tooth")).rightToLeft());
    EXPECT_FALSE(BidiParagraph(decoded("Tooth שיניים")).rightToLeft());
    EXPECT_FALSE(BidiParagraph(decoded("42 !")).rightToLeft());
    EXPECT_TRUE(BidiParagraph(decoded("أسنان سعيدة")).oneDirection());
    EXPECT_FALSE(BidiParagraph(decoded("أسنان 2")).oneDirection());
}

// Feed text is anything: whatever it mixes, each line shows every one of its characters once.
TEST(BidiParagraphMix, EveryLineShowsEachOfItsCharactersOnce) {
    const char32_t pool[] = {U'a',   U'Z',   U'7',   U'0',   U' ',   U'.',   U',',   U'-',   U'%',   U'(',
                             U')',   U'!',   0x05D0, 0x05E9, 0x0627, 0x0644, 0x064E, 0x0663, 0x06F5, 0x0915,
                             0x093F, 0x0E01, 0x4E2D, 0x3042, 0xAC00, 0x0301, 0x200F, 0x200E, 0x00A0, 0x00B0};
    std::mt19937 random(7);
    for (int n = 0; n < 2000; ++n) {
        std::u32string text(random() % 24, U' ');
        for (auto& c : text) c = pool[random() % std::size(pool)];
        const BidiParagraph paragraph(text);
        const std::size_t begin = text.empty() ? 0 : random() % text.size();
        const std::size_t end = begin + (text.size() == begin ? 0 : random() % (text.size() - begin + 1));
        std::vector<int> shown(text.size(), 0);
        for (const auto& run : paragraph.visualRuns(begin, end)) {
            ASSERT_LT(run.begin, run.end);
            ASSERT_LE(run.end, end);
            for (std::size_t i = run.begin; i < run.end; ++i) ++shown[i];
        }
        for (std::size_t i = 0; i < text.size(); ++i) ASSERT_EQ(shown[i], i >= begin && i < end ? 1 : 0) << n;
    }
}

}  // namespace
}  // namespace engine::test
