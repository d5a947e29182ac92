#pragma once
// A fresh director for each engine test: recording audio and bridge, an in-memory settings
// store, temporary asset and data folders, a 720 x 1280 window, and every trace event kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/common/Printers.h"

namespace engine::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Director& director() { return Director::instance(); }
    /// Steps n frames of 1/60 s.
    void frames(int n);

    /// Writes a PNG of one colour into the asset folder (or any folder).
    void makePng(const std::string& name, int w, int h, Color colour = {1, 0, 0, 1});
    static void writePng(const std::filesystem::path& file, int w, int h, Color colour);
    void writeAsset(const std::string& name, const std::string& text);

    /// A running scene holding one layer, as every screen has.
    Layer* runScene();

    std::vector<TraceEvent> eventsOf(TraceEvent::Kind kind) const;

    std::filesystem::path root_, assets_, data_;
    std::vector<TraceEvent> events_;
    int listener_ = 0;
};

}  // namespace engine::test
