#pragma once
// One tool of a gameplay screen, as a row the screen fills in and the frame reads: its button,
// the tool in the hand, the stages that make it available and complete it, and what taking and
// moving it do. The frame does the hit test, takes the tool from the column (the toolbox waits,
// the button wobbles, the empty slot takes its place), keeps it in the hand, drags it with the
// finger and hands it every move, and puts the column back when the finger is lifted; the
// screen's hooks do only what is the tool's own.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "game/screens/frame/Stages.h"
#include "game/screens/frame/ToolColumn.h"

namespace game {

/// The marker whose box decides a tool's contact where the tool's own box does not (the laser's
/// tip, the water jet's end): a child of the tool in the hand, never seen.
struct ContactMarker {
    std::string image;
    /// Its place as a share of the tool's content, raised by `lift` of its own height.
    engine::Vec2 at;
    float lift = 0.f;
    /// What its scale is before it is multiplied by `scale`: its own, the window's scaling of
    /// it, or the device scale (the probes of the syringe and of the stomach's tools).
    enum class Scaling { Own, Window, Device };
    float scale = 1.f;
    Scaling scaling = Scaling::Own;
    /// Shown at opacity 0 instead of hidden (the laser's tip).
    bool seeThrough = false;
    /// Added before the row's `take` adds the tool's own parts (else after them).
    bool beforeTake = false;
};

struct ToolRow {
    /// Its button: image, tag, z and slot (`done` is the frame's: its `completes` stage).
    ToolButton button;
    /// The tool in the hand and its tag there; an empty image: `take` makes the tool itself.
    std::string held;
    int heldTag = 0;
    /// Its z on the layer while in the hand (the air pump's needles go below the box menu).
    int heldZ = HeldTool::z;
    /// Taking it takes the tool held before off the layer (else that one stays there, hidden).
    bool removesLastTool = false;
    /// Where the tool hangs from the finger as it is taken, and while it is dragged, in shares
    /// of its own box; none: at the finger.
    std::optional<engine::Vec2> hang, dragHang;
    /// Its contact marker, added to the tool as the frame takes it; none: the tool's own box.
    std::optional<ContactMarker> marker;
    /// The tool is a syringe: the frame fills it (Syringe::fill) with the parts of this image
    /// suffix before `take` runs, and its needle decides its contact.
    std::optional<std::string> syringe;
    /// Its button gives the tool from this stage on, until `until`...
    Stage from = 0;
    Stage until = kNever;
    /// ...and only once the patient is ready for it.
    Stage needs = 0;
    /// Beyond its stages, the row gives its tool only while this holds (none: always).
    std::function<bool()> ready;
    /// Taken, it is out of play until it is put down (the tweezers carry one germ at a time).
    bool pausedWhileHeld = false;
    /// The stage at which its work is done: its button shows its tick from then on.
    Stage completes = kNever;
    /// Whether the button wobbles as the tool is taken, and whether the toolbox waits.
    bool jelly = true;
    bool toolboxWaits = true;
    /// Runs looping from the press on its button (when the sound is on); empty for none.
    std::string heldLoop;
    /// True when a press is refused now: the button still wobbles and the toolbox waits for
    /// the touch to end, but the tool stays in its button.
    std::function<bool()> refuses;
    /// A refused press still takes the button out of the column: the empty slot shows in its
    /// place until the touch ends.
    bool leavesWhenRefused = false;
    /// After the frame has put the tool into the hand at the touch point.
    std::function<void(engine::Vec2)> take;
    /// Every move while it is in the hand, after the frame has dragged it to the finger; true
    /// while the tool is at work on the patient: the toolbox waits.
    std::function<bool(engine::Vec2)> move;
    /// Lifting the finger leaves the tool in view while this holds (a germ on the tweezers).
    std::function<bool()> staysInView;
};

}  // namespace game
