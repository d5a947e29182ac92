#include "game/promo/DetailForCrossPromotion.h"

#include <pugixml.hpp>

#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/helpers/helping.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/PromoPicture.h"
#include "game/promo/PromoServer.h"
#include "game/promo/splitstring.h"

namespace game {

namespace keys = promo::keys;
using engine::Director;
using engine::logf;

namespace {

// One app of the feed, as its four values.
struct FeedApp {
    std::string name, url, promo, image;
};

std::string at(const std::vector<std::string>& list, std::size_t i) { return i < list.size() ? list[i] : std::string(); }

}  // namespace

engine::RefPtr<DetailForCrossPromotion> DetailForCrossPromotion::create() {
    return engine::RefPtr<DetailForCrossPromotion>(new DetailForCrossPromotion());
}

void DetailForCrossPromotion::callForInformation(engine::Node* /*layer*/) {
    auto& director = Director::instance();
    auto& settings = director.settings();
    if (!settings.getBool(keys::shouldDownloadXML)) return;
    settings.setBool(keys::shouldDownloadXML, false);
    // The random draws come from helping's class-level functions: no object of it is needed.
    engine::RefPtr<DetailForCrossPromotion> self(this);
    director.bridge().registerCallback(kCallbackGroup, kCallbackName, [self](const engine::ParamMap& data) {
        self->getInformationOfDevice(nullptr, data);
    });
    director.bridge().sendMessage(kCallbackName);
}

void DetailForCrossPromotion::getInformationOfDevice(engine::Node* /*node*/, const engine::ParamMap& /*data*/) {
    logf("Called from native environment");
    downloadFile(promo::feedAddress());
}

void DetailForCrossPromotion::downloadFile(const std::string& url) {
    Director::instance().http().get(
        url, "GET test1", [this](const engine::HttpResponse& r) { onHttpRequestCompleted(nullptr, &r); },
        engine::RefPtr<engine::Ref>(this), kMaxFeedBytes);
}

void DetailForCrossPromotion::onHttpRequestCompleted(engine::Node* /*node*/, const engine::HttpResponse* response) {
    if (!response) return;
    logf("response code: %ld", response->statusCode);
    if (response->success) {
        mainParsing(response->body);
    } else {
        logf("response failed");
        logf("error buffer: %s", response->error.c_str());
    }
}

int DetailForCrossPromotion::mainParsing(const std::vector<std::uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    pugi::xml_document doc;
    const auto parsed = doc.load_string(text.c_str());
    if (!parsed) {
        logf("feed is not XML: %s", parsed.description());
        return -1;
    }
    const pugi::xml_node list = doc.child("xml").first_child();
    logf(" total is   %d", list.first_child().first_attribute() ? 1 : 0);

    // The stored lists are joined with "$", so an app with a "$" in a value would shift every
    // later entry and pair names with the wrong links: such an app is left out.
    std::vector<FeedApp> apps;
    for (pugi::xml_node game = list.child("game"); game; game = game.next_sibling("game")) {
        FeedApp app{game.child("name").child_value(), game.child("url").child_value(),
                    game.child("promotext").child_value(), game.child("image").child_value()};
        if ((app.name + app.url + app.promo + app.image).find('$') != std::string::npos) {
            logf("leaving out the app %s: a value holds a $", app.name.c_str());
            continue;
        }
        apps.push_back(std::move(app));
    }
    if (apps.empty()) return 1;

    FeedApp joined = apps.front();
    for (std::size_t i = 1; i < apps.size(); ++i) {
        joined.name += "$" + apps[i].name;
        joined.url += "$" + apps[i].url;
        joined.promo += "$" + apps[i].promo;
        joined.image += "$" + apps[i].image;
    }
    logf("TotalApp    %d", static_cast<int>(apps.size()));
    auto& settings = Director::instance().settings();
    settings.setString(keys::appNames, joined.name);
    settings.setString(keys::appUrls, joined.url);
    settings.setString(keys::appPromos, joined.promo);
    settings.setString(keys::appImageUrls, joined.image);
    setNextItemtoShow();
    return 0;
}

void DetailForCrossPromotion::setNextItemtoShow() {
    auto& settings = Director::instance().settings();
    const std::string namesText = settings.getString(keys::appNames);
    if (namesText.size() <= 4) return;
    const auto names = splitstring::androidSpliteString(namesText);
    const auto urls = splitstring::androidSpliteString(settings.getString(keys::appUrls));
    const auto promos = splitstring::androidSpliteString(settings.getString(keys::appPromos));
    const auto images = splitstring::androidSpliteString(settings.getString(keys::appImageUrls));

    auto shuffled = names;
    helping::randomArray(shuffled);
    const std::string& drawn = shuffled[static_cast<std::size_t>(helping::randomInt(0, static_cast<int>(shuffled.size()) - 1))];
    std::size_t i = 0;
    while (names[i] != drawn) ++i;  // the first app of that name, whichever was drawn
    logf("Compare String Are %s    With   %s", drawn.c_str(), names[i].c_str());
    logf("OK %d", static_cast<int>(i));

    settings.setString(keys::showName, names[i]);
    settings.setString(keys::showUrl, at(urls, i));
    settings.setString(keys::showPromo, at(promos, i));
    settings.setString(keys::showImageUrl, at(images, i));
    // The earlier app's picture is not this app's: until this one's arrives there is none, so a
    // failed download can never show another app's picture under this name.
    settings.setString(keys::showImageFile, "");
    settings.flush();
    downLoadImage(at(images, i));
}

void DetailForCrossPromotion::downLoadImage(const std::string& url) {
    logf("image Name %s", url.c_str());
    // The file name is the game's own: nothing from the server reaches a path.
    const std::string fileName = engine::strprintf("img%d.png", helping::randomInt(1, 100));
    Director::instance().http().get(
        url, fileName, [this](const engine::HttpResponse& r) { onImageDownLoaded(&r); },
        engine::RefPtr<engine::Ref>(this), kMaxPictureBytes);
}

void DetailForCrossPromotion::onImageDownLoaded(const engine::HttpResponse* response) {
    if (!response) {
        logf("No Response");
        return;
    }
    logf("response code: %ld", response->statusCode);
    if (!response->success) {
        logf("response failed");
        logf("error buffer: %s", response->error.c_str());
        return;
    }
    auto& director = Director::instance();
    const std::string problem = promo::savePicture(director.assets(), response->body, response->tag);
    if (!problem.empty()) logf("picture %s not stored: %s", response->tag.c_str(), problem.c_str());
    // The path is stored even when the picture could not be kept: the pop-up then finds no file
    // and closes itself.
    const auto path = director.assets().writablePath(response->tag);
    director.settings().setString(keys::showImageFile, path ? path->string() : std::string());
    if (onPictureStored_) onPictureStored_();
}

}  // namespace game
