#include "game/promo/ShowCrossPromo.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/layout/Utils.h"
#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoPicture.h"
#include "game/promo/PromoServer.h"

namespace game {

using engine::Director;
using engine::Vec2;

namespace {

constexpr int kMenuZ = INT_MAX;
// Below everything it covers, so that the buttons claim their touches first.
constexpr int kTouchCatcherZ = -1;

// The picture is drawn at this scale, fitted (smaller only) into its well on the panel: 0.15 of
// the panel's width by 3/14 of its height, 90 x 90 on the 600 x 420 panel.
constexpr float kPictureScale = 0.3f;
constexpr engine::Size kPictureWell{0.15f, 3.f / 14.f};

// A label's font, the sizes it may take (its own, and the smallest still read easily) and colour.
struct TextStyle {
    const char* font;
    float size, smallest;
    engine::Color color;
};
constexpr TextStyle kTitleStyle{"bold", 25.f, 18.f, {1.f, 0.f, 0.f, 1.f}};
constexpr TextStyle kPromoStyle{"default", 20.f, 15.f, {0.f, 0.f, 0.f, 1.f}};
constexpr const char* kEllipsis = "\xe2\x80\xa6";  // …

// The picture is the file the feed client stored; only a file of the writable folder is read.
engine::RefPtr<engine::Sprite> pictureFromStoredPath(const std::string& storedPath) {
    if (storedPath.empty()) return nullptr;
    const std::string fileName = std::filesystem::path(storedPath).filename().string();
    const auto inWritable = promo::picturePath(Director::instance().assets(), fileName);
    if (!inWritable || inWritable->string() != storedPath) return nullptr;
    return engine::Sprite::createFromWritableFile(fileName);
}

// The picture's scale: as drawn, or smaller so that it fits into `well`.
float pictureScale(engine::Size picture, engine::Size well) {
    if (picture.width * kPictureScale <= well.width && picture.height * kPictureScale <= well.height)
        return kPictureScale;
    return std::min(well.width / picture.width, well.height / picture.height);
}

// The positions at which the text may be cut: the ends of its UTF-8 characters.
std::vector<std::size_t> characterEnds(const std::string& text) {
    std::vector<std::size_t> ends{0};
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) ends.push_back(i);
    }
    return ends;
}

// The first `end` bytes of the text with an ellipsis, cut after a word when one ends close by.
std::string cutWithEllipsis(const std::string& text, std::size_t end) {
    constexpr std::size_t kWordReach = 16;
    std::string head = text.substr(0, end);
    if (const auto space = head.find_last_of(" \n");
        space != std::string::npos && space + kWordReach >= end && space > 0)
        head.resize(space);
    while (!head.empty() && (head.back() == ' ' || head.back() == '\n')) head.pop_back();
    return head + kEllipsis;
}

// A left-aligned label in `box` whose text, at the largest size of its style that fits, stays
// within the box's width and `height`; at the smallest size the text is cut with an ellipsis.
engine::RefPtr<engine::Label> fittedLabel(const std::string& text, const TextStyle& style, engine::Size box,
                                          float height) {
    const auto make = [&](const std::string& shown, float size) {
        return engine::Label::create(shown, style.font, size, box, engine::Label::Align::Left);
    };
    const auto fits = [&](const engine::Label& label) {
        const engine::Size drawn = label.textSize();
        return drawn.width <= box.width + 0.5f && drawn.height <= height + 0.5f;
    };
    // A head of the text longer than a box holds: where it overflows, the whole text does too,
    // and it is laid out in a fraction of the time.
    constexpr std::size_t kProbeBytes = 1024;
    const auto ends = characterEnds(text);
    const std::size_t probe =
        static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), kProbeBytes) - ends.begin()) - 1;
    const std::string head = text.substr(0, ends[probe]);
    for (float size = style.size; size >= style.smallest; size -= 1.f) {
        if (head.size() < text.size() && !fits(*make(head, size))) continue;
        if (auto label = make(text, size); fits(*label)) return label;
    }
    // The longest head of the text that fits with its ellipsis.
    const auto cutAt = [&](std::size_t i) { return make(cutWithEllipsis(text, ends[i]), style.smallest); };
    if (auto label = cutAt(probe); fits(*label)) return label;
    std::size_t fitting = 0, tooLong = probe;
    while (tooLong - fitting > 1) {
        const std::size_t middle = (fitting + tooLong) / 2;
        (fits(*cutAt(middle)) ? fitting : tooLong) = middle;
    }
    return cutAt(fitting);
}

// The layers under `node` other than `except` whose back key is on.
void collectBackKeys(engine::Node* node, const engine::Node* except, std::vector<engine::RefPtr<engine::Layer>>& out) {
    if (node == except) return;
    if (auto* layer = dynamic_cast<engine::Layer*>(node); layer && layer->isBackKeyEnabled()) out.emplace_back(layer);
    for (const auto& child : node->children()) collectBackKeys(child.get(), except, out);
}

}  // namespace

bool ShowCrossPromo::init() {
    setTouchEnabled(true);
    setBackKeyEnabled(true);  // not now
    win_ = Director::instance().winSize();
    engine::logf("knbn%d", static_cast<int>(win_.width));
    engine::logf("SHow Cros promotion");
    createScreen();
    return true;
}

void ShowCrossPromo::createScreen() {
    engine::logf("SHow Cros promotion 2");
    pick_ = promo::storedPick(Director::instance().settings());
    const promo::PromoApp& app = pick_.app;
    // Nothing to show: the pop-up goes at once (on its first frame when it has no parent yet).
    const auto nothingToShow = [this] {
        scheduleOnce(&ShowCrossPromo::removeSceneFromParent, 0.0);
        removeSceneFromParent();
    };
    if (app.name.size() <= 3) return nothingToShow();
    // Stored by an earlier version, an app over the feed's bounds would take seconds to lay out.
    if (const std::string why = promo::whyLeftOut(app); !why.empty()) {
        const std::string name = app.name.substr(0, promo::kMaxNameBytes);
        engine::logf("not showing the app %s: %s", name.c_str(), why.c_str());
        return nothingToShow();
    }

    const float w = win_.width, h = win_.height;
    backdrop_ = Utils::addSprite(this, "cp_transparent_bg.png", {0.5f * w, 0.5f * h}, Utils::makeFullSize);

    auto panel = Utils::addSprite(this, "cp_popup_bg.png", {}, Utils::makeMultiResolution);
    panel->setPosition(0.5f * w, -0.6f * panel->boundingBox().size.height);  // below the window

    picture_ = pictureFromStoredPath(pick_.pictureFile);
    if (!picture_) return nothingToShow();
    panel_ = panel;

    // Every touch that misses the buttons ends here: the screen under the pop-up gets none, on
    // the backdrop as on the panel's blank parts.
    auto catcher = engine::MenuItem::create("", "", nullptr);
    catcher->setContentSize(win_);
    catcher->setPosition(0.5f * w, 0.5f * h);
    touchCatcher_ = engine::Menu::create({catcher});
    addChild(touchCatcher_, kTouchCatcherZ);

    const engine::Size panelSize = panel_->contentSize();
    const auto onPanel = [&panelSize](float fx, float fy) { return Vec2{fx * panelSize.width, fy * panelSize.height}; };
    // The label boxes are fractions of the panel as seen, in the panel's own (scaled) units:
    // fractions of its content size, the same on every screen, so a text wraps alike on all.
    const auto box = [&panelSize](float fw, float fh) {
        return engine::Size{fw * panelSize.width, fh * panelSize.height};
    };

    picture_->setScale(pictureScale(picture_->contentSize(), box(kPictureWell.width, kPictureWell.height)));
    picture_->setPosition(onPanel(0.1f, 0.82f));
    panel_->addChild(picture_, 0);

    constexpr float kTitleTop = 0.91f, kPromoTop = 0.63f, kTitleGap = 0.02f;
    const engine::Size titleBox = box(0.6f, 0.3f), promoBox = box(0.7f, 0.2f);
    // The title's text ends a little above the promotion text.
    const float titleRoom = std::min(titleBox.height, box(0.f, kTitleTop - kPromoTop - kTitleGap).height);
    // A label of the text fitted into its box and room, hanging from its top left corner.
    const auto addLabel = [this](const std::string& text, const TextStyle& style, engine::Size box, float room,
                                 Vec2 topLeft) {
        auto label = fittedLabel(engine::strprintf("%s", text.c_str()), style, box, room);
        label->setAnchorPoint({0.f, 1.f});
        label->setColor(style.color);
        label->setPosition(topLeft);
        panel_->addChild(label, 0);
        return label;
    };
    title_ = addLabel(app.name, kTitleStyle, titleBox, titleRoom, onPanel(0.22f, kTitleTop));
    promo_ = addLabel(app.promo, kPromoStyle, promoBox, promoBox.height, onPanel(0.2f, kPromoTop));

    ok_ = engine::MenuItem::create("cp_ok_button.png", "cp_ok_button_hover.png",
                                   [this](engine::MenuItem*) { okButtonClick(); });
    ok_->setPosition(onPanel(0.25f, 0.2f));
    notNow_ = engine::MenuItem::create("cp_notnow_button.png", "cp_notnow_button_hover.png",
                                       [this](engine::MenuItem*) { notNowButtonClick(); });
    notNow_->setPosition({0.75f * panelSize.width, ok_->position().y});
    menu_ = engine::Menu::create({ok_, notNow_});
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
    if (std::exchange(answered_, true)) return;
    const std::string report = promo::clickReportAddress(pick_.app.name);
    Director::instance().bridge().sendMessage("openCrossPromoteApp", engine::ParamMap{{"appURL", pick_.app.url}});
    hitToServer(report);
    removeSceneFromParent();
}

void ShowCrossPromo::notNowButtonClick() {
    if (std::exchange(answered_, true)) return;
    animateScreentoDown();
}

// The lambda holds a bare this, so the request is also given a reference: OK takes the pop-up off
// its parent right away, before the answer arrives.
void ShowCrossPromo::hitToServer(const std::string& url) {
    Director::instance().http().get(
        url, "", [this](const engine::HttpResponse& r) { onHttpRequestCompleted(nullptr, &r); },
        engine::RefPtr<engine::Ref>(this), DetailForCrossPromotion::kMaxFeedBytes);
}

void ShowCrossPromo::onHttpRequestCompleted(engine::Node* /*node*/, const engine::HttpResponse* response) {
    if (!response) return;
    if (!response->tag.empty()) engine::logf("%s completed", response->tag.c_str());
    promo::logOutcome(*response);
}

// Safe when the parent holds the last reference: the engine keeps a node alive while it detaches.
void ShowCrossPromo::removeSceneFromParent() { removeFromParent(true); }

// While the pop-up is up, the back key of the scene's other layers is off.
void ShowCrossPromo::onEnter() {
    engine::Layer::onEnter();
    if (!panel_) return;
    engine::Node* root = this;
    while (root->parent()) root = root->parent();
    collectBackKeys(root, this, heldBackKeys_);
    for (const auto& layer : heldBackKeys_) layer->setBackKeyEnabled(false);
}

void ShowCrossPromo::onExit() {
    for (const auto& layer : heldBackKeys_) layer->setBackKeyEnabled(true);
    heldBackKeys_.clear();
    engine::Layer::onExit();
}

}  // namespace game
