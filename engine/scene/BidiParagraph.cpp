#include "engine/scene/BidiParagraph.h"

#include <algorithm>

namespace engine {

namespace {

// How a character reads, by the Unicode bidirectional classes that feed text meets.
enum class Kind : std::uint8_t {
    Left,             // L: Latin, Greek, Cyrillic, Devanagari, Thai, Chinese, ... and LRM
    Right,            // R: Hebrew and RLM
    ArabicLetter,     // AL: Arabic (and the scripts around it) and ALM
    EuropeanNumber,   // EN: 0-9, Persian digits
    ArabicNumber,     // AN: Arabic-Indic digits and their separators
    NumberSign,       // ES: + -
    NumberSuffix,     // ET: # $ % ° and currency signs
    NumberSeparator,  // CS: , . : / and the no-break space
    Mark,             // NSM: combining marks, which read as the letter they sit on
    Space,            // WS
    Other,            // ON: other punctuation and symbols
};

struct Range {
    char32_t first, last;
    Kind kind;
};
// Checked in order: the first range that holds a character gives its kind.
constexpr Range kRanges[] = {
    {'0', '9', Kind::EuropeanNumber},
    {'+', '+', Kind::NumberSign},
    {'-', '-', Kind::NumberSign},
    {'#', '%', Kind::NumberSuffix},
    {0x00A2, 0x00A5, Kind::NumberSuffix},
    {0x00B0, 0x00B1, Kind::NumberSuffix},
    {0x20A0, 0x20CF, Kind::NumberSuffix},
    {',', ',', Kind::NumberSeparator},
    {'.', '/', Kind::NumberSeparator},
    {':', ':', Kind::NumberSeparator},
    {0x00A0, 0x00A0, Kind::NumberSeparator},
    {' ', ' ', Kind::Space},
    {'\t', '\t', Kind::Space},
    {0x2000, 0x200A, Kind::Space},
    {0x3000, 0x3000, Kind::Space},
    {0x0300, 0x036F, Kind::Mark},
    {0x200E, 0x200E, Kind::Left},
    {0x200F, 0x200F, Kind::Right},
    {0x061C, 0x061C, Kind::ArabicLetter},
    {0x0660, 0x0669, Kind::ArabicNumber},
    {0x066B, 0x066C, Kind::ArabicNumber},
    {0x06F0, 0x06F9, Kind::EuropeanNumber},
    {0x0590, 0x05FF, Kind::Right},
    {0x07C0, 0x085F, Kind::Right},
    {0xFB1D, 0xFB4F, Kind::Right},
    {0x0600, 0x07BF, Kind::ArabicLetter},
    {0x0860, 0x08FF, Kind::ArabicLetter},
    {0xFB50, 0xFDFF, Kind::ArabicLetter},
    {0xFE70, 0xFEFF, Kind::ArabicLetter},
    {0x0021, 0x007E, Kind::Other},  // ASCII punctuation left over after the above (letters below)
    {0x00A1, 0x00BF, Kind::Other},
    {0x2010, 0x2BFF, Kind::Other},
    {0x3001, 0x303F, Kind::Other},
};

bool isAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

Kind kindOf(char32_t c) {
    if (isAsciiLetter(c)) return Kind::Left;
    for (const auto& r : kRanges) {
        if (c >= r.first && c <= r.last) return r.kind;
    }
    return c < 0x20 || (c >= 0x200B && c <= 0x200D) ? Kind::Other : Kind::Left;
}

bool isStrong(Kind k) { return k == Kind::Left || k == Kind::Right || k == Kind::ArabicLetter; }

bool isNumber(Kind k) { return k == Kind::EuropeanNumber || k == Kind::ArabicNumber; }

bool isNeutral(Kind k) { return k == Kind::Space || k == Kind::Other; }

// The paragraph's reading direction: its first strong letter's (left to right without one).
std::uint8_t baseLevelOf(const std::vector<Kind>& kinds) {
    const auto strong = std::find_if(kinds.begin(), kinds.end(), isStrong);
    return strong != kinds.end() && *strong != Kind::Left ? 1 : 0;
}

// Numbers and their separators, resolved as the algorithm's weak rules do.
void resolveNumbers(std::vector<Kind>& kinds, Kind start) {
    const std::size_t n = kinds.size();
    // A mark reads as what it sits on.
    for (std::size_t i = 0; i < n; ++i) {
        if (kinds[i] == Kind::Mark) kinds[i] = i == 0 ? start : kinds[i - 1];
    }
    // Digits after an Arabic letter are Arabic numbers; Arabic letters then read like Hebrew.
    Kind lastStrong = start;
    for (auto& k : kinds) {
        if (k == Kind::EuropeanNumber && lastStrong == Kind::ArabicLetter) k = Kind::ArabicNumber;
        if (isStrong(k)) lastStrong = k;
    }
    for (auto& k : kinds) {
        if (k == Kind::ArabicLetter) k = Kind::Right;
    }
    // One separator between two numbers of a kind belongs to them (36,6 and 1.5 and 3-2 read
    // as numbers).
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const Kind before = kinds[i - 1], after = kinds[i + 1];
        if (before != after || !isNumber(before)) continue;
        if (kinds[i] == Kind::NumberSeparator || (kinds[i] == Kind::NumberSign && before == Kind::EuropeanNumber)) {
            kinds[i] = before;
        }
    }
    // Suffixes and prefixes (%, °, $) next to a European number belong to it.
    for (std::size_t i = 0; i < n; ++i) {
        if (kinds[i] != Kind::NumberSuffix) continue;
        std::size_t end = i;
        while (end < n && kinds[end] == Kind::NumberSuffix) ++end;
        const bool touchesNumber =
            (i > 0 && kinds[i - 1] == Kind::EuropeanNumber) || (end < n && kinds[end] == Kind::EuropeanNumber);
        std::fill(kinds.begin() + static_cast<std::ptrdiff_t>(i), kinds.begin() + static_cast<std::ptrdiff_t>(end),
                  touchesNumber ? Kind::EuropeanNumber : Kind::Other);
        i = end - 1;
    }
    for (auto& k : kinds) {
        if (k == Kind::NumberSign || k == Kind::NumberSeparator) k = Kind::Other;
    }
    // A European number in Latin text is simply Latin.
    lastStrong = start;
    for (auto& k : kinds) {
        if (k == Kind::EuropeanNumber && lastStrong == Kind::Left) k = Kind::Left;
        if (isStrong(k)) lastStrong = k;
    }
}

// Spaces and punctuation between two stretches that read the same way read that way too
// (numbers count as read from the right); elsewhere they take the paragraph's direction.
void resolveNeutrals(std::vector<Kind>& kinds, Kind paragraph) {
    const auto direction = [](Kind k) { return k == Kind::Left ? Kind::Left : Kind::Right; };
    const std::size_t n = kinds.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!isNeutral(kinds[i])) continue;
        std::size_t end = i;
        while (end < n && isNeutral(kinds[end])) ++end;
        const Kind before = i == 0 ? paragraph : direction(kinds[i - 1]);
        const Kind after = end == n ? paragraph : direction(kinds[end]);
        std::fill(kinds.begin() + static_cast<std::ptrdiff_t>(i), kinds.begin() + static_cast<std::ptrdiff_t>(end),
                  before == after ? before : paragraph);
        i = end - 1;
    }
}

}  // namespace

BidiParagraph::BidiParagraph(std::u32string_view text) {
    std::vector<Kind> kinds(text.size());
    std::transform(text.begin(), text.end(), kinds.begin(), kindOf);
    whitespace_.resize(text.size());
    std::transform(kinds.begin(), kinds.end(), whitespace_.begin(), [](Kind k) { return k == Kind::Space; });
    baseLevel_ = baseLevelOf(kinds);
    const Kind paragraph = baseLevel_ == 1 ? Kind::Right : Kind::Left;
    resolveNumbers(kinds, paragraph);
    resolveNeutrals(kinds, paragraph);
    // The levels: even reads from the left, odd from the right; numbers sit one above the
    // letters around them in text read from the left, so that they keep their own order.
    levels_.resize(text.size());
    std::transform(kinds.begin(), kinds.end(), levels_.begin(), [this](Kind k) -> std::uint8_t {
        if (baseLevel_ == 0) return k == Kind::Left ? 0 : k == Kind::Right ? 1 : 2;
        return k == Kind::Right ? 1 : 2;
    });
}

bool BidiParagraph::oneDirection() const {
    return std::all_of(levels_.begin(), levels_.end(), [this](std::uint8_t l) { return l == baseLevel_; });
}

std::vector<BidiParagraph::Run> BidiParagraph::visualRuns(std::size_t begin, std::size_t end) const {
    end = std::min(end, levels_.size());
    if (begin >= end) return {};
    std::vector<std::uint8_t> levels(levels_.begin() + static_cast<std::ptrdiff_t>(begin),
                                     levels_.begin() + static_cast<std::ptrdiff_t>(end));
    // Spaces where a line breaks read with the paragraph, wherever the words around them read.
    for (std::size_t i = levels.size(); i > 0 && whitespace_[begin + i - 1]; --i) levels[i - 1] = baseLevel_;
    struct LevelRun {
        Run run;
        std::uint8_t level;
    };
    std::vector<LevelRun> runs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) {
            runs.push_back({{begin + i, begin + i + 1, (levels[i] & 1) != 0}, levels[i]});
        } else {
            runs.back().run.end = begin + i + 1;
        }
    }
    // From the highest level down to the lowest odd one, each stretch of runs at that level or
    // above is turned around.
    const auto [lowest, highest] =
        std::minmax_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.level < b.level; });
    const std::uint8_t lowestOdd = static_cast<std::uint8_t>(lowest->level | 1);
    for (std::uint8_t level = highest->level; level >= lowestOdd; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->level < level) {
                ++it;
                continue;
            }
            const auto stretchEnd = std::find_if(it, runs.end(), [level](const auto& r) { return r.level < level; });
            std::reverse(it, stretchEnd);
            it = stretchEnd;
        }
    }
    std::vector<Run> out;
    out.reserve(runs.size());
    for (const auto& r : runs) out.push_back(r.run);
    return out;
}

}  // namespace engine
