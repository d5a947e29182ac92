/*
 * Decides where tools and hints go, when a dragged tool counts as placed and what follows a
 * release or a finished step, once for a standing patient and once for one on a bed. Both classes
 * keep no state of their own: they work on the screen's hint, held tool, targets and machines
 * through the reference s. A tool passes through take, hold and placeHint, then reached is tested
 * during the drag, and hintReached and place serve its arrival. On the bed, take zooms the floor
 * in, and both release and finished zoom it back out.
 */
#include "game/screens/examination/ExaminationStaging.h"

#include "game/helpers/helping.h"
#include "game/layout/Utils.h"
#include "game/screens/frame/Places.h"

namespace game {

using engine::Vec2;

namespace {

// How close the finger must bring a probe to its target (reference units).
constexpr float kStethoscopeReach = 40.f;
constexpr float kHeartReaderReachStanding = 20.f;
constexpr float kHeartReaderReachOnBed = 40.f;

}  // namespace

// --- the patient standing in front of the examination wall ----------------------------------

class StandingStaging final : public ExaminationScreen::Staging {
public:
    using Staging::Staging;

    void buildLayout() override { s.buildStandingLayout(); }

    bool take(Tool tool) override {
        // A tool is refused once its own stage, tool + 1, is reached: the heart reader (2) checks
        // for stage 3.
        if (s.dragGuard || s.has(ExaminationScreen::doneStage(tool))) return false;
        // The standing release() removes neither hint nor tool, so whatever an earlier attempt
        // left is cleared here before the new ones come.
        if (s.hint) s.hint->removeFromParent();
        if (s.heldTool) s.heldTool->removeFromParent();
        return true;
    }
    [[nodiscard]] int redCircleZ() const override { return 0; }
    // The hints sit on the screen (window fractions), where the probes settle.
    static constexpr std::array<Vec2, 4> kHintAt{Vec2{0.4f, 0.5f}, Vec2{}, Vec2{0.17f, 0.5f}, Vec2{0.66f, 0.54f}};
    void placeHint(Tool tool) override {
        Utils::makeMultiResolution(s.hint.get());
        s.addChild(s.hint);
        s.hint->setPosition(s.w(kHintAt[tool].x), s.h(kHintAt[tool].y));
    }
    void hintReached() override { s.hint->removeFromParent(); }

    // Not meant for the thermometer, which would fall through to the heart reader's radius and
    // target.
    [[nodiscard]] bool reached(Tool tool, Vec2 p) const override {
        if (tool == Cuff) return helping::ifColllide(s.cuffTarget.get(), s.heldTool.get());
        // The probes count by the finger.
        const float reach = tool == Stethoscope ? kStethoscopeReach : kHeartReaderReachStanding;
        return helping::distanceBetweenTwoPoints(p, s.probeTarget->position()) <= Utils::getWidth(reach);
    }
    [[nodiscard]] Vec2 place(Tool tool) const override {
        // Read from the same table as the hint, so the point is still known after hintReached()
        // has removed the hint.
        if (tool != Thermometer) return {s.w(kHintAt[tool].x), s.h(kHintAt[tool].y)};
        const Vec2 face = s.faceOverlay->position();
        return s.character->convertToWorldSpace(
            {GameplayScreen::scaled(face.x, 0.85), GameplayScreen::scaled(face.y, 0.97)});
    }

    void release() override { s.scheduleOnce(&GameplayScreen::boxTouchTrue, 0.1); }
    [[nodiscard]] float stethoscopeMachineVia() const override { return 691.2f; }  // from further right
    void heartReaderMachineLeaves() override {
        s.heartReaderMachine->runAction(ExaminationScreen::twoMoves({s.w(0.68f), s.h(0.2f)}, {s.w(1.5f), s.h(0.2f)}));
    }
};

// --- the patient on the bed, the floor zooming while a tool is out -------------------------

class BedStaging final : public ExaminationScreen::Staging {
public:
    using Staging::Staging;
    using Row = ExaminationScreen::MachineRow;

    void buildLayout() override { s.buildBedLayout(); }

    bool take(Tool tool) override {
        // Dropped ahead of the checks, so the reference is gone even when the take is refused;
        // reached() tests it for null before use.
        if (tool == Stethoscope) s.hint = nullptr;
        if (s.floor->numberOfRunningActions() > 0) return false;  // no tool is taken while the floor zooms
        if (s.dragGuard || s.has(ExaminationScreen::doneStage(tool))) return false;
        s.putAwayHint();
        // A released stethoscope stays on the screen, hidden.
        if (s.heldTool && tool == Stethoscope) s.heldTool->setVisible(false);
        if (s.heldTool && tool != Stethoscope) s.heldTool->removeFromParent();
        // Zooms only after every refusal has been passed, since a take that returns false must
        // leave the floor as it is.
        s.ScaleCharacter();
        return true;
    }
    void hold(Tool tool, Vec2 p) override {
        auto& heldTool = s.heldTool;
        // The cuff goes on at the patient's level; the others stay above everything.
        if (tool == Cuff) heldTool->setLocalZOrder(s.closedEyesOverlay->localZOrder());
        if (tool == HeartReader) heldTool->setPosition(p.x - ExaminationScreen::probeHang(), p.y);
        if (tool != Thermometer) {
            const double growth = tool == Stethoscope ? 1.3 : tool == Cuff ? 1.2 : s.variant.probeGrowth;
            // Growth multiplies the tool's present scale: a stethoscope at 0.5 grows to 0.65. With
            // probeGrowth left at 1 the heart reader keeps its size.
            heldTool->runAction(engine::scaleTo(0.5, GameplayScreen::scaled(heldTool->scale(), growth)));
        }
    }
    [[nodiscard]] int redCircleZ() const override { return 10; }
    void placeHint(Tool tool) override {
        // The hints ride on the patient.
        auto& hint = s.hint;
        if (tool == Cuff) {
            const auto body = s.character->contentSize();
            // Measured from the patient's size but set in the bed's coordinates: a hint 100 wide
            // and a 400 by 800 patient give (448, 512).
            hint->setPosition(hint->boundingBox().size.width + 0.87f * body.width, 0.64f * body.height);
            s.bed->addChild(hint);
            return;
        }
        hint->setPosition(tool == Stethoscope ? pointOf(s.character.get(), {0.4f, 0.55f})
                                              : pointOf(s.character.get(), {s.variant.probeHintX, 0.56f}));
        s.character->addChild(hint);
        if (tool == Stethoscope) s.hintMarker = GameplayScreen::addMarker(hint.get(), s.contactMarker());
    }
    // The hint stays a child of the patient because place() still reads the settling point from
    // it.
    void hintReached() override { s.hint->setVisible(false); }

    [[nodiscard]] bool reached(Tool tool, Vec2 p) const override {
        if (tool == Stethoscope) {
            return s.hint && s.toolMarker && s.hintMarker &&
                   helping::childToChildCollision(s.heldTool.get(), s.toolMarker.get(), s.hint.get(),
                                                  s.hintMarker.get());
        }
        if (tool == Cuff) return helping::childCollision(s.character.get(), s.cuffTarget.get(), s.heldTool.get());
        // The target's own position is in the patient's coordinates, so it must be converted
        // before being compared with the finger, and afresh each time as the zoom shifts it.
        const Vec2 target = helping::getPositionInParent(s.character.get(), s.probeTarget.get());
        return helping::distanceBetweenTwoPoints(p, target) <= Utils::getWidth(kHeartReaderReachOnBed);
    }
    // The probes settle on their hints.
    [[nodiscard]] Vec2 place(Tool tool) const override {
        if (tool != Thermometer) return helping::getPositionInParent(s.character.get(), s.hint.get());
        const auto circle = s.hint->contentSize();
        // The negative y lies below the face overlay's origin: a circle 100 by 100 gives (20, -20)
        // there before conversion.
        return s.faceOverlay->convertToWorldSpace({0.2f * circle.width, -0.2f * circle.height});
    }

    void release() override {
        s.column.hideEmptySlot();
        s.putAwayHint();
        s.ScaleCharacterBack();
    }
    void finished(Tool tool) override {
        // Every finishing step brings the column back and zooms out.
        if (tool == Thermometer) s.putAwayHint();
        s.column.putBack();
        s.ScaleCharacterBack();
        if (tool == Thermometer || tool == Cuff) s.SmileGestures();
    }
    [[nodiscard]] float stethoscopeMachineVia() const override { return Row::comeByX; }
    void heartReaderMachineLeaves() override {
        s.heartReaderMachine->runAction(
            ExaminationScreen::twoMoves(s.rowPoint(Row::swingBackX), s.rowPoint(Row::goneX)));
    }
};

std::unique_ptr<ExaminationScreen::Staging> ExaminationScreen::Staging::of(ExaminationScreen& screen) {
    // Reads the variant, which must therefore be initialised before the staging; the order of the
    // two members in ExaminationScreen ensures it.
    if (screen.variant.onBed) return std::make_unique<BedStaging>(screen);
    return std::make_unique<StandingStaging>(screen);
}

}  // namespace game
