// With an empty asset folder the assets are the app's package: every image, particle file and
// font is found and read by its relative name through SDL's file reading, which on a phone
// serves the APK's assets (here the current folder stands in for the package).
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "platform/common/GameDriver.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class PackagedAssetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        makePng("heart.png", 12, 7);
        writeAsset("sparks.plist",
                   "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><real>5</real>"
                   "<key>textureFileName</key><string>heart.png</string></dict></plist>");
        std::filesystem::create_directories(assets_ / "fonts");
        std::filesystem::copy_file(platform::defaultAssetFolder() / "fonts" / "DejaVuSans.ttf",
                                   assets_ / "fonts" / "DejaVuSans.ttf");
        ASSERT_EQ(::chdir(assets_.c_str()), 0);
        // The same services, over the package.
        director().assets() = AssetLocator({}, data_);
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(previous_.c_str()), 0);
        EngineFixture::TearDown();
    }
    std::filesystem::path previous_ = std::filesystem::current_path();
};

TEST_F(PackagedAssetsTest, ImagesParticleFilesAndFontsAreReadByTheirRelativeNames) {
    auto& assets = director().assets();
    ASSERT_EQ(assets.find("heart.png"), std::filesystem::path("heart.png"));
    const auto heart = director().textureCache().load("heart.png");
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->size(), (Size{12, 7}));
    auto sparks = ParticleSystem::create("sparks.plist");
    runScene()->addChild(sparks);
    EXPECT_TRUE(sparks->isActive());
    EXPECT_GT(Label::create("Hi", "", 20)->contentSize().width, 0.f);
    EXPECT_TRUE(eventsOf(TraceEvent::Kind::Missing).empty());
}

TEST_F(PackagedAssetsTest, MissingAndClimbingNamesAreNotFound) {
    auto& assets = director().assets();
    EXPECT_FALSE(assets.find("nothing.png"));
    EXPECT_FALSE(assets.find("../assets/heart.png"));
    EXPECT_FALSE(assets.find("/etc/hostname"));
    EXPECT_FALSE(assets.find(""));
}

}  // namespace
}  // namespace engine::test
