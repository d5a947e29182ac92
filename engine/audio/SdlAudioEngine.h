#pragma once
// Audio through SDL2_mixer. If no audio device opens, it logs once and plays nothing. A sound
// that is started again within a frame of its last start plays once.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {

class SdlAudioEngine : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    static constexpr unsigned kFrameMillis = 16;
    /// Whether an audio device opened, and the effects sounding now (for tests).
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] int effectsPlaying() const;

protected:
    void doPlayMusic(const std::string& path, bool loop) override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    void doPlayEffect(int id, const std::string& path, bool loop) override;
    void doStopEffect(int id) override;
    void doPauseAllEffects() override;
    void doResumeAllEffects() override;
    void doStopAllEffects() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
