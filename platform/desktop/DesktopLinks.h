#pragma once
// The links out of the game on the desktop: the title screen's More, Rate us and Privacy
// policy, and the promotion pop-up's OK. Their messages reach the window, which opens the
// address in the browser once the parents' gate is answered.
#include <functional>
#include <optional>
#include <string>

#include "engine/bridge/HostBridge.h"
#include "platform/common/PromoHost.h"

namespace platform {

/// The addresses of the links the game asks for by name; the defaults are the Android app's.
struct Links {
    std::string moreGames, privacyPolicy, rating;
    static Links defaults();
    bool operator==(const Links&) const = default;
};

/// The address a message asks to open ("calMoreGame", "showRatingAlert", "calPrivatePolicy",
/// "openCrossPromoteApp" with its "appURL"; empty when that is missing); nothing for the
/// messages that ask for no link.
std::optional<std::string> linkAskedFor(const std::string& message, const std::optional<engine::ParamMap>& params,
                                        const Links& links);

/// Whether an address may go to the browser: a web page (http or https) with a host. The
/// pop-up's addresses come from a feed, so nothing else gets through (no file:, no
/// javascript:, no other program's scheme).
bool mayOpenInBrowser(const std::string& url);

/// The window's bridge: prints (when asked to) as the desktop bridge does, answers the
/// promotion's question, and hands each link asked for to `openLink`.
class LinkHostBridge : public PromoHostBridge<engine::DesktopHostBridge> {
public:
    LinkHostBridge(bool print, Links links, std::function<void(const std::string&)> openLink)
        : PromoHostBridge(print), links_(std::move(links)), openLink_(std::move(openLink)) {}

protected:
    void deliver(const std::string& name, const std::optional<engine::ParamMap>& params) override;

private:
    Links links_;
    std::function<void(const std::string&)> openLink_;
};

}  // namespace platform
