/*
 * Silences the mixer by overwriting each mixed buffer in a post-mix callback, which attach
 * installs and detach removes. The muted flag is read for every buffer, so changing it needs no
 * new attach.
 */
#include "platform/desktop/SoundMute.h"

#include <SDL.h>
#include <cstring>

#include "engine/audio/MixerLibrary.h"

namespace platform {

void SoundMute::attach() {
    mixer_ = engine::mixerLibrary();
    if (!mixer_) return;  // no sound at all
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (mixer_->querySpec(&frequency, &format, &channels) == 0) return;  // no sound device
    // Unsigned samples are silent at their middle value.
    silenceByte_ = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
    mixer_->setPostMix(&SoundMute::silence, this);
    attached_ = true;
}

void SoundMute::detach() {
    if (!attached_) return;
    attached_ = false;
    // Once the device is closed querySpec gives 0, and the callback is left alone.
    if (mixer_->querySpec(nullptr, nullptr, nullptr) != 0) mixer_->setPostMix(nullptr, nullptr);
}

void SoundMute::silence(void* self, unsigned char* stream, int length) {
    const auto* mute = static_cast<const SoundMute*>(self);
    if (mute->muted_) std::memset(stream, mute->silenceByte_, static_cast<std::size_t>(length));
}

}  // namespace platform
