// Any bytes as the settings file: read without a crash, and whatever is read is written back
// to a file that reads as the same settings. The store itself reads the file once in a while.
#include <cstdint>
#include <fstream>

#include "engine/settings/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, engine::SettingsStore::Value> values, again;
    const bool decoded = engine::SettingsStore::decode(text, values);
    if (!decoded) values.clear();  // a damaged file may have given some keys before its fault
    if (decoded) {
        if (!engine::SettingsStore::decode(engine::SettingsStore::encode(values), again) || again != values)
            __builtin_trap();
    }
    if (size % 16 == 0) {
        const auto& folders = fuzz::installDirector();
        const auto file = folders.data / "settings.txt";
        std::ofstream(file, std::ios::binary) << text;
        engine::SettingsStore store(file);
        for (const auto& [key, value] : values)
            if (!store.contains(key)) __builtin_trap();
        std::filesystem::remove(folders.data / "settings.txt.corrupt");
    }
    return 0;
}
