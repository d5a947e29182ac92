#pragma once
// The cross-promotion against a real feed server on 127.0.0.1: a launched game whose
// promotion server is the test's, feeds written from rows of apps, and pictures made here.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "game/promo/PromoKeys.h"
#include "tests/engine/LoopbackServer.h"
#include "tests/game/GameFixture.h"

namespace game::test {

struct FeedApp {
    std::string name, url, promo, image;
};

/// A feed in the server's format: <xml><apps><game>...</game>...</apps></xml>.
inline std::string feedOf(const std::vector<FeedApp>& apps) {
    std::string games;
    for (const auto& a : apps) {
        games += "<game><name>" + a.name + "</name><url>" + a.url + "</url><promotext>" + a.promo +
                 "</promotext><image>" + a.image + "</image></game>";
    }
    return "<?xml version=\"1.0\"?><xml><apps count=\"" + std::to_string(apps.size()) + "\">" + games + "</apps></xml>";
}
/// A picture of this size, as a PNG or a JPEG file's bytes.
inline std::vector<std::uint8_t> picture(int w, int h, bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 60, 90, 255));
    const auto file = std::filesystem::temp_directory_path() / ("promo-test-picture-" + std::to_string(getpid()));
    if (jpeg) IMG_SaveJPG(s, file.c_str(), 90);
    else IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    return bytes;
}
inline std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class PromoFixture : public GameFixture {
protected:
    void SetUp() override { launchWithServer(); }

    void launchWithServer(platform::DriverOptions options = {}) {
        options.promoServer = server.base();
        prepare(options);
        driver().launch();
    }

    void serveFeed(const std::string& body, const std::string& status = "200 OK", const std::string& headers = "") {
        server.route("/cpp.php", {.status = status, .body = body, .headers = headers});
    }
    /// As the host layer asks for it; returns when every request it started has completed.
    void fetch() { driver().promoFetch(); }

    std::string stored(const char* key) { return settings().getString(key); }
    /// The game's log lines since event `since`.
    std::vector<std::string> logs(std::size_t since = 0) {
        std::vector<std::string> out;
        for (const auto& e : driver().eventsSince(since))
            if (e.kind == engine::TraceEvent::Kind::Log) out.push_back(e.text);
        return out;
    }
    bool logged(const std::string& text, std::size_t since = 0) {
        for (const auto& line : logs(since))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    /// Requests sent since `since`, by URL.
    std::vector<std::string> requested(std::size_t since = 0) {
        std::vector<std::string> out;
        for (const auto& e : driver().eventsSince(since))
            if (e.kind == engine::TraceEvent::Kind::Http) out.push_back(e.url);
        return out;
    }

    /// The stored picture path of the picked app, with its file (as the pop-up reads it).
    void storePickedApp(const std::string& name, const std::string& url, const std::string& promo,
                        int pictureWidth = 300, int pictureHeight = 300) {
        settings().setString(promo::keys::showName, name);
        settings().setString(promo::keys::showUrl, url);
        settings().setString(promo::keys::showPromo, promo);
        const auto file = driver().dataDir() / "img7.png";
        std::ofstream(file, std::ios::binary) << text(picture(pictureWidth, pictureHeight));
        settings().setString(promo::keys::showImageFile, file.string());
    }

    engine::test::LoopbackServer server;
};

}  // namespace game::test
