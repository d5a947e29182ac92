/*
 * Builds the promotion pop-up from the app stored in the settings and runs it until it leaves its
 * parent. Creation copies the stored values into members, lays out the panel, starts its rise and
 * draws the app for the next pop-up. OK and not now both end in removeSceneFromParent, which
 * detaches the pop-up and then runs the closing callback.
 */
#include "game/promo/ShowCrossPromo.h"

#include <climits>
#include <filesystem>

#include "engine/actions/Action.h"
#include "engine/assets/AssetLocator.h"
#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/layout/Utils.h"
#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/PromoServer.h"

namespace game {

namespace keys = promo::keys;
using engine::Director;
using engine::Vec2;

namespace {

// Keeps the buttons above the picture and labels, which are added to the same panel at 0.
constexpr int kMenuZ = INT_MAX;

// The picture is the file the feed client stored; only a file of the writable folder is read.
engine::RefPtr<engine::Sprite> pictureFromStoredPath(const std::string& storedPath) {
    if (storedPath.empty()) return nullptr;
    const std::string fileName = std::filesystem::path(storedPath).filename().string();
    const auto inWritable = Director::instance().assets().writablePath(fileName);
    // The bare name is resolved again and must give the very path that was stored. A path to
    // img7.png in another folder resolves to the writable folder's img7.png, differs, and is
    // refused.
    if (!inWritable || inWritable->string() != storedPath) return nullptr;
    return engine::Sprite::createFromWritableFile(fileName);
}

}  // namespace

engine::RefPtr<ShowCrossPromo> ShowCrossPromo::create() {
    engine::RefPtr<ShowCrossPromo> popup(new ShowCrossPromo());
    // A pop-up with nothing to show is still returned, since init does not report that; callers
    // ask hasSomethingToShow.
    return popup->init() ? popup : nullptr;
}

engine::RefPtr<engine::Scene> ShowCrossPromo::scene() {
    auto scene = engine::Scene::create();
    if (auto popup = create()) scene->addChild(popup);
    return scene;
}

bool ShowCrossPromo::init() {
    setTouchEnabled(true);
    auto& director = Director::instance();
    engine::logf("knbn%d", static_cast<int>(director.winSize().width));
    engine::logf("SHow Cros promotion");
    win_ = director.winSize();
    createScreen();
    return true;
}

void ShowCrossPromo::createScreen() {
    engine::logf("SHow Cros promotion 2");
    auto& settings = Director::instance().settings();
    // The members are copies on purpose: the draw at the end of this method overwrites the stored
    // app, while OK must still open and report the one on screen.
    appName_ = settings.getString(keys::showName);
    // Nothing to show: the pop-up goes at once (on its first frame when it has no parent yet).
    const auto nothingToShow = [this] {
        // While create() runs there is no parent, so the direct call below does nothing and the
        // scheduled one does the work. With a parent the direct call removes the pop-up, and a
        // later one would return early.
        scheduleOnce(&ShowCrossPromo::removeSceneFromParent, 0.0);
        removeSceneFromParent();
    };
    // Counts bytes: "Abc" has nothing to show, "Abcd" goes on.
    if (appName_.size() <= 3) return nothingToShow();
    appUrl_ = settings.getString(keys::showUrl);
    promoText_ = settings.getString(keys::showPromo);
    imageUrl_ = settings.getString(keys::showImageUrl);
    imageFile_ = settings.getString(keys::showImageFile);

    const float w = win_.width, h = win_.height;
    backdrop_ = engine::Sprite::create("cp_transparent_bg.png");
    backdrop_->setPosition(0.5f * w, 0.5f * h);
    Utils::makeFullSize(backdrop_.get());
    addChild(backdrop_, 0);

    auto panel = engine::Sprite::create("cp_popup_bg.png");
    Utils::makeMultiResolution(panel.get());
    panel->setPosition(0.5f * w, -0.6f * panel->boundingBox().size.height);  // below the window
    addChild(panel, 0);

    picture_ = pictureFromStoredPath(imageFile_);
    if (!picture_) return nothingToShow();
    // Set only once the picture has loaded, because hasSomethingToShow reads panel_ as its answer.
    panel_ = panel;
    const engine::Size panelSize = panel_->contentSize();
    const engine::Size panelBox = panel_->boundingBox().size;
    // Children are placed in the panel's unscaled units, hence contentSize and not the bounding
    // box.
    const auto onPanel = [&panelSize](float fx, float fy) { return Vec2{fx * panelSize.width, fy * panelSize.height}; };
    // The label boxes are fractions of the panel as seen, in the panel's own (scaled) units.
    const auto box = [&](float fw, float fh) {
        // Dividing by the scale cancels the panel's own scaling of its children. A panel 400 wide
        // at scale 0.5 is seen as 200; a fraction of 0.6 gives 120 / 0.5 = 240 units, seen as 120.
        return engine::Size{fw * panelBox.width / panel_->scaleX(), fh * panelBox.height / panel_->scaleY()};
    };

    picture_->setScale(0.3f);
    picture_->setPosition(onPanel(0.1f, 0.82f));
    panel_->addChild(picture_, 0);

    // The name comes from the feed, so it is passed as an argument and not as the format: a "%" in
    // it is printed as it stands.
    title_ = engine::Label::create(engine::strprintf("%s", appName_.c_str()), "bold", 25, box(0.6f, 0.3f),
                                   engine::Label::Align::Left);
    title_->setAnchorPoint({0.f, 1.f});
    title_->setColor({1.f, 0.f, 0.f, 1.f});
    title_->setPosition(onPanel(0.22f, 0.91f));
    panel_->addChild(title_, 0);

    promo_ = engine::Label::create(engine::strprintf("%s", promoText_.c_str()), "default", 20, box(0.7f, 0.2f),
                                   engine::Label::Align::Left);
    promo_->setAnchorPoint({0.f, 1.f});
    promo_->setColor({0.f, 0.f, 0.f, 1.f});
    promo_->setPosition(onPanel(0.2f, 0.63f));
    panel_->addChild(promo_, 0);

    ok_ = engine::MenuItem::create("cp_ok_button.png", "cp_ok_button_hover.png",
                                   [this](engine::MenuItem*) { okButtonClick(); });
    ok_->setPosition(onPanel(0.25f, 0.2f));
    notNow_ = engine::MenuItem::create("cp_notnow_button.png", "cp_notnow_button_hover.png",
                                       [this](engine::MenuItem*) { notNowButtonClick(); });
    notNow_->setPosition({0.75f * panelSize.width, ok_->position().y});
    menu_ = engine::Menu::create({ok_, notNow_});
    menu_->setPosition(0.f, 0.f);
    panel_->addChild(menu_, kMenuZ);

    animateScreenFromTop();

    // The next pop-up shows another draw, whose picture is fetched meanwhile.
    DetailForCrossPromotion::create()->setNextItemtoShow();
}

// Overshoots the middle and settles back: in a window 1000 high the panel rises to 520, then drops
// to 500.
void ShowCrossPromo::animateScreenFromTop() {
    const float x = panel_->position().x;
    panel_->runAction(engine::sequence({
        engine::moveTo(0.6, {x, 0.52f * win_.height}),
        engine::moveTo(0.07, {x, 0.5f * win_.height}),
    }));
}

// The removal is the last step of the sequence, so the closing callback runs only after the panel
// has flown out.
void ShowCrossPromo::animateScreentoDown() {
    const float x = panel_->position().x;
    panel_->runAction(engine::sequence({
        engine::moveTo(0.07, {x, 0.48f * win_.height}),
        engine::moveTo(0.6, {x, win_.height + 0.6f * panel_->boundingBox().size.height}),
        engine::callFunc([this] { removeSceneFromParent(); }),
    }));
}

void ShowCrossPromo::okButtonClick() {
    auto& director = Director::instance();
    const auto& settings = director.settings();
    promo::ClickReport report{.userId = settings.getString(keys::uuid),
                              .deviceName = settings.getString(keys::deviceName),
                              .osVersion = settings.getString(keys::versionName),
                              .downloaded = appName_,
                              .currentDate = settings.getString(keys::currentDate),
                              .bundleId = settings.getString(keys::packageName)};
    // Read with the others, not sent.
    (void)settings.getString(keys::isRetina);
    (void)settings.getString(keys::sessionLength);
    director.bridge().sendMessage("openCrossPromoteApp", engine::ParamMap{{"appURL", appUrl_}});
    // Uses the name copied at creation, and goes out before the removal below, while the pop-up is
    // still attached.
    hitToServer(promo::clickReportAddress(report));
    removeSceneFromParent();
}

void ShowCrossPromo::notNowButtonClick() { animateScreentoDown(); }

// The lambda holds a bare this, so the request is also given a reference: OK takes the pop-up off
// its parent right away, before the answer arrives.
void ShowCrossPromo::hitToServer(const std::string& url) {
    Director::instance().http().get(
        url, "", [this](const engine::HttpResponse& r) { onHttpRequestCompleted(nullptr, &r); },
        engine::RefPtr<engine::Ref>(this), DetailForCrossPromotion::kMaxFeedBytes);
}

// The answer is only logged; a failed report changes nothing for the player.
void ShowCrossPromo::onHttpRequestCompleted(engine::Node* /*node*/, const engine::HttpResponse* response) {
    if (!response) return;
    if (!response->tag.empty()) engine::logf("%s completed", response->tag.c_str());
    engine::logf("response code: %ld", response->statusCode);
    if (!response->success) {
        engine::logf("response failed");
        engine::logf("error buffer: %s", response->error.c_str());
    }
}

void ShowCrossPromo::removeSceneFromParent() {
    // Makes repeated calls harmless: once detached, the pop-up does not announce its closing
    // again.
    if (!parent()) return;
    engine::RefPtr<ShowCrossPromo> keep(this);  // the parent may hold the last reference
    removeFromParent(true);
    closed();
}

void ShowCrossPromo::closed() {
    if (!onClosed_) return;
    // The callback is moved out before it runs, so it can run only once, and whatever it captured
    // is released when this method returns.
    auto onClosed = std::move(onClosed_);
    onClosed_ = nullptr;
    onClosed();
}

}  // namespace game
