// The SDL sound backend on SDL's dummy audio device: a sound started again within a frame of
// its last start sounds once (a quick mouse rubbing, a catching-up loop), later starts and other
// sounds overlap as before, and every start is still traced.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/audio/SdlAudioEngine.h"

namespace engine::test {
namespace {

// A second of silence, 16-bit mono WAV at 22050 Hz.
void writeWav(const std::filesystem::path& path) {
    const std::uint32_t rate = 22050, samples = rate, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

TEST(SdlAudioEngineTest, ASoundStartedAgainWithinAFrameSoundsOnce) {
    const auto folder = std::filesystem::temp_directory_path() / ("sdl-audio-" + std::to_string(SDL_GetTicks64()));
    std::filesystem::create_directories(folder);
    writeWav(folder / "rub.wav");
    writeWav(folder / "chime.wav");
    Trace trace;
    int traced = 0;
    trace.addListener([&](const TraceEvent& e) { traced += e.kind == TraceEvent::Kind::Sound && e.op == "play"; });
    AssetLocator assets(folder, folder);
    {
        SdlAudioEngine audio;
        audio.attach({&trace, &assets});
        if (!audio.isOpen()) {
            std::filesystem::remove_all(folder);
            GTEST_SKIP() << "no audio device opens here";
        }
        for (int move = 0; move < 17; ++move) audio.playEffect("rub.wav");
        audio.playEffect("chime.wav");
        EXPECT_EQ(audio.effectsPlaying(), 2) << "17 starts of one sound in a frame, and another sound";
        SDL_Delay(2 * SdlAudioEngine::kFrameMillis);
        audio.playEffect("rub.wav");
        EXPECT_EQ(audio.effectsPlaying(), 3) << "a start a frame later overlaps";
        EXPECT_EQ(traced, 19) << "every start is traced";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::test
