// The settings store: defaults, a round trip through the file with awkward keys and values, a
// crash between writing and renaming, damaged lines dropped and damaged files copied aside, an
// unwritable folder, values the file could not carry refused, and the trace of writes and flushes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "engine/settings/SettingsStore.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class SettingsStoreTest : public EngineFixture {
protected:
    std::filesystem::path file() const { return data_ / "settings.txt"; }
    // Binary mode hands back the exact bytes, so whole files can be compared with what was
    // written.
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SettingsStoreTest, ValuesSurviveTheFileAndMissingKeysReadAsDefaults) {
    {
        SettingsStore store(file());
        EXPECT_FALSE(store.getBool("sound"));
        EXPECT_EQ(store.getInt("Value"), 0);
        EXPECT_EQ(store.getString("name"), "");
        store.setBool("sound", true);
        store.setInt("Value", -2147483647 - 1);
        store.setString("odd=key\\with\nbreaks", "a=b\\c\nd\r\xc3\xa9");
        store.setString("empty", "");
        store.flush();
    }
    SettingsStore again(file());
    EXPECT_TRUE(again.getBool("sound"));
    EXPECT_EQ(again.getInt("Value"), -2147483647 - 1);
    EXPECT_EQ(again.getString("odd=key\\with\nbreaks"), "a=b\\c\nd\r\xc3\xa9");
    EXPECT_TRUE(again.contains("empty"));
    EXPECT_EQ(again.getString("missing"), "");

    // Writes not yet flushed are saved when the store goes.
    {
        SettingsStore s(file());
        s.setInt("Value", 3);
    }
    EXPECT_EQ(SettingsStore(file()).getInt("Value"), 3);
}

TEST_F(SettingsStoreTest, ACrashBetweenWritingAndRenamingLeavesTheOldFile) {
    {
        SettingsStore store(file());
        store.setInt("characerSelect", 1);
        store.flush();
    }
    const std::string old = read(file());
    // What a crash leaves behind: the old file, and a new one half written beside it.
    std::ofstream(data_ / "settings.txt.tmp") << "surgery-game settings 1\ni characerSelect=2\n";
    // Loading looks at settings.txt alone: it neither picks up the .tmp beside it nor alters the
    // old file.
    SettingsStore after(file());
    EXPECT_EQ(after.getInt("characerSelect"), 1);
    EXPECT_EQ(read(file()), old);
    // The next flush replaces both.
    after.setInt("characerSelect", 2);
    // The .tmp name is the one flush writes to before renaming, so the leftover is overwritten and
    // then gone.
    after.flush();
    EXPECT_FALSE(std::filesystem::exists(data_ / "settings.txt.tmp"));
    EXPECT_EQ(SettingsStore(file()).getInt("characerSelect"), 2);
}

TEST_F(SettingsStoreTest, ADamagedLineIsDroppedAloneEveryLineThatReadsIsKeptAndTheFileIsCopiedAside) {
    {
        SettingsStore store(file());
        store.setInt("Value", 2);
        store.setBool("sound", true);
        store.flush();
    }
    const std::string good = read(file());
    const std::string header = "surgery-game settings 1\n";
    struct Case {
        std::string damaged;
        int value;
        bool sound;
        std::size_t droppedLines;
    } cases[] = {
        {std::string("\x00\xff garbage \x01\x00", 13), 0, false, 1},
        {good.substr(0, good.size() / 2), 0, false, 1},   // cut off in the header's next line
        {good.substr(0, good.rfind("end")), 2, true, 0},  // cut off before its closing line
        {header + "i Value=two\nb sound=1\nend 2\n", 0, true, 1},
        {header + "i Value=2\nb isFirst=maybe\nb sound=1\nend 3\n", 2, true, 1},
        {header + "b sound=1\nend 5\n", 0, true, 0},    // lines lost: the count says so
        {"i Value=2\nb sound=1\nend 2\n", 2, true, 0},  // the header lost
        {header + "i Value=2\n\nx junk\nb sound=1\nend 2\nb sound", 2, true, 3},
        {"", 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.damaged));
        std::filesystem::remove(data_ / "settings.txt.corrupt");
        std::ofstream(file(), std::ios::binary) << c.damaged;
        testing::internal::CaptureStderr();
        SettingsStore store(file());
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_EQ(store.getInt("Value"), c.value);
        EXPECT_EQ(store.getBool("sound"), c.sound);
        EXPECT_FALSE(store.contains("isFirst"));
        EXPECT_EQ(store.values().size(), (c.value != 0 ? 1U : 0U) + (c.sound ? 1U : 0U));
        // One line in the log for each dropped line, and the damaged file kept beside.
        std::size_t dropped = 0;
        for (auto at = warnings.find("the line is dropped"); at != std::string::npos;
             at = warnings.find("the line is dropped", at + 1))
            ++dropped;
        EXPECT_EQ(dropped, c.droppedLines) << warnings;
        EXPECT_EQ(read(data_ / "settings.txt.corrupt"), c.damaged);
        // What was read is written back whole at once: the next start reads it without a fault.
        std::filesystem::remove(data_ / "settings.txt.corrupt");
        EXPECT_EQ(SettingsStore(file()).values(), store.values());
        EXPECT_FALSE(std::filesystem::exists(data_ / "settings.txt.corrupt"));
        store.setInt("Value", 5);
        store.flush();
        EXPECT_EQ(SettingsStore(file()).getInt("Value"), 5);
    }
}

TEST_F(SettingsStoreTest, OnlyARegularFileWithinTheCapIsReadAnythingElseIsSetAside) {
    // Each would hold up or kill the start if read: a FIFO blocks, /dev/zero never ends.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    } cases[] = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"a file past the cap",
         [](const std::filesystem::path& p) {
             std::string big = "surgery-game settings 1\n";
             while (big.size() <= SettingsStore::kMaxFileBytes) big += "s pad=" + std::string(1000, 'x') + "\n";
             std::ofstream(p, std::ios::binary) << big << "end 0\n";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(data_ / "settings.txt.corrupt");
        c.make(file());
        testing::internal::CaptureStderr();
        SettingsStore store(file());
        const std::string warnings = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.contains("pad"));
        EXPECT_NE(warnings.find("set aside as"), std::string::npos) << warnings;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(data_ / "settings.txt.corrupt")));
        // The game goes on, and its next save is a regular file again.
        store.setInt("Value", 7);
        store.flush();
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file())));
        EXPECT_EQ(SettingsStore(file()).getInt("Value"), 7);
        std::filesystem::remove(file());
    }
}

TEST_F(SettingsStoreTest, AFileJustWithinTheCapIsRead) {
    std::map<std::string, SettingsStore::Value> values{{"sound", true}};
    // The values alone come to 1020 * 1000 = 1,020,000 bytes; keys and line ends add the rest.
    for (int i = 0; i < 1020; ++i) values["pad" + std::to_string(i)] = std::string(1000, 'x');
    const std::string text = SettingsStore::encode(values);
    ASSERT_LE(text.size(), SettingsStore::kMaxFileBytes);
    // Guards the test itself: if the cap or the encoding changes, it fails here rather than
    // passing with a file far from the limit.
    ASSERT_GT(text.size(), SettingsStore::kMaxFileBytes - 20000);
    std::ofstream(file(), std::ios::binary) << text;
    EXPECT_TRUE(SettingsStore(file()).getBool("sound"));
    EXPECT_FALSE(std::filesystem::exists(data_ / "settings.txt.corrupt"));
}

TEST_F(SettingsStoreTest, AValueTheFileCouldNotCarryIsRefusedAndMemoryAndDiskStayAsTheyWere) {
    SettingsStore store(file());
    store.setInt("characerSelect", 2);
    store.setBool("sound", false);
    // A long promotion text is stored once, and a second copy of it would pass the cap.
    const std::string promo(600 * 1024, 'p');
    EXPECT_TRUE(store.setString("cp_app_promo", promo));
    store.flush();
    const std::string onDisk = read(file());
    events_.clear();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.setString("APPP_TO_SHOW_PROMO", promo));
    EXPECT_FALSE(store.setString("cp_app_promo", promo + promo));  // a replacement too
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("setting APPP_TO_SHOW_PROMO not stored"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("setting cp_app_promo not stored"), std::string::npos) << warnings;
    EXPECT_TRUE(events_.empty());  // nothing was written
    EXPECT_FALSE(store.contains("APPP_TO_SHOW_PROMO"));
    EXPECT_EQ(store.getString("cp_app_promo"), promo);
    store.flush();
    EXPECT_EQ(read(file()), onDisk);
    const SettingsStore again(file());
    EXPECT_EQ(again.getInt("characerSelect"), 2);
    EXPECT_EQ(again.values(), store.values());
}

TEST_F(SettingsStoreTest, WhateverSetAcceptsSaveThenLoadGivesBack) {
    // Writes of every size round the cap, escapes (which take two bytes in the file) included;
    // after each flush the file reads back as exactly what the store holds.
    std::mt19937 random(7);
    SettingsStore store(file());
    const std::string escaped = "\\\n\r=";
    std::size_t refused = 0, accepted = 0;
    for (int round = 0; round < 150; ++round) {
        const std::string key = "k" + std::to_string(random() % 12) + (random() % 4 == 0 ? "=\n" : "");
        const std::size_t room = SettingsStore::kMaxFileBytes - SettingsStore::encodedSize(store.values());
        // Often just within or just past what is left, sometimes anything up to the whole cap.
        const std::size_t size = random() % 3 == 0 ? random() % SettingsStore::kMaxFileBytes
                                                   : room + 40 - std::min<std::size_t>(room + 40, random() % 80);
        std::string value(size / (random() % 2 + 1), 'v');
        for (std::size_t i = 0; i < value.size(); i += 1 + random() % 64) value[i] = escaped[random() % escaped.size()];
        const auto before = store.values();
        const bool stored =
            random() % 5 == 0 ? store.setInt(key, static_cast<int>(random())) : store.setString(key, value);
        (stored ? accepted : refused) += 1;
        if (!stored) {
            EXPECT_EQ(store.values(), before);
        }
        EXPECT_LE(SettingsStore::encodedSize(store.values()), SettingsStore::kMaxFileBytes);
        EXPECT_EQ(SettingsStore::encodedSize(store.values()), SettingsStore::encode(store.values()).size());
        if (round % 10 == 0) {
            ASSERT_TRUE(store.flush());
            EXPECT_EQ(SettingsStore(file()).values(), store.values());
            EXPECT_FALSE(std::filesystem::exists(data_ / "settings.txt.corrupt"));
        }
    }
    // Both ways were taken often.
    EXPECT_GT(refused, 15U);
    EXPECT_GT(accepted, 15U);
}

TEST_F(SettingsStoreTest, AnUnwritableFolderKeepsSettingsInMemoryWithOneWarning) {
    // A folder that cannot be made (a file is in the way) cannot be written, even by root.
    std::ofstream(data_ / "blocker") << "x";
    testing::internal::CaptureStderr();
    {
        // The scope closes inside the capture, so anything the store prints as it goes away counts
        // towards the single warning.
        SettingsStore store(data_ / "blocker" / "settings.txt");
        store.setInt("Value", 2);
        store.flush();
        store.flush();
        EXPECT_EQ(store.getInt("Value"), 2);
    }
    const std::string warnings = testing::internal::GetCapturedStderr();
    // One warning, however often it fails.
    EXPECT_NE(warnings.find("settings are kept in memory only"), std::string::npos);
    // The first and last places the text is found are the same, so it occurs once although flush
    // was called twice.
    EXPECT_EQ(warnings.find("settings are kept in memory only"), warnings.rfind("settings are kept in memory only"));
}

TEST_F(SettingsStoreTest, EveryWriteAndFlushIsTraced) {
    // The director's own store is used, since its events reach the list the fixture collects.
    auto& store = director().settings();
    store.setInt("Value", 2);
    // Writing the value a missing key would read as is still traced.
    store.setBool("sound", false);
    // The quotes have to be escaped in the JSON line.
    store.setString("name", "say \"hi\"");
    store.flush();
    std::vector<std::string> lines;
    for (const auto& e : events_) lines.push_back(e.toJson());
    // No frame has run, so each time is 0.000, and the events keep the order of the calls.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "{\"t\":0.000,\"ev\":\"setting\",\"key\":\"Value\",\"value\":2}",
                         "{\"t\":0.000,\"ev\":\"setting\",\"key\":\"sound\",\"value\":false}",
                         "{\"t\":0.000,\"ev\":\"setting\",\"key\":\"name\",\"value\":\"say \\\"hi\\\"\"}",
                         "{\"t\":0.000,\"ev\":\"flush\"}",
                     }));
}

}  // namespace
}  // namespace engine::test
