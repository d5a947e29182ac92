#pragma once
// The splitter of the cross-promotion's stored lists: "$"-joined for the feed, and a comma
// splitter that the feed does not use.
#include <string>
#include <vector>

namespace game {

class splitstring {
public:
    explicit splitstring(std::string text) : text_(std::move(text)) {}

    /// Splits on "$": "a$b$c" gives three pieces, a trailing "$" a last empty piece, and an
    /// empty text one empty string.
    [[nodiscard]] static std::vector<std::string> androidSpliteString(const std::string& text);
    /// Splits this splitter's own text on `separator` into its list; with a mode other than 1
    /// empty pieces are dropped.
    std::vector<std::string>& split(char separator, int mode);
    /// The comma-separated pieces of the text, empty ones dropped.
    [[nodiscard]] static std::vector<std::string> SpliteString(const std::string& text);

private:
    std::string text_;
    std::vector<std::string> pieces_;
};

}  // namespace game
