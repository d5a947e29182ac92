#pragma once
// UTF-8, one code point at a time: for the Java strings and for the text a label shapes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

/// Appends one code point.
void append(std::string& out, char32_t c);
/// One code point from `text` at `i` (advanced past it); U+FFFD for a malformed sequence, of
/// which one byte is consumed.
char32_t decode(std::string_view text, std::size_t& i);

}  // namespace engine::utf8
