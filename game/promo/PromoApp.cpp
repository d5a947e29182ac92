#include "game/promo/PromoApp.h"

#include "engine/settings/SettingsStore.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/splitstring.h"

namespace game::promo {

namespace {

std::string at(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? list[i] : std::string();
}

std::string longerThan(const char* what, std::size_t bound) {
    return std::string("its ") + what + " is longer than " + std::to_string(bound) + " bytes";
}

}  // namespace

std::string whyLeftOut(const PromoApp& app) {
    if (app.name.size() > kMaxNameBytes) return longerThan("name", kMaxNameBytes);
    if (app.url.size() > kMaxLinkBytes) return longerThan("store link", kMaxLinkBytes);
    if (app.image.size() > kMaxLinkBytes) return longerThan("picture link", kMaxLinkBytes);
    if (app.promo.size() > kMaxPromoBytes) return longerThan("promotion text", kMaxPromoBytes);
    if ((app.name + app.url + app.promo + app.image).find('$') != std::string::npos) return "a value holds a $";
    return {};
}

void storeApps(engine::SettingsStore& settings, const std::vector<PromoApp>& apps) {
    PromoApp joined;
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const std::string separator = i == 0 ? "" : "$";
        joined.name += separator + apps[i].name;
        joined.url += separator + apps[i].url;
        joined.promo += separator + apps[i].promo;
        joined.image += separator + apps[i].image;
    }
    settings.setString(keys::appNames, joined.name);
    settings.setString(keys::appUrls, joined.url);
    settings.setString(keys::appPromos, joined.promo);
    settings.setString(keys::appImageUrls, joined.image);
}

std::vector<PromoApp> storedApps(const engine::SettingsStore& settings) {
    const auto names = splitstring::androidSpliteString(settings.getString(keys::appNames));
    const auto urls = splitstring::androidSpliteString(settings.getString(keys::appUrls));
    const auto promos = splitstring::androidSpliteString(settings.getString(keys::appPromos));
    const auto images = splitstring::androidSpliteString(settings.getString(keys::appImageUrls));
    std::vector<PromoApp> apps;
    apps.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        apps.push_back({names[i], at(urls, i), at(promos, i), at(images, i)});
    return apps;
}

void storePick(engine::SettingsStore& settings, const PromoApp& app) {
    settings.setString(keys::showName, app.name);
    settings.setString(keys::showUrl, app.url);
    settings.setString(keys::showPromo, app.promo);
    settings.setString(keys::showImageUrl, app.image);
    // The earlier app's picture is not this app's: until this one's arrives there is none, so a
    // failed download can never show another app's picture under this name.
    settings.setString(keys::showImageFile, "");
    settings.flush();
}

PromoPick storedPick(const engine::SettingsStore& settings) {
    return {{settings.getString(keys::showName), settings.getString(keys::showUrl), settings.getString(keys::showPromo),
             settings.getString(keys::showImageUrl)},
            settings.getString(keys::showImageFile)};
}

}  // namespace game::promo
