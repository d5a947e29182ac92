#pragma once
// The examination that opens every surgery: four tools taken from the toolbox strictly in turn
// (stethoscope, thermometer, heart reader, blood-pressure cuff), carried to the patient, working
// by themselves and flying off with fireworks; then the next button rises. The three
// examination screens are rows of the screen registry: a FrameConfig and an ExaminationVariant
// each (the patient standing in front of the wall, or lying on the bed in the zooming floor).
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/GameplayScreen.h"

namespace game {

/// How one examination screen stages the common examination: its images, its tool-button tags
/// and whether the patient lies on a bed inside a floor that zooms on the patient.
struct ExaminationVariant {
    /// Added to the tool, machine, button and hint images before ".png".
    std::string suffix;
    std::string emptySlotImage;
    /// Tool-button tags in step order: stethoscope, thermometer, heart reader, cuff.
    std::array<int, 4> buttonTags{1, 2, 3, 4};
    /// The patient lies on a bed in a floor picture that zooms in while a tool is out; hints
    /// and drop targets ride on the patient; machines are placed by reference points.
    bool onBed = false;
    /// A finished tool swings left, then flies to this multiple of its x.
    double exitFactor = 2.4;
    /// Seconds per turn of the thermometer's red circle.
    float redCircleTurn = 10.5f;
    /// Old hints are taken off the patient rather than hidden.
    bool removesOldHints = false;
    /// The stethoscope machine does not come in again once the stethoscope is done.
    bool stethoscopeMachineOnce = false;
    /// Growth of the taken heart reader probe, and of the pump when the cuff is on the arm.
    float probeGrowth = 1.f;
    float pumpGrowth = 1.f;
    /// Where the heart reader's hint sits on the patient (fraction of the character's width).
    float probeHintX = 0.06f;

    // The patient ("%d" takes the character number).
    std::string patientImage = "character_%d_full.png";
    std::string sadImage = "character_%d_full-sad.png";
    std::string closedEyesImage = "eyeclose-%d.png";
    std::string faceOverlayImage = "character_1_full-laugh.png";
    int faceOverlayZ = 0;
    /// Bed screens: the template that places and sizes the face overlay; empty when the
    /// overlay is its own template.
    std::string faceReferenceImage;
    /// Bed screens: the pump, as fractions of the character's bounding box.
    engine::Vec2 pumpAt{0.95f, 0.71f};
};

class ExaminationScreen : public GameplayScreen {
public:
    /// The examination of one surgery (a row of the screen registry).
    static engine::RefPtr<engine::Scene> createScene(FrameConfig config, ExaminationVariant variant) {
        return sceneOf<ExaminationScreen>(std::move(config), std::move(variant));
    }

    /// The tools in the order the examination asks for them.
    enum Tool { Stethoscope = 0, Thermometer = 1, HeartReader = 2, Cuff = 3 };
    /// One tool of the examination: its button, the tool in the hand and its tag there (unlike
    /// the button's tag), and the hint of where it goes (the thermometer's is the red circle on
    /// the face). Images take the variant's suffix.
    struct ToolImages {
        const char* button;
        const char* held;
        int heldTag;
        const char* hint;
    };
    /// The tools, in Tool order; a button's slot in the column is its tool's place here.
    static constexpr std::array<ToolImages, 4> kTools{{
        {.button = "button_01", .held = "stethoscope", .heldTag = 2, .hint = "stethoscope_hint"},
        {.button = "button_02", .held = "therma", .heldTag = 1, .hint = "red_circle"},
        {.button = "button_03", .held = "ECG_pipe", .heldTag = 12, .hint = "ECG_pipe_hint"},
        {.button = "button_04", .held = "bpcheck_pipe1", .heldTag = 3, .hint = "bpcheck_pipe1_hint"},
    }};

    /// A finished tool (or the display) swings left and flies off to the right.
    void EventComp(engine::Node* node);
    void RemoveImageTomove();
    // Thermometer and cuff.
    void ThermometerSprites();
    void thermometerFinish();
    void RotateBpNib();
    void RemoveBpItem();
    // Stethoscope and heart reader.
    void MoveStethescopeMachine();
    void MoveBackStethescopeMachine();
    void MoveRadioMachine();
    void MoveBackRadioMachine();
    void ChangeLines();
    void ChangeLines2();
    // The zoom of the floor on the patient (bed screens).
    void ScaleCharacter();
    void ScaleCharacterBack();
    void SetCharScaleBack();

    ~ExaminationScreen() override;

    /// How the examination is staged (ExaminationStaging.h).
    class Staging;

private:
    friend class GameplayScreen;
    friend class StandingStaging;
    friend class BedStaging;
    ExaminationScreen(FrameConfig config, ExaminationVariant variant);

    void CreateScreen() override;
    /// The stage at which a tool's work is done.
    [[nodiscard]] static Stage doneStage(Tool tool) { return tool + 1; }
    void clearToolBusy() override { dragGuard = false; }

    /// "base" + the variant's suffix + ".png".
    [[nodiscard]] std::string image(const std::string& base) const;
    /// The row above the patient the machines come and go along (design units on the standing
    /// patient, reference units on the bed): parked off the screen, the point they come in by,
    /// where they work, and the two points they leave by.
    struct MachineRow {
        static constexpr float y = 204.8f;
        static constexpr float parkedX = 1320.96f;
        static constexpr float comeByX = 537.6f;
        static constexpr float workX = 552.96f;
        static constexpr float swingBackX = 522.24f;
        static constexpr float goneX = 921.6f;
    };
    /// A point of the machine row in the window.
    [[nodiscard]] engine::Vec2 rowPoint(float x) const;
    /// The heart reader's probe hangs this far left of the finger (window units).
    [[nodiscard]] static float probeHang();
    static engine::ActionPtr twoMoves(engine::Vec2 first, engine::Vec2 second);
    /// The contact marker that rides on the bed's stethoscope and on its hint.
    [[nodiscard]] ContactMarker contactMarker() const;
    /// Both machines at their parked point, the heart in the stethoscope machine and the two
    /// traces in the heart reader machine.
    void createMachines(int stethoscopeMachineZ);
    /// The pump item with its nib in a menu of its own, added to `parent` at z; hidden.
    void createPump(engine::Node* parent, int z);
    /// The stomach layout: the patient stands in front of the examination wall.
    void buildStandingLayout();
    /// The kidney and lungs layout: the patient on a bed inside the floor that zooms.
    void buildBedLayout();

    const ExaminationVariant variant;
    const std::unique_ptr<Staging> staging;

    // Layout.
    engine::RefPtr<engine::Sprite> character, thermometerDisplay, probeTarget, cuffTarget;
    engine::RefPtr<engine::Sprite> stethoscopeMachine, heartReaderMachine, wave1, wave2, pumpNib;
    engine::RefPtr<engine::MenuItem> pump;
    engine::RefPtr<engine::Sprite> floor, bed;  // bed screens
    float restScaleX = 1.f, restScaleY = 1.f;   // the floor unzoomed

    /// The tool has come out of its button: into the hand, with its hint.
    void took(Tool tool, engine::Vec2 p);
    /// The held tool has been dragged to p (sets the drag guard); true when it reaches its place.
    bool moved(Tool tool, engine::Vec2 p);
    void released() override;
    /// The common end of every tool: its stage reached, button and tick back (box menu after
    /// 0.5 s, tick pops), the turn passed on and the staging's tidy-up.
    void finishTool(Tool tool);
    /// Hint of an earlier tool: taken off or hidden, as the variant says.
    void putAwayHint();

    int thermometerFrame = 0;
    int thermometerRounds = 0;
    int pumpPresses = 0;
    engine::Vec2 redCirclePoint;
    std::array<bool, 4> turn{true, false, false, false};
    std::array<bool, 4> free{true, false, false, false};
    bool dragGuard = false;
    bool zoomed = false;
    engine::RefPtr<engine::Sprite> hint;
    engine::RefPtr<engine::Sprite> hintMarker;  // the stethoscope's contact on the bed (toolMarker on the tool)
};

}  // namespace game
