#pragma once
// What the stomach's two toolbox screens (the operation and the closing) do alike: the toolbox
// with its column of tool buttons, taking a tool out of its button with its hint arrow, the
// finished tool's button with its tick, and the fling of a finished tool off to the right.
// Each screen lists its tools as data and keeps its tools' work to itself.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/GameplayScreen.h"
#include "game/screens/frame/ToolColumn.h"

namespace game {

class StomachToolScreen : public GameplayScreen {
public:
    /// One tool of the screen's toolbox; the screen's tool rows are made from these.
    struct Tool {
        ToolButton button;    // image, tag, z and slot in the column
        int heldTag;          // the tag of the tool in the hand
        const char* held;     // its image
        engine::Vec2 hintAt;  // design point of the hint arrow
        /// What decides its contact (it becomes the frame's `toolMarker`): a probe at this
        /// share of the tool, or the syringe's needle; neither: the tool's own box.
        std::optional<engine::Vec2> probe{};
        bool syringe = false;
        /// The particles it sprays from its nozzle (the shower's water).
        const char* spray = nullptr;
    };

protected:
    StomachToolScreen(FrameConfig config, std::vector<Tool> tools);

    [[nodiscard]] std::vector<ToolButton> toolButtons() const override;

    /// The toolbox button and the next button, hidden, in the box menu, as both screens have them.
    void createToolbox();

    /// Whether tool i's button, pressed, gives nothing now (the toolbox waits and the button
    /// hides behind the empty slot all the same).
    [[nodiscard]] virtual bool refuses(std::size_t i) const = 0;
    /// Tool i in the hand has been dragged to p; true while it is at work.
    virtual bool toolMoved(std::size_t i, engine::Vec2 p) = 0;

    /// Tool i's task is done: its button comes back with its tick, gives nothing any more,
    /// and the toolbox reacts again 0.5 s later.
    void finishTool(std::size_t i);
    /// Tool i's work is done (its tick shows when the column opens)...
    [[nodiscard]] bool isDone(std::size_t i) const { return has(doneStage(i)); }
    void setDone(std::size_t i) { reach(doneStage(i)); }
    /// ...and its button gives it no more.
    void disableTool(std::size_t i) { reach(doneStage(i) + kMaxTools); }
    [[nodiscard]] bool allDone() const;

    /// Pulls a finished tool back a little and flings it off to the right (to `reach` times
    /// its x) with touch off, with a swoosh, and the patient smiles; false when the tool is
    /// still moving or there is none.
    bool flingTool(engine::Sprite* tool, float pullBack, float reach);
    void removeHint();
    void removeHeldTool();

    engine::RefPtr<engine::Sprite> hint;

private:
    static constexpr Stage kMaxTools = 4;
    [[nodiscard]] static Stage doneStage(std::size_t i) { return static_cast<Stage>(i) + 1; }
    /// Tool i has come into the hand, replacing the tool held before: it gets its spray, and
    /// its hint arrow, replacing the one before, pulses at the tool's design point.
    void holdTool(std::size_t i);
    std::vector<Tool> tools_;
};

}  // namespace game
