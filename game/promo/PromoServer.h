#pragma once
// Where the promotion requests go: the feed address and the click report's address, built from
// the settings (or their defaults); and how their completions are logged.
#include <string>

#include "engine/net/HttpTransport.h"

namespace game::promo {

/// The base address without a trailing "/".
[[nodiscard]] std::string serverAddress();
[[nodiscard]] std::string feedAddress();
[[nodiscard]] std::string brandCode();

/// The report of a click on the app `downloaded` ("/download.php" with the device's values that
/// the host layer writes). Every value is percent-encoded (all but A-Z a-z 0-9 - . _ ~), so that
/// a text with "&", "=", spaces or non-ASCII bytes stays one query value.
[[nodiscard]] std::string clickReportAddress(const std::string& downloaded);

/// Logs how a request ended: its status code and, when it failed, "response failed" with the
/// client's error text. True when it succeeded.
bool logOutcome(const engine::HttpResponse& response);

}  // namespace game::promo
