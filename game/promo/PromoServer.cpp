#include "game/promo/PromoServer.h"

#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/promo/PromoKeys.h"

namespace game::promo {

namespace {

std::string settingOr(const char* key, const char* fallback) {
    std::string value = engine::Director::instance().settings().getString(key);
    return value.empty() ? fallback : value;
}

}  // namespace

std::string serverAddress() {
    std::string base = settingOr(keys::serverAddress, defaults::serverAddress);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string feedAddress() { return serverAddress() + settingOr(keys::feedPath, defaults::feedPath); }

std::string brandCode() { return settingOr(keys::brandCode, defaults::brandCode); }

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string clickReportAddress(const ClickReport& r) {
    return serverAddress() + "/download.php?user_id=" + percentEncode(r.userId) +
           "&device_name=" + percentEncode(r.deviceName) + "&os_version=" + percentEncode(r.osVersion) +
           "&downloaded=" + percentEncode(r.downloaded) + "&current_date=" + percentEncode(r.currentDate) +
           "&bundle_id=" + percentEncode(r.bundleId) + "&platform=" + "IOS" + "&brand_id=" + percentEncode(brandCode());
}

}  // namespace game::promo
