#pragma once
// How one examination screen stages the common examination: its images, its tool-button tags
// and whether the patient lies on a bed inside a floor that zooms on the patient.
#include <array>
#include <string>

#include "engine/core/Geometry.h"

namespace game {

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

}  // namespace game
