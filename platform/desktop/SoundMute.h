#pragma once
// M on the desktop: everything the mixer plays (music and effects) goes silent at the output,
// while the game plays on as before, so unmuting brings back the sound where it is now.
#include <atomic>

namespace engine {
struct MixerLibrary;
}

namespace platform {

class SoundMute {
public:
    explicit SoundMute(bool muted) : muted_(muted) {}
    ~SoundMute() { detach(); }
    SoundMute(const SoundMute&) = delete;
    SoundMute& operator=(const SoundMute&) = delete;

    /// After the game's audio has opened the sound device (again after each reset).
    void attach();
    /// Before the audio closes.
    void detach();

    void setMuted(bool muted) { muted_ = muted; }
    [[nodiscard]] bool muted() const { return muted_; }

private:
    static void silence(void* self, unsigned char* stream, int length);
    std::atomic<bool> muted_;
    const engine::MixerLibrary* mixer_ = nullptr;
    int silenceByte_ = 0;
    bool attached_ = false;
};

}  // namespace platform
