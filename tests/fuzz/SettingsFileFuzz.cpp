// Any bytes as the settings file: read without a crash, every line that reads is kept, and what
// is read is written back to a file that reads whole as the same settings. The store itself
// reads the file once in a while and holds exactly the lines that read.
#include <cstdint>
#include <fstream>

#include "engine/settings/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::SettingsStore;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsStore::Decoded decoded = SettingsStore::decodeLines(text);
    if (decoded.whole && !decoded.dropped.empty()) __builtin_trap();
    SettingsStore::Values again;
    if (!SettingsStore::decode(SettingsStore::encode(decoded.values), again) || again != decoded.values)
        __builtin_trap();
    if (size % 16 == 0 && size <= SettingsStore::kMaxFileBytes) {
        const auto& folders = fuzz::installDirector();
        const auto file = folders.data / "settings.txt";
        std::ofstream(file, std::ios::binary) << text;
        {
            const SettingsStore store(file);
            if (store.values() != decoded.values) __builtin_trap();
        }
        // A damaged file was written back whole at once.
        if (!decoded.whole && SettingsStore(file).values() != decoded.values) __builtin_trap();
        std::filesystem::remove(folders.data / "settings.txt.corrupt");
    }
    return 0;
}
