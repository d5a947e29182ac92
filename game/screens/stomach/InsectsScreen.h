#pragma once
// The germ-removal screen of the stomach surgery: the stomach springs open, nine germs crawl
// around it, a tap on the stomach calls the tray in, the germs are dragged onto the tray and
// popped there one by one; after the ninth the tray leaves and the next button rises.
#include <cstddef>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/GameplayScreen.h"
#include "game/screens/stomach/GermSwarm.h"

namespace game {

class InsectsScreen : public GameplayScreen {
public:
    static engine::RefPtr<engine::Scene> createScene() { return sceneOf<InsectsScreen>(); }
    static constexpr int germCount = 9;

    void OpenStomach();
    void ItemsVisible();
    void ChangeInsectsImages();
    void TrayMove();
    void MoveBackTray();
    void MoveBackItems(engine::Sprite* germ, engine::Vec2 target);
    void CheckAllInsects();
    void RemovePop();

private:
    friend class GameplayScreen;
    InsectsScreen();
    void CreateScreen() override;
    /// The tray slides to `to` (a design point) by way of its overshoot.
    void slideTray(engine::Vec2 to);
    /// A tap pops a germ on the tray, brings the tray in or picks a germ up into the hand...
    void pressed(engine::Vec2 p) override;
    /// ...which is dragged to the tray; let go before, it goes back where it was.
    bool movedOwn(engine::Vec2 p) override;
    void released() override;

    engine::RefPtr<engine::Sprite> stomach, tray;
    GermSwarm germs;
    bool trayIn = false;
    engine::Vec2 dragOrigin;  // where the germ in the hand was picked up
};

}  // namespace game
