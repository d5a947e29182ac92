#pragma once
// The audio engine of tests and the runner.
#include "engine/audio/AudioEngine.h"

namespace engine {

/// Plays nothing; the trace (and thus tests and the runner) sees every call.
class RecordingAudioEngine : public AudioEngine {
protected:
    void doPlayMusic(const std::string&, bool) override {}
    void doPauseMusic() override {}
    void doResumeMusic() override {}
    void doPlayEffect(int, const std::string&, bool) override {}
    void doStopEffect(int) override {}
    void doPauseAllEffects() override {}
    void doResumeAllEffects() override {}
    void doStopAllEffects() override {}
};

}  // namespace engine
