#include "engine/scene/LabelFaces.h"

#include <algorithm>
#include <array>
#include <map>
#include <system_error>

namespace engine {

namespace {

enum class FaceKind { DejaVu, Devanagari, Thai, Cjk };

struct ScriptRange {
    const char* tag;  // ISO 15924, as HarfBuzz wants it
    char32_t first, last;
    FaceKind face;
};
// Latin, Greek and Cyrillic are shaped as SDL_ttf shapes text by default (script unknown), so
// that an app's Latin name looks the same inside Arabic text as alone.
constexpr ScriptRange kScripts[] = {
    {"Zzzz", 'A', 'Z', FaceKind::DejaVu},
    {"Zzzz", 'a', 'z', FaceKind::DejaVu},
    {"Zzzz", 0x00C0, 0x024F, FaceKind::DejaVu},
    {"Zzzz", 0x1E00, 0x1EFF, FaceKind::DejaVu},
    {"Zzzz", 0x0370, 0x03FF, FaceKind::DejaVu},
    {"Zzzz", 0x1F00, 0x1FFF, FaceKind::DejaVu},
    {"Zzzz", 0x0400, 0x052F, FaceKind::DejaVu},
    {"Hebr", 0x0590, 0x05FF, FaceKind::DejaVu},
    {"Hebr", 0xFB1D, 0xFB4F, FaceKind::DejaVu},
    {"Arab", 0x0600, 0x06FF, FaceKind::DejaVu},
    {"Arab", 0x0750, 0x077F, FaceKind::DejaVu},
    {"Arab", 0x08A0, 0x08FF, FaceKind::DejaVu},
    {"Arab", 0xFB50, 0xFDFF, FaceKind::DejaVu},
    {"Arab", 0xFE70, 0xFEFF, FaceKind::DejaVu},
    {"Deva", 0x0900, 0x097F, FaceKind::Devanagari},
    {"Deva", 0xA8E0, 0xA8FF, FaceKind::Devanagari},
    {"Thai", 0x0E00, 0x0E7F, FaceKind::Thai},
    {"Hang", 0x1100, 0x11FF, FaceKind::Cjk},
    {"Hang", 0x3130, 0x318F, FaceKind::Cjk},
    {"Hang", 0xAC00, 0xD7AF, FaceKind::Cjk},
    {"Hira", 0x3040, 0x309F, FaceKind::Cjk},
    {"Kana", 0x30A0, 0x30FF, FaceKind::Cjk},
    {"Kana", 0x31F0, 0x31FF, FaceKind::Cjk},
    {"Hani", 0x3000, 0x303F, FaceKind::Cjk},  // the ideographic full stop, comma and brackets
    {"Hani", 0x3400, 0x4DBF, FaceKind::Cjk},
    {"Hani", 0x4E00, 0x9FFF, FaceKind::Cjk},
    {"Hani", 0xF900, 0xFAFF, FaceKind::Cjk},
    {"Hani", 0xFF00, 0xFFEF, FaceKind::Cjk},  // full-width forms
};

const ScriptRange* scriptOf(char32_t c) {
    for (const auto& s : kScripts) {
        if (c >= s.first && c <= s.last) return &s;
    }
    return nullptr;
}

// The system faces that draw Chinese, Japanese and Korean, best first, as Debian lays them out
// under /usr/share/fonts and Android under /system/fonts. A Noto CJK collection holds the
// Japanese, Korean, Simplified and Traditional Chinese forms at indices 0 to 3.
struct SystemFace {
    const char* regular;
    const char* bold;  // null: the regular file
    bool notoCollection;
};
constexpr SystemFace kCjkFaces[] = {
    {"opentype/noto/NotoSansCJK-Regular.ttc", "opentype/noto/NotoSansCJK-Bold.ttc", true},
    {"NotoSansCJK-Regular.ttc", nullptr, true},
    {"truetype/droid/DroidSansFallbackFull.ttf", nullptr, false},
    {"DroidSansFallbackFull.ttf", nullptr, false},
    {"DroidSansFallback.ttf", nullptr, false},
};
enum class CjkForm : long { Japanese = 0, Korean = 1, SimplifiedChinese = 2 };

// Kana make a text Japanese, Hangul Korean; Chinese characters alone read as Chinese.
CjkForm formOf(std::u32string_view text) {
    for (char32_t c : text) {
        const ScriptRange* s = scriptOf(c);
        if (!s) continue;
        const std::string_view tag = s->tag;
        if (tag == "Hira" || tag == "Kana") return CjkForm::Japanese;
        if (tag == "Hang") return CjkForm::Korean;
    }
    return CjkForm::SimplifiedChinese;
}

// Labels are drawn on the game's thread only: no lock.
struct SystemFonts {
    std::vector<std::filesystem::path> folders;
    // Each weight's file, found once per set of folders (an empty path: none).
    std::map<bool, std::pair<std::filesystem::path, bool>> found;
};

SystemFonts& systemFonts() {
    static SystemFonts fonts;
    return fonts;
}

// The first CJK face that exists in the folders, and whether it is a Noto collection.
std::optional<std::pair<std::filesystem::path, bool>> cjkFile(bool bold) {
    auto& fonts = systemFonts();
    auto it = fonts.found.find(bold);
    if (it == fonts.found.end()) {
        std::pair<std::filesystem::path, bool> file;
        for (const auto& face : kCjkFaces) {
            for (const auto& folder : fonts.folders) {
                std::error_code ec;
                const auto path = folder / (bold && face.bold ? face.bold : face.regular);
                if (std::filesystem::is_regular_file(path, ec)) {
                    file = {path, face.notoCollection};
                    break;
                }
            }
            if (!file.first.empty()) break;
        }
        it = fonts.found.emplace(bold, file).first;
    }
    if (it->second.first.empty()) return std::nullopt;
    return it->second;
}

}  // namespace

void LabelFaces::setSystemFontFolders(std::vector<std::filesystem::path> folders) {
    auto& fonts = systemFonts();
    fonts.folders = std::move(folders);
    fonts.found.clear();
}

std::vector<std::filesystem::path> LabelFaces::platformFontFolders() {
#ifdef __ANDROID__
    return {"/system/fonts"};
#else
    return {"/usr/share/fonts", "/usr/local/share/fonts"};
#endif
}

LabelFace LabelFaces::plainFace(bool bold) {
    return {.asset = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"};
}

std::optional<LabelFace> LabelFaces::faceFor(char32_t letter, std::u32string_view text, bool bold) {
    const ScriptRange* script = scriptOf(letter);
    if (!script) return isCommon(letter) ? std::nullopt : std::optional(plainFace(bold));
    const char* weight = bold ? "-Bold.ttf" : "-Regular.ttf";
    switch (script->face) {
        case FaceKind::DejaVu: return plainFace(bold);
        case FaceKind::Devanagari: return LabelFace{.asset = std::string("fonts/NotoSansDevanagari") + weight};
        case FaceKind::Thai: return LabelFace{.asset = std::string("fonts/NotoSansThai") + weight};
        case FaceKind::Cjk: break;
    }
    const auto file = cjkFile(bold);
    if (!file) return std::nullopt;
    return LabelFace{.systemFile = file->first, .index = file->second ? static_cast<long>(formOf(text)) : 0};
}

const char* LabelFaces::scriptTag(char32_t c) {
    const ScriptRange* script = scriptOf(c);
    return script ? script->tag : "Zyyy";
}

bool LabelFaces::isCommon(char32_t c) {
    if (scriptOf(c)) return false;
    return c < 0x00C0 || c == 0x00D7 || c == 0x00F7 || (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x2BFF);
}

}  // namespace engine
