// Labels (font by name, box, alignment, colour) and particle systems read from particle files
// (the keys we support, emission from creation, world-space particles, the end of a burst).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"
#include "platform/common/GameDriver.h"
#include "tests/engine/RecordingRenderer.h"

namespace engine::test {
namespace {

// Wraps the entries in a property list with one dictionary. They go in as they are, without
// escaping, so callers pass finished XML.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
           "</dict>\n</plist>\n";
}

// std::to_string writes six decimals and no exponent: 0.5 becomes 0.500000 and 1e9 becomes
// 1000000000.000000. Spellings such as 1e400 or nan have to be written into the file by hand.
std::string real(const char* key, double v) {
    return std::string("<key>") + key + "</key><real>" + std::to_string(v) + "</real>\n";
}

class LabelParticleTest : public EngineFixture {
protected:
    /// The fonts of the built asset folder, copied into this test's.
    bool installFonts() {
        // With an error code a font that cannot be copied makes the function return false instead
        // of throwing, and the calling test is skipped.
        std::error_code ec;
        std::filesystem::create_directories(assets_ / "fonts");
        for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            std::filesystem::copy_file(platform::defaultAssetFolder() / "fonts" / f, assets_ / "fonts" / f, ec);
            if (ec) return false;
        }
        return true;
    }
    // Draws one frame and gives the centre of every quad in world coordinates: half the quad's
    // size, sent through its transform. It does not pick out particles, so the scene must hold
    // nothing else that draws. The results keep the drawing order, in which the tests find the
    // oldest particle in front and the newest at the back.
    std::vector<Vec2> particlePositions(Layer* layer) {
        RecordingRenderer r;
        director().draw(r);
        std::vector<Vec2> out;
        (void)layer;
        for (const auto& d : r.draws) out.push_back(d.toWorld.apply(Vec2{d.quad.width / 2, d.quad.height / 2}));
        return out;
    }
};

TEST_F(LabelParticleTest, LabelsMeasureTheirTextOrTheirBox) {
    if (!installFonts()) GTEST_SKIP() << "the asset folder (with its fonts) is not built";
    auto plain = Label::create("Hello", "Arial", 24);
    auto bold = Label::create("Hello", "bold", 24);
    EXPECT_GT(plain->contentSize().width, 30.f);
    EXPECT_GT(plain->contentSize().height, 20.f);
    EXPECT_GT(bold->contentSize().width, plain->contentSize().width);  // bold is wider
    EXPECT_EQ(plain->anchorPoint(), (Vec2{0.5f, 0.5f}));

    auto boxed = Label::create("A longer line that has to wrap inside its box", "", 20, {150, 200}, Label::Align::Left);
    // With a box given, the content size is the box itself, however much of it the text fills.
    EXPECT_EQ(boxed->contentSize(), (Size{150, 200}));
    boxed->setColor({1, 0, 0, 1});
    // Puts the lower left corner of the box at the layer's origin, so the offsets checked below
    // can be read as positions within the box.
    boxed->setAnchorPoint({0, 0});
    Layer* layer = runScene();
    layer->addChild(boxed);
    RecordingRenderer r;
    director().draw(r);
    ASSERT_EQ(r.draws.size(), 1u);
    const auto& d = r.draws[0];
    EXPECT_LE(d.quad.width, 150.f);
    EXPECT_GT(d.quad.height, 40.f);  // wrapped onto several lines
    EXPECT_EQ(d.tint, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(d.toWorld.tx, 0.f);                    // left aligned
    // y grows upwards, so the top edge of the quad is its offset plus its height; at 200 it
    // touches the top of the box.
    EXPECT_FLOAT_EQ(d.toWorld.ty + d.quad.height, 200.f);  // from the top of the box
    plain->setText("");
    EXPECT_EQ(plain->contentSize(), (Size{0, 0}));
}

// The fonts are deliberately not installed here, so the lookup fails. The label still exists and
// can be used, with size 0 x 0, and the trace names the file that the font name "bold" leads to.
TEST_F(LabelParticleTest, AMissingFontIsReportedAndGivesAnEmptyLabel) {
    auto l = Label::create("Hi", "bold", 20);
    EXPECT_EQ(l->contentSize(), (Size{0, 0}));
    ASSERT_EQ(eventsOf(TraceEvent::Kind::Missing).size(), 1u);
    EXPECT_EQ(eventsOf(TraceEvent::Kind::Missing)[0].file, "fonts/DejaVuSans-Bold.ttf");
}

TEST_F(LabelParticleTest, ParticleFilesGiveEveryKey) {
    writeAsset("all.plist",
               plist(real("maxParticles", 50) + real("duration", 0.5) + real("emissionRate", 30) +
                     real("particleLifespan", 2) + real("particleLifespanVariance", 0.5) + real("angle", 45) +
                     real("angleVariance", 10) + real("speed", 120) + real("speedVariance", 20) + real("gravityx", 1) +
                     real("gravityy", -300) + real("sourcePositionVariancex", 4) + real("sourcePositionVariancey", 5) +
                     real("startParticleSize", 30) + real("startParticleSizeVariance", 3) +
                     real("finishParticleSize", 8) + real("finishParticleSizeVariance", 2) + real("rotationStart", 10) +
                     real("rotationStartVariance", 11) + real("rotationEnd", 12) + real("rotationEndVariance", 13) +
                     real("startColorRed", 0.1) + real("startColorGreen", 0.2) + real("startColorBlue", 0.3) +
                     real("startColorAlpha", 0.4) + real("startColorVarianceRed", 0.01) +
                     real("startColorVarianceGreen", 0.02) + real("startColorVarianceBlue", 0.03) +
                     real("startColorVarianceAlpha", 0.04) + real("finishColorRed", 0.5) +
                     real("finishColorGreen", 0.6) + real("finishColorBlue", 0.7) + real("finishColorAlpha", 0.8) +
                     real("finishColorVarianceRed", 0.05) + real("finishColorVarianceGreen", 0.06) +
                     real("finishColorVarianceBlue", 0.07) + real("finishColorVarianceAlpha", 0.08) +
                     "<key>blendAdditive</key><integer>1</integer>\n"
                     "<key>textureFileName</key><string>spark.png</string>\n"));
    ParticleConfig c;
    ASSERT_TRUE(ParticleConfig::load((assets_ / "all.plist").string(), c));
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 30.f);
    EXPECT_FLOAT_EQ(c.lifespan, 2.f);
    EXPECT_FLOAT_EQ(c.lifespanVariance, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 45.f);
    EXPECT_FLOAT_EQ(c.angleVariance, 10.f);
    EXPECT_FLOAT_EQ(c.speed, 120.f);
    EXPECT_FLOAT_EQ(c.speedVariance, 20.f);
    EXPECT_EQ(c.gravity, (Vec2{1, -300}));
    EXPECT_EQ(c.sourcePositionVariance, (Vec2{4, 5}));
    EXPECT_FLOAT_EQ(c.startSize, 30.f);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 3.f);
    EXPECT_FLOAT_EQ(c.finishSize, 8.f);
    EXPECT_FLOAT_EQ(c.finishSizeVariance, 2.f);
    EXPECT_FLOAT_EQ(c.rotationStart, 10.f);
    EXPECT_FLOAT_EQ(c.rotationStartVariance, 11.f);
    EXPECT_FLOAT_EQ(c.rotationEnd, 12.f);
    EXPECT_FLOAT_EQ(c.rotationEndVariance, 13.f);
    // One channel is checked in each of the four colour groups, a different one each time: green,
    // alpha, blue, red.
    EXPECT_FLOAT_EQ(c.startColor.g, 0.2f);
    EXPECT_FLOAT_EQ(c.startColorVariance.a, 0.04f);
    EXPECT_FLOAT_EQ(c.finishColor.b, 0.7f);
    EXPECT_FLOAT_EQ(c.finishColorVariance.r, 0.05f);
    EXPECT_TRUE(c.additive);
    EXPECT_EQ(c.textureFileName, "spark.png");

    // Without an emission rate: as many a second as live at once.
    writeAsset("rate.plist", plist(real("maxParticles", 60) + real("particleLifespan", 2)));
    ASSERT_TRUE(ParticleConfig::load((assets_ / "rate.plist").string(), c));
    // 60 particles living 2 s each need 60 / 2 = 30 new ones a second to keep the number steady.
    EXPECT_FLOAT_EQ(c.emissionRate, 30.f);
    writeAsset("junk.plist", "<html>no</html>");
    // Well-formed markup is not enough: without a property list load returns false.
    EXPECT_FALSE(ParticleConfig::load((assets_ / "junk.plist").string(), c));
}

TEST_F(LabelParticleTest, ABurstEmitsFromCreationInWorldSpaceAndEndsByItself) {
    makePng("spark.png", 8, 8, {1, 1, 1, 1});
    // 60 a second for 0.5 s, straight to the right at 60 px/s, living 1 s.
    writeAsset("burst.plist", plist(real("maxParticles", 100) + real("duration", 0.5) + real("emissionRate", 60) +
                                    real("particleLifespan", 1) + real("angle", 0) + real("speed", 60) +
                                    real("startParticleSize", 10) + real("finishParticleSize", 10) +
                                    "<key>textureFileName</key><string>spark.png</string>\n"));
    Layer* layer = runScene();
    auto burst = ParticleSystem::create("burst.plist");
    burst->setPosition(100, 100);
    layer->addChild(burst);
    frames(10);
    // 60 a second at 60 frames a second is one new particle a frame.
    EXPECT_EQ(burst->particleCount(), 10);
    EXPECT_TRUE(burst->isActive());
    auto before = particlePositions(layer);
    ASSERT_EQ(before.size(), 10u);
    // Speed 60 is one pixel a frame, and a particle does not move in the frame that emits it. The
    // first one has therefore moved 9 times in 10 frames, from 100 to 109.
    EXPECT_NEAR(before.front().x, 100.f + 9.f, 1e-3f);  // the first has flown nine frames
    EXPECT_NEAR(before.front().y, 100.f, 1e-3f);

    // Moving the emitter leaves the particles where they are.
    burst->setPosition(300, 500);
    frames(1);
    auto after = particlePositions(layer);
    EXPECT_NEAR(after.front().x, before.front().x + 1.f, 1e-3f);
    EXPECT_NEAR(after.back().y, 500.f, 1e-3f);  // the newest comes from the new place

    // This makes 10 + 1 + 19 = 30 frames, the whole 0.5 s of emission. All 30 particles are still
    // there, since the oldest has lived only half of its one second.
    frames(19);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->particleCount(), 30);
    // The last particle was emitted in frame 30 and lives 60 frames, so by frame 90 none is left.
    frames(60);
    EXPECT_EQ(burst->particleCount(), 0);
    EXPECT_EQ(burst->parent(), layer);  // it stays until its scene ends

    // A mirrored emitter shoots the other way.
    auto mirrored = ParticleSystem::create("burst.plist");
    mirrored->setPosition(400, 400);
    mirrored->setScaleX(-1.f);
    layer->addChild(mirrored);
    frames(5);
    auto left = particlePositions(layer);
    ASSERT_FALSE(left.empty());
    // The first burst has no particles by now, so the front one belongs to the mirrored emitter.
    // Five frames give it four moves of one pixel to the left: 400 - 4 = 396.
    EXPECT_NEAR(left.front().x, 400.f - 4.f, 1e-3f);
}

TEST_F(LabelParticleTest, NumbersOutOfRangeAreBroughtIntoItWithOneWarningNamingFileKeyAndValue) {
    // Each case is a key, its value as spelled in the file, a reader for the field it ends up in,
    // and the value expected there. Numbers too large or too small, infinite ones included, stop
    // at the nearer limit; nan has no nearer limit, and the speed comes out as 100.
    struct Case {
        const char* key;
        const char* text;
        float (*read)(const ParticleConfig&);
        float expected;
    } cases[] = {
        {"maxParticles", "1e9", [](const ParticleConfig& c) { return static_cast<float>(c.maxParticles); }, 10000.f},
        {"maxParticles", "1e20", [](const ParticleConfig& c) { return static_cast<float>(c.maxParticles); }, 10000.f},
        {"maxParticles", "-5", [](const ParticleConfig& c) { return static_cast<float>(c.maxParticles); }, 0.f},
        {"emissionRate", "1e12", [](const ParticleConfig& c) { return c.emissionRate; }, 10000.f},
        {"emissionRate", "1e400", [](const ParticleConfig& c) { return c.emissionRate; }, 10000.f},
        {"particleLifespan", "-3", [](const ParticleConfig& c) { return c.lifespan; }, 0.f},
        {"duration", "-1e30", [](const ParticleConfig& c) { return c.duration; }, -1.f},
        {"speed", "nan", [](const ParticleConfig& c) { return c.speed; }, 100.f},
        {"startParticleSize", "1e30", [](const ParticleConfig& c) { return c.startSize; }, 4096.f},
        {"startColorRed", "7", [](const ParticleConfig& c) { return c.startColor.r; }, 1.f},
        {"gravityy", "-inf", [](const ParticleConfig& c) { return c.gravity.y; }, -100000.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.text);
        // The file is written anew for each case. In the maxParticles cases the key stands in it
        // twice, first as 50, and the expected results show that the later entry counts.
        writeAsset("odd.plist",
                   plist(real("maxParticles", 50) + "<key>" + c.key + "</key><real>" + c.text + "</real>\n"));
        // A new config each time, so that no value from an earlier case can pass for this one's
        // result.
        ParticleConfig config;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(ParticleConfig::load((assets_ / "odd.plist").string(), config));
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_FLOAT_EQ(c.read(config), c.expected);
        // The warning has to quote the number as the file spells it, 1e9 for example, so that it
        // can be searched for there.
        EXPECT_NE(warnings.find("odd.plist: " + std::string(c.key) + " " + c.text), std::string::npos) << warnings;
        // The first line break must also be the last character, which means one line. With no
        // output at all both sides would equal npos, so it is the check above that proves a
        // warning was written.
        EXPECT_EQ(warnings.find('\n'), warnings.size() - 1) << "one warning: " << warnings;
    }
    // Numbers in range say nothing.
    writeAsset("fine.plist", plist(real("maxParticles", 50) + real("emissionRate", 9999)));
    ParticleConfig fine;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(ParticleConfig::load((assets_ / "fine.plist").string(), fine));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LabelParticleTest, ARunawayRecipeStillLetsTheFrameEnd) {
    // What froze the game at the first firework: a rate no float step can count down, and more
    // particles than memory holds. Each frame emits at most one fill.
    writeAsset("runaway.plist",
               plist(real("maxParticles", 1e9) + real("emissionRate", 1e12) + real("particleLifespan", 1e9)));
    Layer* layer = runScene();
    auto runaway = ParticleSystem::create("runaway.plist");
    layer->addChild(runaway);
    frames(3);
    // 10000 a second over three frames is 10000 * 3 / 60 = 500. That is far below the limit of
    // 10000 particles, so here the rate alone sets the number.
    EXPECT_EQ(runaway->particleCount(), 500);  // 10000 a second at most, for three frames
    EXPECT_TRUE(runaway->isActive());
}

TEST_F(LabelParticleTest, AMissingParticleFileGivesAnEmptyNode) {
    Layer* layer = runScene();
    // Creating a system from a missing file still returns a node that can be added and stepped. It
    // keeps the requested name as its image name, and five frames later the trace still holds one
    // report, not one for each frame.
    auto none = ParticleSystem::create("pastelfirework.plist");
    layer->addChild(none);
    frames(5);
    EXPECT_EQ(none->particleCount(), 0);
    EXPECT_FALSE(none->isActive());
    EXPECT_EQ(none->contentSize(), (Size{0, 0}));
    EXPECT_EQ(none->imageName(), "pastelfirework.plist");
    ASSERT_EQ(eventsOf(TraceEvent::Kind::Missing).size(), 1u);
}

}  // namespace
}  // namespace engine::test
