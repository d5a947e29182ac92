#pragma once
// Every screen registers under its class name. Screens move on by name, so a screen folder
// never needs another folder's headers; the runner's --start uses the same table.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"

namespace game {

class ScreenRegistry {
public:
    using Factory = std::function<engine::RefPtr<engine::Scene>()>;
    using Table = std::map<std::string, Factory>;

    /// A new scene of the named screen, named after it; nullptr (and a log line) when the name
    /// is unknown.
    static engine::RefPtr<engine::Scene> create(const std::string& className);
    /// Moves on: the running scene gives way to a new scene of the named screen.
    static void goTo(const std::string& className, engine::Transition transition);
    [[nodiscard]] static std::vector<std::string> names();

private:
    static const Table& table();
};

// Each screen folder fills the table with its own screens.
void registerMenuScreens(ScreenRegistry::Table& table);
void registerExaminationScreens(ScreenRegistry::Table& table);
void registerStomachScreens(ScreenRegistry::Table& table);
void registerLaserScreens(ScreenRegistry::Table& table);
void registerAirPumpScreens(ScreenRegistry::Table& table);

}  // namespace game
