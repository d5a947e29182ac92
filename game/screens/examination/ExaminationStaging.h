#pragma once
// How an examination is staged, chosen once when the screen is made: the patient standing in
// front of the examination wall (the stomach surgery), or lying on the bed inside a floor that
// zooms in while a tool is out (the kidney and lungs surgeries). The examination's steps are
// the same; where the tools go, when they count as placed and how a tool's end is tidied up
// are the staging's.
#include <memory>

#include "engine/core/Geometry.h"
#include "game/screens/examination/ExaminationScreen.h"

namespace game {

class ExaminationScreen::Staging {
public:
    // The stagings below name the tools plainly.
    using Tool = ExaminationScreen::Tool;
    using enum ExaminationScreen::Tool;

    explicit Staging(ExaminationScreen& screen) : s(screen) {}
    virtual ~Staging() = default;
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    /// The standing or the bed staging, as the variant says.
    static std::unique_ptr<Staging> of(ExaminationScreen& screen);

    virtual void buildLayout() = 0;

    /// A tool's button was pressed in its turn (the toolbox already waits): false when no tool
    /// comes out; otherwise the hand is cleared for it (the frame takes the button's place).
    virtual bool take(Tool tool) = 0;
    /// The frame has put the new tool into the hand at the finger: how it sits there (by
    /// default as the frame put it).
    virtual void hold(Tool /*tool*/, engine::Vec2 /*p*/) {}
    /// Z of the thermometer's red circle on the face.
    [[nodiscard]] virtual int redCircleZ() const = 0;
    /// Where the hint of the stethoscope, heart reader or cuff is shown.
    virtual void placeHint(Tool tool) = 0;
    /// The hint of a tool that has reached its place.
    virtual void hintReached() = 0;

    // --- reaching the targets (while dragging) ----------------------------------------------
    /// Whether the stethoscope, heart reader or cuff in the hand has reached its target, the
    /// finger at p (the thermometer's red circle is the same on both).
    [[nodiscard]] virtual bool reached(Tool tool, engine::Vec2 p) const = 0;
    /// Where the stethoscope, thermometer or heart reader settles once there.
    [[nodiscard]] virtual engine::Vec2 place(Tool tool) const = 0;

    /// The touch ended (after the tool was freed, the drag guard lifted and the buttons shown).
    virtual void release() = 0;
    /// A tool's work is over (its tick shown); the staging tidies up, if it has anything to.
    virtual void finished(Tool /*tool*/) {}
    /// The x the stethoscope machine comes in by (machine units).
    [[nodiscard]] virtual float stethoscopeMachineVia() const = 0;
    /// The heart reader machine leaves the screen.
    virtual void heartReaderMachineLeaves() = 0;

protected:
    ExaminationScreen& s;
};

}  // namespace game
