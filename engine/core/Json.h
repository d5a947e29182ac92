#pragma once
// Small JSON writing helpers shared by the trace (and anyone writing JSON by hand).
#include <string>
#include <string_view>

namespace engine::json {

/// A JSON string literal, quotes included.
[[nodiscard]] std::string quote(std::string_view text);
/// A number with exactly `decimals` decimals ("3.000").
[[nodiscard]] std::string fixed(double value, int decimals);
/// The shortest of up to three decimals that still shows one ("1.0", "0.8", "0.125").
[[nodiscard]] std::string shortDecimal(double value);

}  // namespace engine::json
