#pragma once
// The SDL_mixer calls the game makes. On the desktop the library is opened by the first sound
// engine instead of linked in: it and the decoders it pulls along (some build tables as they
// load) cost every launch, also the runner's, which plays no sound. Android links it into the
// game's own library.
#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_QuerySpec) querySpec;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_SetPostMix) setPostMix;
    decltype(&::Mix_LoadMUS) loadMusic;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_PauseMusic) pauseMusic;
    decltype(&::Mix_ResumeMusic) resumeMusic;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_LoadWAV_RW) loadChunk;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayChannel) playChannel;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Pause) pause;
    decltype(&::Mix_Resume) resume;
    decltype(&::Mix_Playing) playing;
};

/// The library, or null where it cannot be opened (then the game has no sound).
const MixerLibrary* mixerLibrary();

}  // namespace engine
