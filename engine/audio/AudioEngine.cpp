/*
 * Each public operation calls the matching hook of the derived engine and then writes a trace
 * entry; those that take a file name first turn it into a path. A file that is not found ends the
 * call before both, so the trace shows no play for it.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/assets/AssetLocator.h"

namespace engine {

namespace {

// The file's path, or nothing after reporting it missing (nothing is found without a lookup).
std::optional<std::string> locate(AssetLocator* assets, const std::string& file) {
    if (!assets) return std::nullopt;
    if (auto path = assets->find(file)) return path->string();
    assets->reportMissing(file);
    return std::nullopt;
}

}  // namespace

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    const auto path = locate(assets(), file);
    if (!path) return;
    doPlayMusic(*path, loop);
    trace().music("play", file);
}

void AudioEngine::pauseBackgroundMusic() {
    doPauseMusic();
    trace().music("pause", "");
}

void AudioEngine::resumeBackgroundMusic() {
    doResumeMusic();
    trace().music("resume", "");
}

int AudioEngine::playEffect(const std::string& file, bool loop) {
    const auto path = locate(assets(), file);
    if (!path) return 0;
    // Ids start at 1 and are used up only once the file is found, which keeps 0 free to mean that
    // nothing was played.
    const int id = nextId_++;
    doPlayEffect(id, *path, loop);
    trace().sound(loop ? "loop" : "play", file);
    return id;
}

void AudioEngine::stopEffect(int id) {
    // The 0 of a playEffect that found no file can be passed back here; it is dropped without a
    // trace entry.
    if (id <= 0) return;
    doStopEffect(id);
    trace().sound("stop", "");
}

void AudioEngine::pauseAllEffects() {
    doPauseAllEffects();
    trace().sound("pause-all", "");
}

void AudioEngine::resumeAllEffects() {
    doResumeAllEffects();
    trace().sound("resume-all", "");
}

void AudioEngine::stopAllEffects() {
    doStopAllEffects();
    trace().sound("stop-all", "");
}

}  // namespace engine
