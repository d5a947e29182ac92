#pragma once
// The game's application object: told when the app has launched and when it goes to the
// background and comes back.
namespace engine {

class Application {
public:
    virtual ~Application() = default;
    /// Returns true when the launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
