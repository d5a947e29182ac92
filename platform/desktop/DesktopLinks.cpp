/*
 * Turns the game's link messages into web addresses and judges whether an address is a web page.
 * LinkHostBridge::deliver passes each message to the base bridge first, then asks linkAskedFor for
 * an address and hands it to the openLink_ callback. mayOpenInBrowser is a separate test that
 * deliver does not call.
 */
#include "platform/desktop/DesktopLinks.h"

#include <algorithm>
#include <cctype>

#include "platform/desktop/LinkDefaults.h"

namespace platform {

Links Links::defaults() { return {link_defaults::kMoreGames, link_defaults::kPrivacyPolicy, link_defaults::kRating}; }

std::optional<std::string> linkAskedFor(const std::string& message, const std::optional<engine::ParamMap>& params,
                                        const Links& links) {
    if (message == "calMoreGame") return links.moreGames;
    if (message == "calPrivatePolicy") return links.privacyPolicy;
    if (message == "showRatingAlert") return links.rating;
    if (message == "openCrossPromoteApp") {
        // A missing appURL gives an empty string, not nullopt, so deliver still hands it on;
        // mayOpenInBrowser refuses it for want of "://".
        if (!params) return std::string();
        const auto it = params->find("appURL");
        return it == params->end() ? std::string() : it->second;
    }
    return std::nullopt;
}

bool mayOpenInBrowser(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return false;
    // The host: up to the path, query or fragment; no spaces or control characters anywhere.
    const auto rest = url.substr(colon + 3);
    const auto host = rest.substr(0, rest.find_first_of("/?#"));
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return clean && !host.empty() && host.find('@') == std::string::npos;
}

void LinkHostBridge::deliver(const std::string& name, const std::optional<engine::ParamMap>& params) {
    PromoHostBridge::deliver(name, params);
    if (auto url = linkAskedFor(name, params, links_); url && openLink_) openLink_(*url);
}

}  // namespace platform
