#include "game/screens/examination/ThermometerScreenLungs.h"

namespace game {

namespace {

ExaminationVariant staging(ExaminationVariant v) {
    v.redCircleTurn = 1.5f;
    v.removesOldHints = true;
    v.probeGrowth = 1.3f;
    v.pumpGrowth = 1.3f;
    v.probeHintX = 0.01f;
    // The lungs patient wears the stomach surgery's images; the laugh is its own template.
    v.patientImage = "character_%d_full-Stomach.png";
    v.sadImage = "character_%d_full-sad-Stomach.png";
    v.closedEyesImage = "eyeclose-%d-Stomach.png";
    v.faceOverlayZ = 10;
    v.pumpAt = {0.91f, 0.72f};
    return v;
}

}  // namespace

ThermometerScreenLungs::ThermometerScreenLungs()
    : ExaminationScreen(bedFrame("hideInMobi", "LaserScreenLungs"), staging(bedStaging("-Lungs"))) {}

}  // namespace game
