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
    if (engine::Director::instance().isInTransition()) return;  // the title is on its way out
    unschedule(&TitlePromotion::showWhenPicked);
    shell->titlePromo.shown = true;
    auto popup = ShowCrossPromo::create();
    // The pop-up takes the title's touches and back key while it is up.
    if (popup && popup->hasSomethingToShow() && title_->parent()) title_->parent()->addChild(popup, kPopupZ);
}

}  // namespace game
