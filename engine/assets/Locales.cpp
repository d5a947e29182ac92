/*
 * Turns locale names into an ordered list of asset folder names without duplicates. The names come
 * as plain strings, most preferred first, from SDL through systemLocales or from a comma-separated
 * list through splitLocales. localeFolders then has split break each into language, script and
 * country, and adds the folders that follow from them. The disk is not consulted, so a returned
 * folder may not exist.
 */
#include "engine/assets/Locales.h"

#include <SDL_locale.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

bool allLetters(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c); });
}

bool allAlnum(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c); });
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "Hant", "TW"}; parts that are not letters or digits end it.
struct Parts {
    std::string language, script, country;
};

// An empty language marks a rejected name; script and country are then empty too.
Parts split(const std::string& locale) {
    Parts p;
    std::string rest = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> fields;
    std::size_t start = 0;
    // With <=, a trailing separator still yields its empty field: "de_" gives "de" and "".
    while (start <= rest.size()) {
        const auto end = rest.find_first_of("-_", start);
        fields.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (fields.empty() || !allLetters(fields[0]) || fields[0].size() < 2 || fields[0].size() > 3) return p;
    p.language = lower(fields[0]);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const auto& f = fields[i];
        if (!allAlnum(f)) break;
        if (f.size() == 4 && allLetters(f) && p.script.empty() && p.country.empty()) {
            p.script = upper(f.substr(0, 1)) + lower(f.substr(1));
        } else if ((f.size() == 2 && allLetters(f)) || (f.size() == 3 && std::all_of(f.begin(), f.end(), ::isdigit))) {
            // The first country wins, and fields of other shapes are passed over: "ca_ES_valencia"
            // keeps just ca and ES.
            if (p.country.empty()) p.country = upper(f);
        }
    }
    // Android's old codes for Hebrew, Indonesian and Yiddish.
    if (p.language == "iw") p.language = "he";
    if (p.language == "in") p.language = "id";
    if (p.language == "ji") p.language = "yi";
    return p;
}

// A repeated folder keeps its first position: pt_BR then pt_PT gives pt-BR, pt, pt-PT.
void add(std::vector<std::string>& out, const std::string& folder) {
    if (std::find(out.begin(), out.end(), folder) == out.end()) out.push_back(folder);
}

}  // namespace

std::vector<std::string> localeFolders(const std::vector<std::string>& preferred) {
    std::vector<std::string> out;
    for (const auto& locale : preferred) {
        const Parts p = split(locale);
        // "C" and "POSIX" fail the two-letter test above and give nothing.
        if (p.language.empty()) continue;
        // English is the folder's root: the languages after it are never reached.
        if (p.language == "en") break;
        if (p.language == "zh") {
            // Chinese is drawn by script: the country tells it when the script is not named.
            std::string script = p.script;
            if (script.empty()) {
                script = (p.country == "TW" || p.country == "HK" || p.country == "MO") ? "Hant" : "Hans";
            }
            add(out, "zh-" + script);
            continue;
        }
        // The script plays no part here: "sr_Latn_RS" gives "sr-RS", then "sr".
        if (!p.country.empty()) add(out, p.language + "-" + p.country);
        add(out, p.language);
    }
    return out;
}

std::vector<std::string> systemLocales() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null. The strings are copied because
    // SDL_free below releases them with the array.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
    }
    SDL_free(locales);
    return out;
}

std::vector<std::string> splitLocales(const std::string& list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const auto end = list.find(',', start);
        auto item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An item of spaces only is emptied here; for it the next erase starts at npos + 1, which
        // wraps to 0, and removes nothing.
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty()) out.push_back(item);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace engine
