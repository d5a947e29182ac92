#pragma once
// Plays the stomach surgery's screens through the game fixture: the toolbox, tools taken out of
// their buttons, and the finger placed so that a tool's working tip lands on a target.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "tests/game/GameFixture.h"

namespace game::test {

class StomachFixture : public GameFixture {
protected:
    /// The node a selector names; fails the test when there is none.
    engine::Node* node(const std::string& selector) {
        engine::Node* n = find(selector);
        EXPECT_NE(n, nullptr) << "nothing matches " << selector;
        return n;
    }
    static engine::Vec2 centre(const engine::Node* n) { return n->worldBoundingBox().center(); }
    static std::string tagPath(int tag) { return "@tag:" + std::to_string(tag); }

    void openToolbox() {
        tap("@tag:99/99");
        wait(0.3);
    }

    /// Presses a tool button and keeps the finger down: the tool comes into the hand there.
    /// Returns where the tool's probe (its first child) lies relative to the finger, with the
    /// tool held `held` away from the finger once it moves.
    engine::Vec2 takeTool(const std::string& button, const std::string& toolImage, engine::Vec2 held = {}) {
        const engine::Vec2 finger = point(button);
        down(finger);
        engine::Node* tool = node(toolImage);
        if (!tool || tool->children().empty()) return held;
        const engine::Node* probe = tool->children().front().get();
        return tool->convertToWorldSpace(probe->position()) - finger + held;
    }
};

}  // namespace game::test
