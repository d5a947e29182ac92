/*
 * Builds screens from a name-to-factory map that is filled on first use, so changing screens takes
 * nothing more than a string.
 */
#include "game/app/ScreenRegistry.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"

namespace game {

const ScreenRegistry::Table& ScreenRegistry::table() {
    // Filled once, by the first caller. A register function must not call create, goTo or names:
    // re-entering this initialisation is undefined behaviour.
    static const Table screens = [] {
        Table t;
        registerMenuScreens(t);
        registerExaminationScreens(t);
        registerStomachScreens(t);
        registerLaserScreens(t);
        registerAirPumpScreens(t);
        return t;
    }();
    return screens;
}

engine::RefPtr<engine::Scene> ScreenRegistry::create(const std::string& className) {
    const auto& t = table();
    auto it = t.find(className);
    if (it == t.end()) {
        engine::logf("no screen named %s", className.c_str());
        return nullptr;
    }
    auto scene = it->second();
    if (scene) scene->setName(className);
    return scene;
}

void ScreenRegistry::goTo(const std::string& className, engine::Transition transition) {
    engine::Director::instance().replaceScene(create(className), transition);
}

std::vector<std::string> ScreenRegistry::names() {
    std::vector<std::string> out;
    // The table is a std::map, so the names come out sorted.
    for (const auto& [name, factory] : table()) out.push_back(name);
    return out;
}

}  // namespace game
