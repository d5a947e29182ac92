/*
 * Fills one process-wide table of SDL_mixer function pointers and hands out its address. On
 * Android the table takes the addresses of linked functions; elsewhere load opens the shared
 * library and binds each function by name. mixerLibrary runs load on its first call and repeats
 * that result afterwards, so a failed open is not tried again.
 */
#include "engine/audio/MixerLibrary.h"

#include <mutex>

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

#ifdef __ANDROID__
bool load(MixerLibrary& mixer) {
    // The values go in by position, so their order must match the fields of MixerLibrary. Swapping
    // two of the same type, such as pause and resume of music, would still compile.
    mixer = {
        &Mix_Init,       &Mix_Quit,       &Mix_OpenAudio, &Mix_CloseAudio,  &Mix_QuerySpec,   &Mix_AllocateChannels,
        &Mix_SetPostMix, &Mix_LoadMUS,    &Mix_FreeMusic, &Mix_PlayMusic,   &Mix_PauseMusic,  &Mix_ResumeMusic,
        &Mix_HaltMusic,  &Mix_LoadWAV_RW, &Mix_FreeChunk, &Mix_PlayChannel, &Mix_HaltChannel, &Mix_Pause,
        &Mix_Resume,     &Mix_Playing};
    return true;
}
#else
bool load(MixerLibrary& mixer) {
    void* library = openSharedLibrary("libSDL2_mixer-2.0.so.0");
    // The chain stops at the first failure and may leave the table partly filled; the false result
    // keeps mixerLibrary from handing it out.
    return library && bindSymbol(library, "Mix_Init", mixer.init) && bindSymbol(library, "Mix_Quit", mixer.quit) &&
           bindSymbol(library, "Mix_OpenAudio", mixer.openAudio) &&
           bindSymbol(library, "Mix_CloseAudio", mixer.closeAudio) &&
           bindSymbol(library, "Mix_QuerySpec", mixer.querySpec) &&
           bindSymbol(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
           bindSymbol(library, "Mix_SetPostMix", mixer.setPostMix) &&
           bindSymbol(library, "Mix_LoadMUS", mixer.loadMusic) &&
           bindSymbol(library, "Mix_FreeMusic", mixer.freeMusic) &&
           bindSymbol(library, "Mix_PlayMusic", mixer.playMusic) &&
           bindSymbol(library, "Mix_PauseMusic", mixer.pauseMusic) &&
           bindSymbol(library, "Mix_ResumeMusic", mixer.resumeMusic) &&
           bindSymbol(library, "Mix_HaltMusic", mixer.haltMusic) &&
           bindSymbol(library, "Mix_LoadWAV_RW", mixer.loadChunk) &&
           bindSymbol(library, "Mix_FreeChunk", mixer.freeChunk) &&
           bindSymbol(library, "Mix_PlayChannel", mixer.playChannel) &&
           bindSymbol(library, "Mix_HaltChannel", mixer.haltChannel) && bindSymbol(library, "Mix_Pause", mixer.pause) &&
           bindSymbol(library, "Mix_Resume", mixer.resume) && bindSymbol(library, "Mix_Playing", mixer.playing);
}
#endif

}  // namespace

const MixerLibrary* mixerLibrary() {
    static std::once_flag opened;
    static MixerLibrary mixer{};
    static bool ready = false;
    // Threads that arrive during the first call wait here until load is done, so none reads ready
    // or the table too early.
    std::call_once(opened, [] { ready = load(mixer); });
    return ready ? &mixer : nullptr;
}

}  // namespace engine
