#pragma once
// The reading directions inside one paragraph of mixed text: an Arabic or Hebrew sentence with a
// number and a Latin app name in it, or a Latin sentence with an Arabic name. The paragraph reads
// the way its first strong letter reads; numbers and Latin words inside text read from the right
// keep reading from the left; spaces and punctuation go with the letters around them. This is
// the part of the Unicode bidirectional algorithm feed text needs (strong letters, numbers and
// their separators, neutrals, trailing spaces, reordering by levels), without explicit
// embeddings or isolates, which feed text does not use.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class BidiParagraph {
public:
    /// A stretch of the paragraph, [begin, end) in code points, that reads in one direction.
    struct Run {
        std::size_t begin = 0, end = 0;
        bool rightToLeft = false;
        bool operator==(const Run&) const = default;
    };

    /// `text` is one paragraph (no line break in it).
    explicit BidiParagraph(std::u32string_view text);

    /// True when the paragraph reads from the right (its first strong letter is Arabic or Hebrew).
    [[nodiscard]] bool rightToLeft() const { return baseLevel_ == 1; }
    /// True when every character reads in the paragraph's direction: one run per line.
    [[nodiscard]] bool oneDirection() const;
    /// The runs of the line [begin, end) of the paragraph, in the order they are shown from left
    /// to right; spaces at the line's end go with the paragraph's direction.
    [[nodiscard]] std::vector<Run> visualRuns(std::size_t begin, std::size_t end) const;

private:
    std::vector<std::uint8_t> levels_;
    std::vector<bool> whitespace_;
    std::uint8_t baseLevel_ = 0;
};

}  // namespace engine
