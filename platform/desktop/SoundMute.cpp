/*
 * Hooks a callback into SDL_mixer's output that overwrites each mixed buffer with silence while
 * muted; SDL calls it on its audio thread, so the flag it reads is atomic.
 */
#include "platform/desktop/SoundMute.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace platform {

void SoundMute::attach() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return;  // no sound device
    // Unsigned samples are silent at their middle value.
    silenceByte_ = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
    Mix_SetPostMix(&SoundMute::silence, this);
    attached_ = true;
}

void SoundMute::detach() {
    if (!attached_) return;
    attached_ = false;
    // Zero opens means the device is already closed, with no output left to unhook.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_SetPostMix(nullptr, nullptr);
}

void SoundMute::silence(void* self, unsigned char* stream, int length) {
    const auto* mute = static_cast<const SoundMute*>(self);
    if (mute->muted_) std::memset(stream, mute->silenceByte_, static_cast<std::size_t>(length));
}

}  // namespace platform
