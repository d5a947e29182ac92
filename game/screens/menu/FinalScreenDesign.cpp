/*
 * Lays out a result screen on a layer that is passed in and answers its events through static
 * functions, with no state kept here. build places the background, the character and the button in
 * that order and returns them in Nodes. The later steps get the variant again as an argument, so a
 * caller has to pass the same one throughout.
 */
#include "game/screens/menu/FinalScreenDesign.h"

#include "engine/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/SettingsKeys.h"
#include "game/helpers/helping.h"
#include "game/layout/Utils.h"

namespace game {

namespace {

// Both positions in build go through here, so one flag moves the whole layout to the other unit
// system.
engine::Vec2 layoutPoint(const FinalScreenDesign::Variant& variant, float x, float y) {
    if (variant.designPoints) return {Utils::getDWidth(x), Utils::getDHeight(y)};
    return {Utils::getWidth(x), Utils::getHeight(y)};
}

// Replaces the running scene instead of stacking on it; the selection screen is built anew and
// draws another character and surgery.
void toSelection(float fadeSeconds) {
    engine::Director::instance().replaceScene(ScreenRegistry::create("SelectionScreen"),
                                              engine::Transition::fade(fadeSeconds));
}

}  // namespace

FinalScreenDesign::Nodes FinalScreenDesign::build(engine::Layer& screen, const Variant& variant,
                                                  engine::MenuItem::Handler onNext) {
    auto& director = engine::Director::instance();
    const engine::Size win = director.winSize();
    if (variant.hidesAdvert) {
        director.bridge().sendMessage("hideAdmob");
        director.settings().setBool(keys::isBottom, true);
    }

    Nodes nodes;
    nodes.background = engine::Sprite::create("bg-splash-ozm.png");
    nodes.background->setPosition(0.5f * win.width, 0.5f * win.height);
    Utils::makeFullSize(nodes.background.get());
    screen.addChild(nodes.background, 0);

    // The number stored by the selection screen picks the picture: 2 gives character-2-FS.png.
    const int character = director.settings().getInt(keys::characerSelect);
    nodes.character = engine::Sprite::create(engine::strprintf("character-%d-FS.png", character));
    nodes.character->setPosition(layoutPoint(variant, 384.f, 409.6f));
    Utils::makeMultiResolution(nodes.character.get());
    screen.addChild(nodes.character, 0);

    nodes.nextPatient = engine::MenuItem::create(variant.buttonImage, variant.buttonImage, std::move(onNext));
    nodes.nextPatient->setPosition(layoutPoint(variant, 115.2f, 890.88f));
    Utils::makeMultiResolution(nodes.nextPatient.get());
    auto menu = engine::Menu::create({nodes.nextPatient});
    // With the menu at the origin, the button's own position counts directly in the layer's
    // coordinates; an offset here would shift the button by the same amount.
    menu->setPosition(0.f, 0.f);
    screen.addChild(menu, 0);

    screen.setBackKeyEnabled(true);
    helping::createJellyAnimation(nodes.nextPatient.get());
    return nodes;
}

void FinalScreenDesign::showRating(const Variant& variant) {
    if (variant.showsBoast) engine::Director::instance().bridge().sendMessage("showCharBoast");
}

void FinalScreenDesign::nextPatient() { toSelection(1.0f); }

void FinalScreenDesign::back(const Variant& variant) { toSelection(variant.backFade); }

}  // namespace game
