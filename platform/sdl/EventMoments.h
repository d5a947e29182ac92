#pragma once
// When each input event happened, in SDL's milliseconds (SDL_GetTicks), for the loop to hand it
// to the step of that moment. SDL stamps an event when the loop reads it: the phone's input
// thread reads touches as they happen, but an X window's events wait in the display's queue
// while the loop is held up, and a burst read at once would carry one moment. For X events the
// moment comes from the X server's own time, put on SDL's clock with the smallest difference
// seen between the two (the event read soonest after it happened).
#include <SDL_events.h>

#include <optional>

struct SDL_Window;

namespace platform {

class EventMoments {
public:
    /// Reads the X server's times of `window`'s events (from SDL's window-system messages) when
    /// the window is an X window; otherwise SDL's own stamps are the moments.
    void watch(SDL_Window* window);
    /// The moment of an input event waiting first in SDL's queue; a window-system message says
    /// when the next input event happened, and has that moment itself. Other events have none:
    /// SDL's stamp says only when the loop read them, and they go with the step at hand.
    [[nodiscard]] std::optional<Uint32> moment(const SDL_Event& e);
    /// The event was taken from the queue.
    void taken(const SDL_Event& e);

private:
    [[nodiscard]] static bool isInput(const SDL_Event& e);

    bool serverTimes_ = false;
    std::optional<Uint32> offset_;     // SDL's milliseconds minus the server's
    std::optional<Uint32> nextInput_;  // the moment of the next input event
};

}  // namespace platform
