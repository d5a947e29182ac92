#include "game/promo/PromoApp.h"

#include "engine/settings/SettingsStore.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/splitstring.h"

namespace game::promo {

namespace {

// An app's four values, in the feed's order, with the key of each one's "$"-joined list and the
// key of the picked app's value.
struct FieldKeys {
    std::string PromoApp::*field;
    const char* list;
    const char* pick;
};
constexpr FieldKeys kFields[] = {
    {&PromoApp::name, keys::appNames, keys::showName},
    {&PromoApp::url, keys::appUrls, keys::showUrl},
    {&PromoApp::promo, keys::appPromos, keys::showPromo},
    {&PromoApp::image, keys::appImageUrls, keys::showImageUrl},
};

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
    for (const FieldKeys& f : kFields) {
        std::string joined;
        for (std::size_t i = 0; i < apps.size(); ++i) joined += (i == 0 ? "" : "$") + apps[i].*f.field;
        settings.setString(f.list, joined);
    }
}

std::vector<PromoApp> storedApps(const engine::SettingsStore& settings) {
    std::vector<PromoApp> apps;
    for (const FieldKeys& f : kFields) {
        const auto pieces = splitstring::androidSpliteString(settings.getString(f.list));
        // The names come first and say how many apps there are; the other lists fill them in.
        if (f.field == &PromoApp::name) apps.resize(pieces.size());
        for (std::size_t i = 0; i < apps.size() && i < pieces.size(); ++i) apps[i].*f.field = pieces[i];
    }
    return apps;
}

void storePick(engine::SettingsStore& settings, const PromoApp& app) {
    for (const FieldKeys& f : kFields) settings.setString(f.pick, app.*f.field);
    // The earlier app's picture is not this app's: until this one's arrives there is none, so a
    // failed download can never show another app's picture under this name.
    settings.setString(keys::showImageFile, "");
    settings.flush();
}

PromoPick storedPick(const engine::SettingsStore& settings) {
    PromoPick pick;
    for (const FieldKeys& f : kFields) pick.app.*f.field = settings.getString(f.pick);
    pick.pictureFile = settings.getString(keys::showImageFile);
    return pick;
}

}  // namespace game::promo
