// The player's languages: which asset folders the preferred locales pick (with Android's old
// codes, Chinese by country, no "C" or "POSIX"), the locale read from the environment as SDL
// reads it, and the asset locator looking in the language's folder before English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/AssetLocator.h"
#include "engine/assets/Locales.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Folders = std::vector<std::string>;

TEST(LocaleFolders, PreferredLocalesPickTheirFoldersInOrder) {
    const struct {
        Folders preferred, folders;
    } cases[] = {
        {{"pt_BR"}, {"pt-BR", "pt"}},
        {{"de-DE.UTF-8"}, {"de-DE", "de"}},
        {{"fr_CA@euro", "ja"}, {"fr-CA", "fr", "ja"}},
        {{"iw_IL"}, {"he-IL", "he"}},  // Android's old codes
        {{"in"}, {"id"}},
        {{"ji"}, {"yi"}},
        {{"zh_CN"}, {"zh-Hans"}},
        {{"zh_SG"}, {"zh-Hans"}},
        {{"zh"}, {"zh-Hans"}},
        {{"zh_TW", "ko"}, {"zh-Hant", "ko"}},  // Traditional is not drawn: Korean comes next
        {{"zh_HK"}, {"zh-Hant"}},
        {{"zh-Hant-CN"}, {"zh-Hant"}},  // a named script wins over the country
        {{"C"}, {}},
        {{"POSIX", "C.UTF-8", "es_ES"}, {"es-ES", "es"}},
        {{"en_GB", "de"}, {}},  // English is the root: German is never reached
        {{"he", "en", "ar"}, {"he"}},
        {{"../../etc", "de/../x", "", "x"}, {}},  // nothing that could leave the folder
        {{"de_DE", "de"}, {"de-DE", "de"}},
    };
    for (const auto& c : cases) {
        std::string in;
        for (const auto& p : c.preferred) in += "'" + p + "' ";
        EXPECT_EQ(localeFolders(c.preferred), c.folders) << in;
    }
}

TEST(LocaleFolders, TheRunnersListIsSplitAtCommas) {
    EXPECT_EQ(splitLocales("de_DE, fr,,he"), (Folders{"de_DE", "fr", "he"}));
    EXPECT_EQ(splitLocales(""), Folders{});
}

// SDL reads LANG (then LANGUAGE), and SDL_PREFERRED_LOCALES over both.
class SystemLocales : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LANG", "LANGUAGE", "SDL_PREFERRED_LOCALES"}) {
            const char* v = std::getenv(name);
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SystemLocales, AreReadFromTheEnvironmentAsSdlDoes) {
    ::setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(localeFolders(systemLocales()), (Folders{"pt-BR", "pt"}));
    ::setenv("LANG", "POSIX", 1);
    EXPECT_EQ(localeFolders(systemLocales()), Folders{});
    ::setenv("SDL_PREFERRED_LOCALES", "he_IL,ar", 1);
    EXPECT_EQ(localeFolders(systemLocales()), (Folders{"he-IL", "he", "ar"}));
}

class LocalisedAssets : public EngineFixture {};

TEST_F(LocalisedAssets, TheFirstLanguageWithItsOwnImageWinsThenEnglish) {
    makePng("logo.png", 4, 4);
    makePng("next.png", 4, 4);
    makePng("ok.png", 4, 4);
    std::filesystem::create_directories(assets_ / "pt-BR");
    std::filesystem::create_directories(assets_ / "es");
    makePng("pt-BR/logo.png", 4, 4);
    makePng("es/logo.png", 4, 4);
    makePng("es/next.png", 4, 4);
    auto& assets = director().assets();
    assets.setLocales({"pt_BR", "es_MX"});
    EXPECT_EQ(assets.localeFolders(), (Folders{"pt-BR", "pt", "es-MX", "es"}));
    EXPECT_EQ(assets.find("logo.png"), assets_ / "pt-BR" / "logo.png");
    EXPECT_EQ(assets.find("next.png"), assets_ / "es" / "next.png");
    EXPECT_EQ(assets.find("ok.png"), assets_ / "ok.png");
    // Climbing names stay refused whatever the language.
    EXPECT_FALSE(assets.find("../pt-BR/logo.png"));
    EXPECT_FALSE(assets.find("/etc/hostname"));
    // The language changes: the next lookups follow it.
    assets.setLocales({"en_US"});
    EXPECT_EQ(assets.find("logo.png"), assets_ / "logo.png");
}

}  // namespace
}  // namespace engine::test
