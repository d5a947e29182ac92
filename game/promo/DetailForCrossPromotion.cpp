/*
 * Fetches the promotion feed, draws one app from it at random and stores that app's picture. The
 * work is a chain of callbacks: the host's reply starts the feed download, the parsed feed is
 * stored and drawn from, and the drawn app's picture is downloaded and saved. A failed step ends
 * the chain with no retry. The overload of setNextItemtoShow without arguments joins midway,
 * drawing from the list already in the settings.
 */
#include "game/promo/DetailForCrossPromotion.h"

#include <pugixml.hpp>

#include <filesystem>

#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/helpers/helping.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/PromoPicture.h"
#include "game/promo/PromoServer.h"

namespace game {

namespace keys = promo::keys;
using engine::Director;
using engine::logf;

engine::RefPtr<DetailForCrossPromotion> DetailForCrossPromotion::create() {
    // The later steps make further references from this, so the object must be owned by a RefPtr
    // from the start and never live on the stack.
    return engine::RefPtr<DetailForCrossPromotion>(new DetailForCrossPromotion());
}

void DetailForCrossPromotion::callForInformation(engine::Node* /*layer*/) {
    auto& director = Director::instance();
    auto& settings = director.settings();
    if (!settings.getBool(keys::shouldDownloadXML)) return;
    // Cleared before the request goes out, so another call does nothing until the flag is set
    // again, whatever became of this one.
    settings.setBool(keys::shouldDownloadXML, false);
    // The random draws come from helping's class-level functions: no object of it is needed.
    engine::RefPtr<DetailForCrossPromotion> self(this);
    // Registered before the message is sent, so that a host answering at once finds the callback.
    // The captured reference keeps this object alive as long as the callback is held.
    director.bridge().registerCallback(kCallbackGroup, kCallbackName, [self](const engine::ParamMap& data) {
        self->getInformationOfDevice(nullptr, data);
    });
    director.bridge().sendMessage(kCallbackName);
}

// The reply's data is not used; its arrival is just the signal to start the download.
void DetailForCrossPromotion::getInformationOfDevice(engine::Node* /*node*/, const engine::ParamMap& /*data*/) {
    logf("Called from native environment");
    downloadFile(promo::feedAddress());
}

void DetailForCrossPromotion::downloadFile(const std::string& url) {
    // The lambda captures a bare this, so the reference passed along with it matters: without it
    // the object could be gone when the answer comes.
    Director::instance().http().get(
        url, "GET test1", [this](const engine::HttpResponse& r) { onHttpRequestCompleted(nullptr, &r); },
        engine::RefPtr<engine::Ref>(this), kMaxFeedBytes);
}

void DetailForCrossPromotion::onHttpRequestCompleted(engine::Node* /*node*/, const engine::HttpResponse* response) {
    if (response && promo::logOutcome(*response)) mainParsing(response->body);
}

// Returns -1 when the text is not XML, 1 when no app is usable, and 0 once the list is stored and
// an app drawn.
int DetailForCrossPromotion::mainParsing(const std::vector<std::uint8_t>& bytes) {
    // load_string needs a terminating zero, which the raw bytes lack; a zero byte inside the body
    // ends the text there.
    const std::string text(bytes.begin(), bytes.end());
    pugi::xml_document doc;
    const auto parsed = doc.load_string(text.c_str());
    if (!parsed) {
        logf("feed is not XML: %s", parsed.description());
        return -1;
    }
    // The list is the first child of the root, whatever its name. In pugixml a missing node is a
    // null node whose children are null too, so a feed of another shape runs the loop zero times
    // and returns 1.
    const pugi::xml_node list = doc.child("xml").first_child();
    logf(" total is   %d", list.first_child().first_attribute() ? 1 : 0);

    std::vector<promo::PromoApp> apps;
    for (pugi::xml_node game = list.child("game"); game; game = game.next_sibling("game")) {
        promo::PromoApp app{game.child("name").child_value(), game.child("url").child_value(),
                            game.child("promotext").child_value(), game.child("image").child_value()};
        // An empty reason means the app is accepted. Once the list is full the loop still runs on,
        // so each further app is logged as left out.
        std::string why = promo::whyLeftOut(app);
        if (why.empty() && apps.size() == promo::kMaxApps)
            why = "the feed holds more than " + std::to_string(promo::kMaxApps) + " apps";
        if (!why.empty()) {
            const std::string name = app.name.substr(0, promo::kMaxNameBytes);
            logf("leaving out the app %s: %s", name.c_str(), why.c_str());
            continue;
        }
        apps.push_back(std::move(app));
    }
    // Leaving before storeApps keeps the previously stored list when the feed offers nothing
    // usable.
    if (apps.empty()) return 1;

    logf("TotalApp    %d", static_cast<int>(apps.size()));
    promo::storeApps(Director::instance().settings(), apps);
    setNextItemtoShow(apps);
    return 0;
}

void DetailForCrossPromotion::setNextItemtoShow() {
    auto apps = promo::storedApps(Director::instance().settings());
    // Lists stored by an earlier version may hold apps over today's bounds.
    std::erase_if(apps, [](const promo::PromoApp& app) { return !promo::whyLeftOut(app).empty(); });
    setNextItemtoShow(apps);
}

void DetailForCrossPromotion::setNextItemtoShow(const std::vector<promo::PromoApp>& apps) {
    // The names, as joined in the store, must be longer than 4 characters.
    std::size_t namesText = apps.empty() ? 0 : apps.size() - 1;
    // Starts from one separator between neighbours: "ab" and "cd" make 1 + 4 = 5 and pass, while a
    // lone "Chef" makes 4 and stops. An empty list makes 0 and stops too, so the draw below has at
    // least one name.
    for (const auto& app : apps) namesText += app.name.size();
    if (namesText <= 4) return;

    std::vector<std::string> shuffled;
    for (const auto& app : apps) shuffled.push_back(app.name);
    // Shuffles a copy of the names, leaving apps in feed order for the search below. Three apps
    // use three random numbers here and one more for the draw.
    helping::randomArray(shuffled);
    const std::string& drawn =
        shuffled[static_cast<std::size_t>(helping::randomInt(0, static_cast<int>(shuffled.size()) - 1))];
    // Needs no bounds check, because the drawn name was copied from this same list.
    std::size_t i = 0;
    while (apps[i].name != drawn) ++i;  // the first app of that name, whichever was drawn
    logf("Compare String Are %s    With   %s", drawn.c_str(), apps[i].name.c_str());
    logf("OK %d", static_cast<int>(i));

    promo::storePick(Director::instance().settings(), apps[i]);
    downLoadImage(apps[i].image);
}

void DetailForCrossPromotion::downLoadImage(const std::string& url) {
    logf("image Name %s", url.c_str());
    // The file name is the game's own: nothing from the server reaches a path.
    const std::string fileName = engine::strprintf("img%d.png", helping::randomInt(1, 100));
    auto& director = Director::instance();
    // Only the picture the store names and this one are kept: every show fetches another.
    const std::string storedName =
        std::filesystem::path(director.settings().getString(keys::showImageFile)).filename().string();
    promo::removePicturesExcept(director.assets(), {storedName, fileName});
    // The file name travels as the request's tag and comes back in response->tag, which is how
    // onImageDownLoaded knows where to save.
    director.http().get(
        url, fileName, [this](const engine::HttpResponse& r) { onImageDownLoaded(&r); },
        engine::RefPtr<engine::Ref>(this), kMaxPictureBytes);
}

void DetailForCrossPromotion::onImageDownLoaded(const engine::HttpResponse* response) {
    if (!response) {
        logf("No Response");
        return;
    }
    // A failed download leaves the setting as it was, and the picture it names was spared by
    // downLoadImage.
    if (!promo::logOutcome(*response)) return;
    auto& director = Director::instance();
    const std::string problem = promo::savePicture(director.assets(), response->body, response->tag);
    if (!problem.empty()) logf("picture %s not stored: %s", response->tag.c_str(), problem.c_str());
    // The path is stored even when the picture could not be kept: the pop-up then finds no file
    // and closes itself.
    const auto path = promo::picturePath(director.assets(), response->tag);
    // The setting moves to the new picture before the old one is removed; the other order would
    // for a moment name a deleted file.
    director.settings().setString(keys::showImageFile, path ? path->string() : std::string());
    promo::removePicturesExcept(director.assets(), {response->tag});
    // Called last, when the setting is already up to date, and also when saving the picture
    // failed.
    if (onPictureStored_) onPictureStored_();
}

}  // namespace game
