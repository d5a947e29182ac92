#pragma once
// The frame every gameplay screen stands on: construction, the back key, the next button, the
// fireworks, the toolbox wobble and column, the tool in the hand, the touch switches, the blink
// and face reactions and the idle heartbeat and breathing. A screen derives from it, says what
// is its own in a FrameConfig, lists its tools as rows (ToolRow.h) and builds its layout in
// CreateScreen(); it never copies these operations. InsectBlood is a small example:
//
//   class InsectBlood : public GameplayScreen {
//       friend class GameplayScreen;  // lets sceneOf<> reach the constructor
//       InsectBlood() : GameplayScreen(frameConfig()) { tools = {{.button = {"camra.png", 111, 2, 1}, ...}}; }
//       void CreateScreen() override;
//       void pressed(engine::Vec2 p) override { if (has(KidneyStage::Closing)) placePins(p); }
//   };
//
// The frame takes a tool whose stage has come, drags it (hanging as its row says), hands its
// row every move and puts the column back when the finger is lifted; the screen adds its own
// targets and tidy-up through the hooks below. A tool at work returns true from its move (the
// toolbox waits), calls complete(stage, pop) when its work is done (the stage, the tick of each
// row it completes, and the toolbox again 0.5 s later), FireWorks(p) and column.putBack().
//
// Register the scene under the class name in the folder's <Folder>Screens.cpp. Timers are keyed
// by member function: schedule the frame's operations as &GameplayScreen::Name.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/screens/frame/FrameConfig.h"
#include "game/screens/frame/Stages.h"
#include "game/screens/frame/ToolColumn.h"
#include "game/screens/frame/ToolRow.h"

namespace game {

class GameplayScreen : public engine::Layer {
public:
    /// The static scene constructor: a new scene holding a new screen, or an empty scene when
    /// the screen's initialisation fails. The arguments go to the screen's constructor (a
    /// variant row of the screen registry).
    template <class T, class... Args>
    static engine::RefPtr<engine::Scene> sceneOf(Args&&... args) {
        auto scene = engine::Scene::create();
        engine::RefPtr<T> screen(new T(std::forward<Args>(args)...));
        if (screen->init()) scene->addChild(screen);
        return scene;
    }

    /// A sprite fitted to the window (makeMultiResolution), placed and added to `parent`.
    static engine::RefPtr<engine::Sprite> place(engine::Node* parent, const std::string& image, engine::Vec2 at,
                                                int z = 0);
    /// The background (or floor) stretched over the window, behind everything on `layer`.
    static engine::RefPtr<engine::Sprite> addBackground(engine::Node* layer, const std::string& image);
    /// A contact marker added to `tool` as the row declares it.
    static engine::RefPtr<engine::Sprite> addMarker(engine::Node* tool, const ContactMarker& marker);
    /// value × factor, the factor applied in double precision and rounded once.
    [[nodiscard]] static float scaled(float value, double factor) { return static_cast<float>(value * factor); }

    // --- the frame's operations (timer callbacks and handlers) -----------------------------
    /// Next button: jelly, the message of the screen, then a 0.8 s fade to the next screen.
    void btnNextClick();
    /// Shows the next button and moves it to (0.5 W, 0.2 H) in 0.3 s.
    void NextBtnAnimation();
    /// Particles at a point; then, where the screen says so, clearToolBusy() and the chime.
    void FireWorks(engine::Vec2 point);
    /// The toolbox wobble before its first opening (every 1.3 s) and after each closing (1.0 s).
    void boxAnimation1();
    void boxAnimation();
    /// Switches the box menu's touch input on.
    void boxTouchTrue();
    /// Switches the screen layer's touch input on; screens may do more after it.
    virtual void enableMainTouch();
    /// One blink: closes the eyes and opens them 0.2 s later.
    void CloseEyeAnimation();
    void EyeOpenAnimation();
    /// Face reactions; only one NormalGestures timer runs at a time.
    void SadGestures();
    void SmileGestures();
    virtual void NormalGestures();
    /// Squeezes a face sprite to 0.8 of its scale and back to faceScale, 0.2 s each.
    void FaceAnimation(engine::Node* sprite);
    /// Idle heartbeat (HeartBeat of the config) and breathing.
    void HeartAnimation();
    void LungsAnimation();
    /// Advertisement steps: the host is asked nothing from the gameplay screens.
    void callAd() {}
    void interstitialLoad() {}
    /// The toolbox button's handler: opens the column of the screen's tool buttons (with the
    /// ticks of the finished ones) or sends it back into the box, as the ToolboxConfig says.
    void BtnBriefcaseClick();

    void onBackKey() override;

    /// The frame's touches: a press tries the tool rows' buttons, a move drags the tool in the
    /// hand and hands its row the move, a lift gives the toolbox back, puts the column back
    /// and hides the row's tool in the hand. The screen adds its own through the hooks below.
    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

protected:
    explicit GameplayScreen(FrameConfig config);

    /// Runs the frame's initialisation, calling CreateScreen().
    bool init();
    /// The screen's layout (its CreateScreen and the like); window size and character number
    /// are known by then.
    virtual void CreateScreen() = 0;
    /// FireWorks clears the screen's tool-busy flag through this (drag guard, tray busy).
    virtual void clearToolBusy() {}
    /// The screen's tool buttons as the column opens now, with the done ones marked; by default
    /// the buttons of its tool rows, top down, done once their `completes` stage is reached.
    [[nodiscard]] virtual std::vector<ToolButton> toolButtons() const;

    // --- the screen's own touches, around the frame's --------------------------------------
    /// A press, before the tool buttons are tried; false: the press tries nothing else.
    virtual bool pressFirst(engine::Vec2 /*p*/) { return true; }
    /// A press that no tool button refused: the screen's own targets.
    virtual void pressed(engine::Vec2 /*p*/) {}
    /// Every move of the finger with a tool in the hand, first; false: the move does nothing.
    virtual bool moving(const engine::Touch& /*touch*/) { return true; }
    /// Whether the held tool's row is dragged and hears this move.
    [[nodiscard]] virtual bool drags(const ToolRow& /*row*/) const { return true; }
    /// A thing the screen put into the hand itself (no row's: a pipe, the spoon) was moved to
    /// p; true while it is at work: the toolbox waits.
    virtual bool movedOwn(engine::Vec2 /*p*/) { return false; }
    /// The finger is lifted, first; false: the frame tidies nothing up.
    virtual bool lifting() { return true; }
    /// After the frame's tidy-up: the screen's own.
    virtual void released() {}

    // --- layout helpers --------------------------------------------------------------------
    /// Window fractions.
    [[nodiscard]] float w(float fraction) const { return fraction * winSize.width; }
    [[nodiscard]] float h(float fraction) const { return fraction * winSize.height; }
    /// A per-character image name: "%d" takes the character number.
    [[nodiscard]] const std::string& characterImage(const std::string& pattern) const;
    /// The box menu (z 26, tag 99) with the toolbox button (item z 3, tag 99, at `toolboxAt`)
    /// and the next button (at (0.5 W, -0.2 H)), both scaled with makeMultiResolution; sets
    /// boxMenu, toolboxButton and nextButton.
    void createBoxMenu(const std::string& toolboxImage, engine::Vec2 toolboxAt, const std::string& nextImage);
    /// Screens without a toolbox: a menu at z 26 holding only the next button.
    void createNextMenu(const std::string& nextImage);

    /// A tool's work is done: its button's tick shows (popping with `pop`) and the toolbox
    /// button answers again 0.5 s later.
    void toolDone(int buttonTag, bool pop);
    /// Reaches the stage and, the first time, shows the tick of each row it completes (toolDone);
    /// false when it was reached before.
    bool complete(Stage stage, bool pop);

    // --- the tool in the hand --------------------------------------------------------------
    /// The stage is reached (once); false when it was reached before.
    bool reach(Stage stage) { return stages.reach(stage); }
    [[nodiscard]] bool has(Stage stage) const { return stages.has(stage); }
    /// The row gives its tool now: `from` and `needs` reached, `until` not, not paused, ready.
    [[nodiscard]] bool available(const ToolRow& row) const;
    /// The column's button with this tag when the point is on it (a taken button still counts).
    [[nodiscard]] engine::Sprite* buttonAt(int tag, engine::Vec2 p) const;
    /// Takes the row's tool: the toolbox waits, the button wobbles (where the row says so) and
    /// the empty slot takes its place; the held image comes into the hand at p (hanging as the
    /// row says) with the row's syringe parts and contact marker, and the row's own `take` runs
    /// (before the marker unless the marker goes first). False when the row refuses the press.
    bool takeTool(const ToolRow& row, engine::Vec2 p);
    /// The tool in the hand is now a new sprite of `image` at p, above everything.
    void hold(const std::string& image, int tag, engine::Vec2 p, int z = HeldTool::z);
    /// The screen puts a thing of its own into the hand (a pipe, a new lung): the toolbox waits.
    void holdOwn(const engine::RefPtr<engine::Sprite>& thing);
    /// The held tool, moved to the touch point hanging as `at` says (none: at the finger).
    void hang(const std::optional<engine::Vec2>& at, engine::Vec2 p);
    /// A tool is at work, or in the hand: the toolbox and next buttons wait.
    void toolboxWaits();
    /// The toolbox and next buttons answer again.
    void toolboxAnswers();
    /// The paused row (pausedWhileHeld) gives its tool again.
    void unpause(const ToolRow& row);
    void unpauseAll();

    /// The screen's tools, top down or in any order (the column sorts them by slot).
    std::vector<ToolRow> tools;
    Stages stages;
    /// The one tool in the hand, and the marker whose box decides its contact (where the
    /// tool's own box does not).
    engine::RefPtr<engine::Sprite> heldTool, toolMarker;

    // --- the frame's state, set by the frame and the screen's layout -----------------------
    engine::Size winSize;     // read at initialisation
    int characterNumber = 1;  // "characerSelect", read before the layout
    /// Image face: the sprite whose image changes.
    engine::RefPtr<engine::Sprite> faceSprite;
    /// Overlay face: the overlays the reactions show and hide, and the face overlay of the
    /// character (squeezed by FaceAnimation on the kidney examination).
    engine::RefPtr<engine::Sprite> closedEyesOverlay, sadOverlay, faceOverlay;
    float faceScale = 1.f;
    engine::RefPtr<engine::Menu> boxMenu;
    engine::RefPtr<engine::MenuItem> toolboxButton, nextButton;
    /// The toolbox column: open or not, and the buttons and empty slot of its latest opening.
    bool toolboxOpen = false;
    ToolColumn column;
    bool wobbleBeforeFirstOpen = true;
    bool wobbleAfterClose = false;
    /// Organs: heart, lungs (the right lung too where there are two) and their rest scale.
    engine::RefPtr<engine::Sprite> heart, lungs, rightLung;
    float organBaseScale = 1.f;

private:
    enum class Face { Normal, Sad };
    void showFace(Face face);
    /// A reaction: the face shows, and NormalGestures follows `normalAfter` seconds later.
    void react(Face face, double normalAfter);
    /// Closes or opens the eyes: the closed-eyes image or overlay, or the normal face again.
    void closeEyes(bool closed);
    /// The row of the tool in the hand (by its held tag); nullptr for none.
    [[nodiscard]] const ToolRow* heldRow() const;
    /// The press tries every available row's button; false when one refused it.
    bool takeToolAt(engine::Vec2 p);
    /// Gives the toolbox button a new image (normal and selected).
    void setToolboxImage(const std::string& image);
    /// Creates the column's buttons at the toolbox button (layer children with their tags and
    /// z, makeMultiResolution, each with a hidden tick at (0.5, 0.65) of it, z 20), slides them
    /// in 0.2 s to slot k = k button heights below the toolbox button, shows the ticks of the
    /// done ones and creates a hidden empty-slot sprite at the toolbox button.
    void slideOutTools();
    /// Closing: each button of the column goes back to the toolbox button in 0.2 s and then
    /// removes itself.
    void slideInTools();
    void addNextButton(const std::string& image);
    /// The toolbox button: the first tap may switch touch on, then BtnBriefcaseClick.
    void toolboxTapped();
    [[nodiscard]] bool layerBusy() const { return numberOfRunningActions() > 0; }

    FrameConfig config_;
    bool touchUnlocked_ = false;
    std::vector<int> pausedTags_;
};

}  // namespace game
