/*
 * Sets up the patient and the common frame values for the stomach screens. The overlays take their
 * place and scale from a smile template that is not added to the scene; the patient is stretched
 * afterwards, which carries along the overlays hung on it.
 */
#include "game/screens/stomach/StomachLayout.h"

#include "engine/director/Director.h"
#include "game/screens/frame/GameplayScreen.h"
#include "game/screens/frame/Places.h"

namespace game {

engine::RefPtr<engine::Sprite> StomachLayout::addOpenedPatient(engine::Node* layer, const std::string& image,
                                                               const std::string& sadImage, engine::Vec2 at,
                                                               bool normalOnPatient) {
    GameplayScreen::addBackground(layer, "gameplay2_bg-Stomach.png");
    return addPatient(layer, image,
                      {"character_1_half-smile-Stomach.png", "character_1_half-normal-Stomach.png", sadImage, 0.68f, at,
                       normalOnPatient, false});
}

engine::RefPtr<engine::Sprite> StomachLayout::addPatient(engine::Node* layer, const std::string& image,
                                                         const Overlays& o) {
    const engine::Size win = engine::Director::instance().winSize();
    auto patient = GameplayScreen::place(layer, image, {0.5f * win.width, 0.5f * win.height});

    auto smileTemplate = engine::Sprite::create(o.smileTemplate);
    smileTemplate->setScale(o.scale);
    smileTemplate->setPosition(pointOf(patient.get(), o.at));
    // The scale counts twice: 0.68 gives overlays of 0.68 x 0.68 = 0.4624, and 0.7 gives 0.49.
    const float overlayScale = smileTemplate->scale() * o.scale;

    auto normal = engine::Sprite::create(o.normal);
    normal->setScale(overlayScale);
    normal->setPosition(smileTemplate->position());
    normal->setVisible(false);
    if (o.normalOnPatient) patient->addChild(normal);

    auto sad = engine::Sprite::create(o.sad);
    sad->setScale(overlayScale);
    sad->setPosition(smileTemplate->position());
    sad->setVisible(false);
    (o.sadOnPatient ? patient.get() : layer)->addChild(sad);

    // Multiplies the height scale that place() left instead of replacing it. Overlays that are the
    // patient's children become 1.1 times taller with it; a sad overlay on the layer does not.
    patient->setScaleY(patient->scaleY() * 1.1f);
    return patient;
}

FrameConfig StomachLayout::frame(const std::string& nextScreen, float blinkInterval, bool hidesAd) {
    FrameConfig c;
    c.touchAtStart = true;
    c.backFade = 1.0f;
    c.nextScreen = nextScreen;
    c.blinkInterval = blinkInterval;
    // Without hidesAd both message fields keep the defaults of FrameConfig.
    if (hidesAd) {
        c.nextMessage = "hideAdmob";
        c.nextMessageBeforeJelly = true;
    }
    c.useOperationFace();
    return c;
}

}  // namespace game
