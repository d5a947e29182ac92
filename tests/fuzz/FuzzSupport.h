#pragma once
// What the fuzz targets share: a director with recording services over a fresh asset and data
// folder of their own, made once per process.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/director/Director.h"
#include "platform/common/GameDriver.h"

namespace fuzz {

struct Folders {
    std::filesystem::path assets, data;
};

inline const Folders& installDirector() {
    static const Folders folders = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "surgery-fuzz-XXXXXX").string();
        const std::filesystem::path root =
            mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::temp_directory_path();
        Folders f{root / "assets", root / "data"};
        std::filesystem::create_directories(f.assets);
        std::filesystem::create_directories(f.data);
        engine::Director::instance().reset(platform::headlessServices(f.assets, f.data, {}, 1));
        return f;
    }();
    return folders;
}

}  // namespace fuzz
