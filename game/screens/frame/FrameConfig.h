#pragma once
// What one gameplay screen tells the frame about itself: how it is entered and left, which
// standard timers it runs, its toolbox, how its face reacts, how its fireworks behave and how
// its heart beats. A screen fills one of these in its constructor; the frame does the rest.
#include <string>
#include <utility>

namespace game {

/// How the patient's face shows its moods.
enum class FaceKind {
    /// One face sprite whose image is swapped (normal, closed eyes, sad).
    Image,
    /// A character sprite with a closed-eyes overlay and a sad overlay shown and hidden.
    Overlay,
};

/// How the idle heart beats.
enum class HeartBeat {
    /// A pulse to 1.2 times the heart's current scale and back (the examinations).
    Pulse,
    /// A double beat sized from the lungs' current scale, back to the organ rest scale.
    DoubleBeat,
};

/// The toolbox column a screen opens with the toolbox button; the frame opens and closes it.
struct ToolboxConfig {
    /// The toolbox button's images; no open image: the button opens no column.
    std::string closedImage, openImage;
    /// The tick on a finished tool's button, and the empty slot a taken tool leaves.
    std::string tickImage, emptySlotImage;
    /// Opening switches the screen layer's touch input on; closing switches it off.
    bool openingEnablesTouch = false;
    bool closingDisablesTouch = false;
    /// Closing hides the empty slot (otherwise it stays where the last tool left it).
    bool closingHidesEmptySlot = true;
    /// Closing forgets the column's buttons: the screen finds none until the next opening.
    bool closingForgetsButtons = false;
    /// A press tries the tool buttons and the screen's own targets only while the column is open.
    bool pressNeedsOpenBox = true;
    /// Lifting the finger hides the empty slot as the buttons show again.
    bool liftHidesEmptySlot = true;
};

struct FrameConfig {
    // --- entry and exit ---------------------------------------------------------------------
    /// The screen layer's touch input right after initialisation.
    bool touchAtStart = true;
    /// Host message sent at initialisation, before the layout; empty for none.
    std::string initMessage;
    /// Writes "is_bottom" = true at initialisation.
    bool writesIsBottom = false;
    /// Fade of the back key to the patient selection, seconds.
    float backFade = 1.0f;
    /// Class name of the screen the next button leads to.
    std::string nextScreen;
    /// Host message sent by the next button; empty for none.
    std::string nextMessage;
    /// The next button's message goes out before its jelly (otherwise after it).
    bool nextMessageBeforeJelly = false;

    // --- standard timers, repeating intervals in seconds (0: the screen has none) ------------
    float blinkInterval = 0.f;      // CloseEyeAnimation
    float smileInterval = 0.f;      // SmileGestures
    float sadInterval = 0.f;        // SadGestures
    float heartInterval = 0.f;      // HeartAnimation from initialisation (organ screens)
    float breathingInterval = 0.f;  // LungsAnimation from initialisation
    /// The toolbox button wobbles (boxAnimation1 every 1.3 s) until it is first opened.
    bool toolboxWobble = true;
    /// The first tap on the toolbox button switches the screen layer's touch input on (screens
    /// whose patient waits for the toolbox).
    bool firstToolboxTapEnablesTouch = false;
    ToolboxConfig toolbox;
    /// One-shot callAd after initialisation; 0 for none.
    float callAdDelay = 0.f;
    /// One-shot interstitialLoad after initialisation; 0 for none.
    float interstitialLoadDelay = 0.f;

    // --- the face -----------------------------------------------------------------------------
    FaceKind face = FaceKind::Image;
    /// Image face: the three images, "%d" taking the character number.
    std::string normalImage, closedEyesImage, sadImage;
    /// The two image faces the surgery screens share: the patient opened up for the operation
    /// ("gp2-" images) and the patient with the organs showing ("gp3-" images).
    void useOperationFace() { useImageFace("gp2-character-%d.png", "gp2-eye-%d-close.png", "gp2-sad-%d.png"); }
    void useOrgansFace() { useImageFace("gp3-character-%d.png", "gp3-eye-close-%d.png", "gp3-sad-%d.png"); }
    /// Any other image face, from its three images.
    void useImageFace(std::string normal, std::string closedEyes, std::string sad) {
        face = FaceKind::Image;
        normalImage = std::move(normal);
        closedEyesImage = std::move(closedEyes);
        sadImage = std::move(sad);
    }
    /// False where the smile and normal reactions only keep their own timer and change no
    /// sprite (the germ-removal screen).
    bool reactionsShowFace = true;
    /// Overlay face: a sad reaction also hides the face overlay (the kidney examination).
    bool sadHidesFaceOverlay = false;
    /// Overlay face: back to normal, the face overlay gives a little squeeze (FaceAnimation).
    bool normalSqueezesFaceOverlay = false;

    // --- fireworks ----------------------------------------------------------------------------
    int fireworksZ = 100;
    /// After the particles: clear the tool-busy flag (clearToolBusy) and chime.
    bool fireworksChime = true;

    // --- organs ---------------------------------------------------------------------------
    HeartBeat heartBeat = HeartBeat::Pulse;
};

}  // namespace game
