#pragma once
// The static constructors of the menu screens: a new, initialised screen (or nothing when its
// initialisation fails), and a new scene holding one. Screens befriend this class so their
// constructors and init stay private.
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

class MenuScreenFactory {
public:
    MenuScreenFactory() = delete;

    template <class T>
    static engine::RefPtr<T> create() {
        engine::RefPtr<T> screen(new T);
        return screen->init() ? screen : nullptr;
    }

    template <class T>
    static engine::RefPtr<engine::Scene> scene() {
        auto scene = engine::Scene::create();
        if (auto screen = create<T>()) scene->addChild(screen);
        return scene;
    }
};

}  // namespace game
