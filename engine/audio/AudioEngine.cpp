#include "engine/audio/AudioEngine.h"

#include "engine/assets/AssetLocator.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

// The file's path, or nothing after reporting it missing.
std::optional<std::string> locate(const std::string& file) {
    auto& director = Director::instance();
    if (auto path = director.assets().find(file)) return path->string();
    director.assets().reportMissing(file);
    return std::nullopt;
}

}  // namespace

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const auto path = locate(file);
    if (!path) return;
    doPlayMusic(*path, loop);
    Director::instance().trace().music("play", file);
}

void AudioEngine::pauseBackgroundMusic() {
    doPauseMusic();
    Director::instance().trace().music("pause", "");
}

void AudioEngine::resumeBackgroundMusic() {
    doResumeMusic();
    Director::instance().trace().music("resume", "");
}

int AudioEngine::playEffect(const std::string& file, bool loop) {
    const auto path = locate(file);
    if (!path) return 0;
    const int id = nextId_++;
    doPlayEffect(id, *path, loop);
    Director::instance().trace().sound(loop ? "loop" : "play", file);
    return id;
}

void AudioEngine::stopEffect(int id) {
    if (id <= 0) return;
    doStopEffect(id);
    Director::instance().trace().sound("stop", "");
}

void AudioEngine::pauseAllEffects() {
    doPauseAllEffects();
    Director::instance().trace().sound("pause-all", "");
}

void AudioEngine::resumeAllEffects() {
    doResumeAllEffects();
    Director::instance().trace().sound("resume-all", "");
}

void AudioEngine::stopAllEffects() {
    doStopAllEffects();
    Director::instance().trace().sound("stop-all", "");
}

}  // namespace engine
