#pragma once
// Queues system touch and back-key events and delivers them once a frame to the running scene.
//
// - system touches have their origin at the upper left; they are converted here, once;
// - at most maxMovesPerFrame() moved events per touch per frame, in order, each carrying the
//   distance from where the touch was before it; later moves in the same frame merge into the
//   last and add the distance they cover to it. One by default (a touch is seen where it is each
//   frame); a game whose tools test contact along the finger's way asks for kEveryMove;
// - a menu claims a touch that begins on one of its items when the item and all its ancestors
//   are visible, the item is enabled and both the menu's touch switch and its enabled switch are
//   on; while claimed the item under the finger is selected; it activates if the touch ends over
//   it;
// - other touches go, as sets, to the touch-enabled layers of the running scene; a layer whose
//   touch is switched off during a touch never receives that touch again;
// - a cancelled touch arrives as ended; no input reaches any scene while a transition runs.
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Scene;
class Layer;
class Menu;
class MenuItem;

class TouchDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    /// Every move of a touch on its own, up to a flood. Each runs the handlers of the screen
    /// (contact tests, a sound per move): 64 keep every move of a pointer sampled up to 3840
    /// times a second (a 1000 Hz mouse moves 17 times a frame, a 240 Hz touch screen 4 times),
    /// while a loop held up for seconds, whose first frame gets everything that came meanwhile
    /// (up to SDL's 65535 queued events), still runs a frame of bounded work.
    static constexpr int kEveryMove = 64;

    // Out of line: the touch records hold layers and menus, complete only in the source.
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    /// A system event: location with origin at the upper left of the window.
    void queueSystemTouch(Phase phase, int id, Vec2 systemLocation);
    /// The same with a location already in window coordinates (origin lower left).
    void queueTouch(Phase phase, int id, Vec2 windowLocation);
    void queueBackKey();

    /// Delivers everything queued to `scene`; with `inputBlocked` (a transition runs) the
    /// events are dropped.
    void deliver(Scene* scene, bool inputBlocked);
    /// Forgets all touches (scene replaced, app reset).
    void reset();
    /// How many moved events of one touch a frame delivers (at least one; one until the game
    /// asks for more, and again after the director's reset).
    void setMaxMovesPerFrame(int moves) { maxMovesPerFrame_ = moves < 1 ? 1 : moves; }
    [[nodiscard]] int maxMovesPerFrame() const { return maxMovesPerFrame_; }

    /// Touches currently down (for tests).
    [[nodiscard]] int activeTouchCount() const { return static_cast<int>(active_.size()); }

private:
    struct Event {
        Phase phase;
        int id;
        Vec2 location;
        bool backKey = false;
        // A move that stands for several merged: where the first was, and the path from
        // there on.
        Vec2 firstLocation;
        float pathFromFirst = 0.f;
    };
    struct Recipient {
        RefPtr<Layer> layer;
        unsigned generation;
    };
    struct ActiveTouch {
        Touch touch;
        RefPtr<Menu> claimingMenu;
        RefPtr<MenuItem> claimedItem;
        std::vector<Recipient> layers;
    };
    void began(Scene* scene, const Event& e);
    void moved(const Event& e);
    void ended(const Event& e);
    void backKey(Scene* scene);
    /// The newest move queued for touch `id` when the touch already has maxMovesPerFrame() moves
    /// queued since its last other event; nullptr while it has room.
    Event* fullMoves(int id);
    static void send(Touch touch, std::vector<Recipient> recipients, void (Layer::*handler)(const TouchSet&));

    std::deque<Event> queue_;
    int maxMovesPerFrame_ = 1;
    std::map<int, ActiveTouch> active_;
    unsigned touchesBegun_ = 0;
};

}  // namespace engine
