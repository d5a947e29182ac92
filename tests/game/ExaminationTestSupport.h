#pragma once
// Plays the examination screens through the game fixture: the toolbox, each of the four tools
// carried to its place on the patient, and the way to the next button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/Node.h"
#include "game/layout/Utils.h"
#include "tests/game/GameFixture.h"

namespace game::test {

/// One examination screen as the player meets it.
struct Exam {
    const char* screen;
    const char* suffix;  // of its tool images
    bool onBed;          // the patient lies on a zooming bed
    const char* next;    // where its next button leads
    [[nodiscard]] std::string image(const std::string& base) const { return "@image:" + base + suffix + ".png"; }
    [[nodiscard]] std::string button(int step) const { return image("button_0" + std::to_string(step)); }
    [[nodiscard]] std::string tick(int k) const { return image("tick") + "#" + std::to_string(k); }
    /// The hidden drop targets: the probe target first, then the cuff target.
    [[nodiscard]] std::string probeTarget() const { return image("black_container") + "#1"; }
    [[nodiscard]] std::string cuffTarget() const { return image("black_container") + "#2"; }
};
inline void PrintTo(const Exam& e, std::ostream* os) { *os << e.screen; }

inline const Exam kStomach{"ThermometerScreen", "-Stomach", false, "InsectsScreen"};
inline const Exam kKidney{"ThermometerScreenKidney", "", true, "LaserScreen"};
inline const Exam kLungs{"ThermometerScreenLungs", "-Lungs", true, "LaserScreenLungs"};

class ExaminationFixture : public GameFixture {
protected:
    Exam exam = kStomach;

    void startExam(const Exam& e, engine::Size size = {720, 1280}) {
        exam = e;
        start(e.screen, 1, size);
    }
    void toggleToolbox() {
        tap("@tag:99/99");
        wait(0.3);  // the column has slid out (or back)
    }
    /// Takes the tool of this step from its button and holds it (the floor has zoomed in).
    void take(int step) {
        down(exam.button(step));
        wait(0.6);
    }
    /// The last node showing this image (a released tool stays on the screen, hidden).
    engine::Node* newest(const std::string& selector) {
        engine::Node* last = nullptr;
        for (int k = 1; auto* n = find(selector + "#" + std::to_string(k)); ++k) last = n;
        return last;
    }
    /// The finger point at which the held stethoscope's contact marker lies on the hint's.
    engine::Vec2 stethoscopeContact() {
        auto* tool = newest(exam.image("stethoscope"));
        auto* hint = newest(exam.image("stethoscope_hint"));
        EXPECT_TRUE(tool && hint && !tool->children().empty() && !hint->children().empty());
        if (!tool || !hint || tool->children().empty() || hint->children().empty()) return {};
        const engine::Vec2 toolMarker = tool->convertToWorldSpace(tool->children()[0]->position());
        const engine::Vec2 hintMarker = hint->convertToWorldSpace(hint->children()[0]->position());
        return hintMarker - (toolMarker - tool->position());
    }
    /// Drops the held tool of this step where it works.
    void place(int step) {
        engine::Vec2 p;
        switch (step) {
            case 1: p = exam.onBed ? stethoscopeContact() : point(exam.probeTarget()); break;
            case 2: p = point(exam.image("red_circle")); break;
            case 3: p = point(exam.probeTarget()); break;
            default: p = point(exam.cuffTarget()); break;
        }
        move(p);
        up(p);
    }
    /// Four accepted presses of the pump, each after the nib has stopped.
    void pumpFourTimes() {
        for (int i = 0; i < 4; ++i) {
            tap(exam.image("bpcheck_pipe1") + "#1");
            wait(0.6);
        }
    }
    /// Takes, places and waits out one tool, up to the moment the next one can be taken.
    void useTool(int step) {
        take(step);
        place(step);
        switch (step) {
            case 1: wait(0.2 + 5.5 + 0.7); break;
            case 2: wait(14 * 0.3 + 0.5 + 0.7); break;
            case 3: wait(0.2 + 7.0 + 0.7); break;
            default:
                pumpFourTimes();
                wait(0.7 + 0.7);
                break;
        }
    }
    [[nodiscard]] bool tickShown(int step) { return shown(exam.tick(step)); }
};

}  // namespace game::test
