#include "game/promo/PromoServer.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/promo/PromoKeys.h"

namespace game::promo {

namespace {

std::string settingOr(const char* key, const char* fallback) {
    std::string value = engine::Director::instance().settings().getString(key);
    return value.empty() ? fallback : value;
}

std::string percentEncode(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        out += unreserved ? std::string(1, ch) : engine::strprintf("%%%02X", c);
    }
    return out;
}

}  // namespace

std::string serverAddress() {
    std::string base = settingOr(keys::serverAddress, defaults::serverAddress);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Nothing is put between the two parts, so a feedPath setting has to bring its own leading "/".
std::string feedAddress() { return serverAddress() + settingOr(keys::feedPath, defaults::feedPath); }

std::string brandCode() { return settingOr(keys::brandCode, defaults::brandCode); }

std::string clickReportAddress(const std::string& downloaded) {
    const auto& settings = engine::Director::instance().settings();
    const auto stored = [&settings](const char* key) { return percentEncode(settings.getString(key)); };
    // Read with the others, not sent.
    (void)settings.getString(keys::isRetina);
    (void)settings.getString(keys::sessionLength);
    return serverAddress() + "/download.php?user_id=" + stored(keys::uuid) +
           "&device_name=" + stored(keys::deviceName) + "&os_version=" + stored(keys::versionName) +
           "&downloaded=" + percentEncode(downloaded) + "&current_date=" + stored(keys::currentDate) +
           "&bundle_id=" + stored(keys::packageName) + "&platform=" + "IOS" + "&brand_id=" + percentEncode(brandCode());
}

bool logOutcome(const engine::HttpResponse& response) {
    engine::logf("response code: %ld", response.statusCode);
    if (!response.success) {
        engine::logf("response failed");
        engine::logf("error buffer: %s", response.error.c_str());
    }
    return response.success;
}

}  // namespace game::promo
