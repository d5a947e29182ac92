#pragma once
// Music and sound effects by file name. Effects may overlap; play returns an id; pause all,
// resume all and stop all act on effects only. Music loops, pauses and resumes.
// The public operations trace what they do and hand the work to an implementation.
#include <string>

#include "engine/core/Service.h"

namespace engine {

class AssetLocator;

class AudioEngine : public Service {
public:
    virtual ~AudioEngine() = default;

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    /// Returns an id for stopEffect (0 when the file is missing).
    int playEffect(const std::string& file, bool loop = false);
    void stopEffect(int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

protected:
    virtual void doPlayMusic(const std::string& path, bool loop) = 0;
    virtual void doPauseMusic() = 0;
    virtual void doResumeMusic() = 0;
    virtual void doPlayEffect(int id, const std::string& path, bool loop) = 0;
    virtual void doStopEffect(int id) = 0;
    virtual void doPauseAllEffects() = 0;
    virtual void doResumeAllEffects() = 0;
    virtual void doStopAllEffects() = 0;

private:
    int nextId_ = 1;
};

}  // namespace engine

// The implementation for tests, for code that includes only this header.
#include "engine/audio/RecordingAudioEngine.h"
