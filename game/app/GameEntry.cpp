#include "game/app/GameEntry.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "game/app/AppShell.h"

namespace game {

void onSurfaceCreated(int width, int height, const LaunchOptions& options) {
    if (width <= 0 || height <= 0) {
        engine::warnf("a surface of %d x %d pixels cannot show the game; ignored", width, height);
        return;
    }
    auto& director = engine::Director::instance();
    // A recreated surface (the app's view came back) keeps the running game as it is.
    if (director.hasView()) return;
    director.setViewSize({static_cast<float>(width), static_cast<float>(height)});
    director.setApplication(std::make_unique<AppShell>(options));
    director.application()->applicationDidFinishLaunching();
}

}  // namespace game
