#pragma once
// The player's languages: the locales the system prefers, and the asset folders they pick.
// Every language but English has its own words in assets/<folder>/ (e.g. "pt-BR/logo.png");
// English is the folder's root, the last fallback.
#include <string>
#include <vector>

namespace engine {

/// The asset folders for the preferred locales, most preferred first: "pt_BR" gives "pt-BR"
/// then "pt"; "de-DE.UTF-8" gives "de-DE" then "de". Old Android codes are read as today's
/// (iw, in, ji: he, id, yi); Chinese goes by script or country (CN, SG: "zh-Hans"; TW, HK,
/// MO: "zh-Hant", which we do not draw, so the next preference or English follows). "C" and
/// "POSIX" are no language, and a name that could reach out of the folder is dropped. English
/// ends the list: it is the folder's root, so a later preference would never be wanted.
std::vector<std::string> localeFolders(const std::vector<std::string>& preferred);

/// The locales the system prefers, as SDL reads them ("lang_COUNTRY" or "lang"): on Linux
/// SDL_PREFERRED_LOCALES, else LANG (then LANGUAGE); on Android the phone's language.
std::vector<std::string> systemLocales();

/// A comma-separated list such as "de_DE,fr" (the runner's --locale).
std::vector<std::string> splitLocales(const std::string& list);

}  // namespace engine
