#pragma once
// The static constructors of a screen that is not a gameplay screen (the menus, the promotion
// pop-up): a new, initialised screen, or nothing when its initialisation fails, and a new scene
// holding one. A screen derives from StaticConstructors<itself> beside the engine's layer,
// befriends it so that its constructor and init stay private, and names `create` with a using
// declaration (the layer has a create of its own). The arguments go to the screen's constructor.
#include <utility>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

template <class T>
class StaticConstructors {
public:
    template <class... Args>
    static engine::RefPtr<T> create(Args&&... args) {
        engine::RefPtr<T> screen(new T(std::forward<Args>(args)...));
        return screen->init() ? screen : nullptr;
    }

    template <class... Args>
    static engine::RefPtr<engine::Scene> scene(Args&&... args) {
        auto scene = engine::Scene::create();
        if (auto screen = create(std::forward<Args>(args)...)) scene->addChild(screen);
        return scene;
    }
};

}  // namespace game
