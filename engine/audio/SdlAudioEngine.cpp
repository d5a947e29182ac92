#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

struct SdlAudioEngine::Impl {
    const MixerLibrary* mix = nullptr;
    bool open = false;
    bool initedSubsystem = false;
    Mix_Music* music = nullptr;
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<int, int> channelOfEffect;
    // When each sound last started, in SDL's milliseconds.
    std::map<Mix_Chunk*, Uint64> startedAt;

    Mix_Chunk* chunk(const std::string& path) {
        if (auto it = chunks.find(path); it != chunks.end()) return it->second;
        Mix_Chunk* c = mix->loadChunk(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!c) warnf("cannot play %s: %s", path.c_str(), Mix_GetError());
        chunks[path] = c;  // a file that does not decode is not tried again
        return c;
    }
};

SdlAudioEngine::SdlAudioEngine() : impl_(std::make_unique<Impl>()) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            warnf("no sound: %s", SDL_GetError());
            return;
        }
        impl_->initedSubsystem = true;
    }
    impl_->mix = mixerLibrary();
    if (!impl_->mix) {
        warnf("no sound: SDL_mixer cannot be opened");
        return;
    }
    const MixerLibrary& mix = *impl_->mix;
    mix.init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warnf("no sound: %s", Mix_GetError());
        return;
    }
    mix.allocateChannels(24);
    impl_->open = true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (impl_->open) {
        impl_->mix->haltChannel(-1);
        impl_->mix->haltMusic();
        if (impl_->music) impl_->mix->freeMusic(impl_->music);
        for (auto& [path, c] : impl_->chunks) {
            if (c) impl_->mix->freeChunk(c);
        }
        impl_->mix->closeAudio();
        impl_->mix->quit();
    }
    if (impl_->initedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::doPlayMusic(const std::string& path, bool loop) {
    if (!impl_->open) return;
    impl_->mix->haltMusic();
    if (impl_->music) impl_->mix->freeMusic(impl_->music);
    impl_->music = impl_->mix->loadMusic(path.c_str());
    if (!impl_->music) {
        warnf("cannot play %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    impl_->mix->playMusic(impl_->music, loop ? -1 : 1);
}

void SdlAudioEngine::doPauseMusic() {
    if (impl_->open) impl_->mix->pauseMusic();
}

void SdlAudioEngine::doResumeMusic() {
    if (impl_->open) impl_->mix->resumeMusic();
}

void SdlAudioEngine::doPlayEffect(int id, const std::string& path, bool loop) {
    if (!impl_->open) return;
    Mix_Chunk* c = impl_->chunk(path);
    if (!c) return;
    // A sound started again within a frame of its last start is heard once: every move of a
    // quick mouse reaches a rubbing tool, which plays its sound on each, and a catching-up loop
    // runs several steps at once; copies a millisecond apart would only add up to a louder one.
    const Uint64 now = SDL_GetTicks64();
    if (!loop) {
        auto [last, first] = impl_->startedAt.try_emplace(c, now);
        if (!first && now - last->second < kFrameMillis) return;
        last->second = now;
    }
    const int channel = impl_->mix->playChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;
    // A channel reused for this effect no longer belongs to an earlier one.
    std::erase_if(impl_->channelOfEffect, [channel](const auto& p) { return p.second == channel; });
    impl_->channelOfEffect[id] = channel;
}

bool SdlAudioEngine::isOpen() const { return impl_->open; }

int SdlAudioEngine::effectsPlaying() const { return impl_->open ? impl_->mix->playing(-1) : 0; }

void SdlAudioEngine::doStopEffect(int id) {
    auto it = impl_->channelOfEffect.find(id);
    if (it == impl_->channelOfEffect.end()) return;
    if (impl_->open) impl_->mix->haltChannel(it->second);
    impl_->channelOfEffect.erase(it);
}

void SdlAudioEngine::doPauseAllEffects() {
    if (impl_->open) impl_->mix->pause(-1);
}

void SdlAudioEngine::doResumeAllEffects() {
    if (impl_->open) impl_->mix->resume(-1);
}

void SdlAudioEngine::doStopAllEffects() {
    if (impl_->open) impl_->mix->haltChannel(-1);
    impl_->channelOfEffect.clear();
}

}  // namespace engine
