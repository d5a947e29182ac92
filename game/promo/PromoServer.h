#pragma once
// Where the promotion requests go: the feed address and the click report's address, built from
// the settings (or their defaults).
#include <string>
#include <string_view>

namespace game::promo {

/// The base address without a trailing "/".
[[nodiscard]] std::string serverAddress();
[[nodiscard]] std::string feedAddress();
[[nodiscard]] std::string brandCode();

/// Percent-encodes everything but the unreserved characters (A-Z a-z 0-9 - . _ ~), so that a
/// text with "&", "=", spaces or non-ASCII bytes stays one query value.
[[nodiscard]] std::string percentEncode(std::string_view text);

/// What the click report tells the server.
struct ClickReport {
    std::string userId, deviceName, osVersion, downloaded, currentDate, bundleId;
};
/// base + "/download.php?user_id=..&device_name=..&os_version=..&downloaded=..&current_date=.."
/// "&bundle_id=..&platform=IOS&brand_id=..", every value percent-encoded.
[[nodiscard]] std::string clickReportAddress(const ClickReport& report);

}  // namespace game::promo
