#pragma once
// Which face draws which letter of a label, and how HarfBuzz is to shape it. Our own faces come
// with the game: DejaVu Sans for Latin, Greek, Cyrillic, Arabic and Hebrew, Noto Sans for
// Devanagari and Thai. Chinese, Japanese and Korean come from the system's fonts (Noto CJK or
// Droid Sans Fallback, which Android ships and Debian packages), looked for in the folders the
// platform names; where none is found those letters are left out.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One face: a font of the asset folder ("fonts/...") or a system font file, with the face's
/// index inside a collection (.ttc).
struct LabelFace {
    std::string asset;
    std::filesystem::path systemFile;
    long index = 0;

    [[nodiscard]] bool isSystem() const { return !systemFile.empty(); }
    /// How the face is named in logs and in the missing-file trace.
    [[nodiscard]] std::string name() const { return isSystem() ? systemFile.string() : asset; }
    bool operator==(const LabelFace&) const = default;
};

class LabelFaces {
public:
    /// The folders of the system's fonts labels may draw Chinese, Japanese and Korean with
    /// (empty, the default: only our own faces).
    static void setSystemFontFolders(std::vector<std::filesystem::path> folders);
    /// Where this platform keeps its fonts: Android's "/system/fonts", Debian's font folders on
    /// the desktop.
    [[nodiscard]] static std::vector<std::filesystem::path> platformFontFolders();

    /// The face for a letter of `text`: by its script, DejaVu for Latin. Nothing for characters
    /// that belong to no script (digits, spaces, punctuation: they take the face of the letters
    /// beside them), nor for Chinese, Japanese or Korean when no system face is found. `text`,
    /// the whole label, picks the Japanese, Korean or Chinese forms of a collection.
    [[nodiscard]] static std::optional<LabelFace> faceFor(char32_t letter, std::u32string_view text, bool bold);
    /// The face of text that has no letter of a script (digits, punctuation).
    [[nodiscard]] static LabelFace plainFace(bool bold);
    /// The ISO 15924 tag HarfBuzz shapes a letter as ("Arab", "Deva", "Hani", ...), "Zzzz"
    /// (unknown, SDL_ttf's default) for Latin, Greek and Cyrillic, "Zyyy" for characters of no
    /// script.
    [[nodiscard]] static const char* scriptTag(char32_t c);
    /// True for the characters that belong to no script: the face and the script of the letters
    /// beside them serve.
    [[nodiscard]] static bool isCommon(char32_t c);
};

}  // namespace engine
