// Any bytes as the promotion feed: parsed, stored and split without a crash, and the stored
// lists always split back into one entry per app.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/SettingsStore.h"
#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/splitstring.h"

namespace {

// The picture download the feed starts goes nowhere: nothing leaves the machine.
class NoNetwork : public engine::HttpTransport {
public:
    void fetch(const std::string&, const engine::HttpLimits&, const std::atomic<bool>&,
               engine::HttpResponse& r) override {
        r.error = "no network while fuzzing";
    }
};

void freshDirector() {
    static const auto folder = std::filesystem::temp_directory_path() / "promo-feed-fuzz";
    std::filesystem::create_directories(folder);
    engine::Director::Services services;
    services.assets = std::make_unique<engine::AssetLocator>(folder, folder);
    services.http = std::make_unique<engine::HttpClient>(engine::HttpLimits{}, std::make_unique<NoNetwork>());
    services.seeded = true;
    engine::Director::instance().reset(std::move(services));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    freshDirector();
    const std::vector<std::uint8_t> bytes(data, data + size);
    const int result = game::DetailForCrossPromotion::create()->mainParsing(bytes);
    if (result != 0 && result != 1 && result != -1) __builtin_trap();

    auto& settings = engine::Director::instance().settings();
    namespace keys = game::promo::keys;
    const auto names = game::splitstring::androidSpliteString(settings.getString(keys::appNames));
    for (const char* key : {keys::appUrls, keys::appPromos, keys::appImageUrls}) {
        // A value holding "$" never shifts the lists against each other.
        if (result == 0 && game::splitstring::androidSpliteString(settings.getString(key)).size() != names.size())
            __builtin_trap();
    }
    // Splitting loses nothing: the pieces joined with "$" are the text again.
    const std::string text(bytes.begin(), bytes.end());
    const auto pieces = game::splitstring::androidSpliteString(text);
    std::string joined = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i) joined += "$" + pieces[i];
    if (joined != text) __builtin_trap();
    return 0;
}
