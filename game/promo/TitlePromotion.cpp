/*
 * Shows the promotion pop-up over the title screen, at most once per shell state. A node attached
 * to the title starts the feed download if none was started, then checks at intervals whether a
 * picture has been picked. The progress flags live in the AppShell, so they outlast a single title
 * screen. While the pop-up is open the title's input is off, and closing it restores that input.
 */
#include "game/promo/TitlePromotion.h"

#include "engine/director/Director.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/AppShell.h"
#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/ShowCrossPromo.h"

namespace game {

namespace {

constexpr double kCheckEvery = 0.25;
constexpr int kPopupZ = 1000;

void collectMenus(engine::Node* node, std::vector<engine::RefPtr<engine::Menu>>& out) {
    // Menus already off are left out, so wakeTitle can switch on everything in the list without
    // enabling one that was off before.
    if (auto* menu = dynamic_cast<engine::Menu*>(node); menu && menu->isTouchEnabled()) out.emplace_back(menu);
    for (const auto& child : node->children()) collectMenus(child.get(), out);
}

}  // namespace

void TitlePromotion::attachTo(engine::Layer* title) {
    auto* shell = AppShell::current();
    if (!shell || !shell->launchOptions().promoOverTitle || shell->titlePromo.shown) return;
    engine::RefPtr<TitlePromotion> promotion(new TitlePromotion(title));
    title->addChild(promotion);
    if (!shell->titlePromo.fetched) promotion->fetch();
    // Scheduled even when an earlier title started the fetch, since its result may still be on the
    // way.
    promotion->schedule(&TitlePromotion::showWhenPicked, kCheckEvery);
}

void TitlePromotion::fetch() {
    AppShell::current()->titlePromo.fetched = true;
    // As the host layer would: a download is wanted, then the feed client asks for it.
    engine::Director::instance().settings().setBool(promo::keys::shouldDownloadXML, true);
    auto client = DetailForCrossPromotion::create();
    // Captures nothing of this node and looks the shell up on arrival, because the title may be
    // gone by then.
    client->setOnPictureStored([] {
        if (auto* shell = AppShell::current()) shell->titlePromo.picked = true;
    });
    client->callForInformation(title_);
}

void TitlePromotion::showWhenPicked() {
    auto* shell = AppShell::current();
    if (!shell || !shell->titlePromo.picked || shell->titlePromo.shown) return;
    // Returns with the check still scheduled, so it is tried again at the next interval.
    if (engine::Director::instance().isInTransition()) return;  // the title is on its way out
    unschedule(&TitlePromotion::showWhenPicked);
    // Set before show(), so a pop-up that turns out to have nothing to show is not tried again.
    shell->titlePromo.shown = true;
    show();
}

void TitlePromotion::show() {
    auto popup = ShowCrossPromo::create();
    if (!popup || !popup->hasSomethingToShow() || !title_->parent()) return;
    restTitle();
    engine::RefPtr<TitlePromotion> self(this);
    // The callback's reference keeps this node alive until the pop-up closes.
    popup->setOnClosed([self] { self->wakeTitle(); });
    popup->setBackKeyActsAsNotNow(true);
    // Added beside the title, not under it, so the pop-up is not a child of the layer whose touch
    // was just switched off.
    title_->parent()->addChild(popup, kPopupZ);
}

void TitlePromotion::restTitle() {
    restingMenus_.clear();
    collectMenus(title_, restingMenus_);
    for (const auto& menu : restingMenus_) menu->setTouchEnabled(false);
    // The earlier states are kept before switching off, so wakeTitle restores them instead of
    // assuming both were on.
    titleBackKey_ = title_->isBackKeyEnabled();
    titleTouch_ = title_->isTouchEnabled();
    title_->setBackKeyEnabled(false);
    title_->setTouchEnabled(false);
}

void TitlePromotion::wakeTitle() {
    if (!parent()) return;  // the title has gone with its scene
    for (const auto& menu : restingMenus_) menu->setTouchEnabled(true);
    restingMenus_.clear();
    title_->setBackKeyEnabled(titleBackKey_);
    title_->setTouchEnabled(titleTouch_);
}

}  // namespace game
