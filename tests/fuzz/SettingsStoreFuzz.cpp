// Any bytes as a run of writes to the store, values of any size round the file's cap included:
// what set accepts is what the store holds, the file never passes the cap, and after a flush a
// new store on the file reads back exactly that.
#include <cstdint>

#include "engine/settings/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Reads the input a byte at a time; zeros once it is used up.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size, at = 0;
    bool more() const { return at < size; }
    std::uint8_t next() { return at < size ? data[at++] : 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::SettingsStore;
    const auto& folders = fuzz::installDirector();
    const auto file = folders.data / "settings.txt";
    std::filesystem::remove(file);
    SettingsStore::Values expected;
    {
        SettingsStore store(file);
        Bytes in{data, size};
        for (int ops = 0; ops < 32 && in.more(); ++ops) {
            const std::uint8_t op = in.next();
            std::string key(in.next() % 6, '\0');
            for (auto& c : key) c = static_cast<char>(in.next());
            bool stored = false;
            SettingsStore::Value value;
            switch (op % 4) {
                case 0: value = (in.next() & 1) != 0; break;
                case 1: value = static_cast<int>(in.next() << 24 | in.next() << 16 | in.next() << 8 | in.next()); break;
                case 2: {
                    // Mostly short, up to past the cap (twice past it with escapes): a pattern of
                    // the next bytes, repeated.
                    // (Long ones only with the operation's high bit: a megabyte is slow to check.)
                    const std::size_t length =
                        (op & 0x80) != 0 ? std::size_t{in.next()} * in.next() * 17 + in.next() : in.next();
                    std::string pattern(1 + in.next() % 8, '\0');
                    for (auto& c : pattern) c = static_cast<char>(in.next());
                    std::string text;
                    text.reserve(length + pattern.size());
                    while (text.size() < length) text += pattern;
                    text.resize(length);
                    value = std::move(text);
                    break;
                }
                default:
                    if (SettingsStore::encodedSize(expected) > SettingsStore::kMaxFileBytes || !store.flush() ||
                        SettingsStore(file).values() != expected)
                        __builtin_trap();
                    continue;
            }
            if (const auto* b = std::get_if<bool>(&value)) stored = store.setBool(key, *b);
            else if (const auto* i = std::get_if<int>(&value)) stored = store.setInt(key, *i);
            else stored = store.setString(key, std::get<std::string>(value));
            if (stored) expected[key] = std::move(value);
            if (store.values() != expected) __builtin_trap();
        }
        if (!store.flush()) __builtin_trap();
    }
    const SettingsStore again(file);
    if (again.values() != expected) __builtin_trap();
    if (std::filesystem::exists(folders.data / "settings.txt.corrupt")) __builtin_trap();
    return 0;
}
