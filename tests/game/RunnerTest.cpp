// The scripted runner: its script language, its trace and its outputs, on the real title screen.
#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <set>
#include <sstream>

#include "tests/game/GameFixture.h"
#include "platform/headless/ScriptRunner.h"

namespace game::test {
namespace {

// Checks the script runner from script text to result. The parsing tests hand short scripts to
// platform::parseScriptText and look at the error text or the parsed commands. The others start a
// game with prepare or launch, then play scripts on it through run, which parses and runs against
// the fixture's one driver, so time and frames carry over from one run to the next. Its status
// separates the stages: 2 for text that does not parse, 1 for a command that fails while playing,
// 0 for success.
class RunnerTest : public GameFixture {
protected:
    // Nothing is played when parsing fails. The text in errors is replaced on each call, not
    // appended to, and a run without messages leaves it empty. The name test.script is what
    // messages carry before the line number.
    int run(const std::string& text, std::string* errors = nullptr) {
        std::ostringstream err;
        auto script = platform::parseScriptText(text, "test.script", err);
        if (!script) {
            if (errors) *errors = err.str();
            return 2;
        }
        const int status = platform::runScript(driver(), *script, err);
        if (errors) *errors = err.str();
        return status;
    }
    std::filesystem::path temp(const std::string& name) { return driver().dataDir() / name; }
};

TEST(ScriptParsing, BadLinesNameTheirFileLineAndReason) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait needs SECONDS"},
        {"wait -1", "wait needs SECONDS"},
        {"tap 10", "bad target"},
        {"tap @colour:red", "unknown selector"},
        {"tap @image:x.png#0", "bad match number"},
        {"tap @tag:1/a", "bad tag 'a'"},
        {"tap @tag:99+3", "bad offset"},
        {"drag 1 2", "missing target"},
        {"rub 1 2 x", "rub needs a COUNT"},
        {"expect colour red", "unknown expectation"},
        {"screenshot", "screenshot needs one FILE"},
        {"back now", "unexpected 'now'"},
    };
    // The bad line comes third, after a valid command and a comment, so the expected s.script:3
    // also proves that comment lines are counted.
    for (const auto& c : cases) {
        std::ostringstream err;
        const std::string text = std::string("wait 1\n# a comment\n") + c.line + "\n";
        EXPECT_FALSE(platform::parseScriptText(text, "s.script", err)) << c.line;
        EXPECT_NE(err.str().find("s.script:3: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.reason), std::string::npos) << c.line << " gave " << err.str();
    }
}

TEST(ScriptParsing, NumbersARunCannotActOnAreErrorsOfTheirLine) {
    // Each once ran no frame, or tens of millions, and reported success.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"wait 1e10", "SECONDS 1e+10 is out of range"},
        {"wait inf", "SECONDS inf is not a finite number"},
        {"wait nan", "SECONDS nan is not a finite number"},
        {"wait 1e400", "SECONDS inf is not a finite number"},
        {"drag 1 1 2 2 1e9", "SECONDS 1e+09 is out of range"},
        {"rub 1 1 1e8", "COUNT 1e+08 is out of range"},
        {"rub 1 1 1e30", "COUNT 1e+30 is out of range"},
        {"tap 1e30 5", "a coordinate 1e+30 is out of range"},
        {"down 5 nan", "a coordinate nan is not a finite number"},
        {"tap @tag:1+1e30,0", "an offset 1e+30 is out of range"},
    };
    // Position and reason are matched as one string, so the reason must follow the line number
    // directly. 1e400 is too large for a double and is reported as inf, which is why its message
    // speaks of a finite number, not of the range.
    for (const auto& c : cases) {
        std::ostringstream err;
        EXPECT_FALSE(platform::parseScriptText(std::string("wait 1\n") + c.line + "\n", "s.script", err)) << c.line;
        EXPECT_NE(err.str().find(std::string("s.script:2: ") + c.reason), std::string::npos)
            << c.line << " gave " << err.str();
    }
    // A day of game time and points far off the window are still fine.
    std::ostringstream err;
    // 86400 s at 60 frames a second is 5184000 frames, the same figure as the rub COUNT, which
    // takes one frame for each count.
    EXPECT_TRUE(platform::parseScriptText("wait 86400\ntap -1e6 1e6\nrub 1 1 5184000\n", "s.script", err)) << err.str();
}

// A # inside a word, as in #2, belongs to the selector, while the one after spaces starts a
// comment. The two numbers of a plain point are kept together as one target, "10 20".
TEST(ScriptParsing, TargetsOffsetsAndComments) {
    std::ostringstream err;
    auto script = platform::parseScriptText(
        "tap @image:close_box.png#2+-12,4   # the second box\n"
        "drag 10 20 @tag:99/99 1.5 hold\n"
        "rub @tag:7 30\n"
        "expect hidden @image:a.png\n",
        "s.script", err);
    ASSERT_TRUE(script) << err.str();
    ASSERT_EQ(script->commands.size(), 4u);
    EXPECT_EQ(script->commands[0].targets[0], "@image:close_box.png#2+-12,4");
    EXPECT_EQ(script->commands[1].targets[0], "10 20");
    EXPECT_DOUBLE_EQ(script->commands[1].seconds, 1.5);
    EXPECT_TRUE(script->commands[1].hold);
    EXPECT_EQ(script->commands[2].count, 30);
    // The two words of the script become a single verb joined by a hyphen.
    EXPECT_EQ(script->commands[3].verb, "expect-hidden");

    // The + opens the offset and the minus belongs to its first number, so +-12,4 reads as x -12
    // and y 4.
    auto sel = platform::Selector::parse("@image:close_box.png#2+-12,4", nullptr);
    ASSERT_TRUE(sel);
    EXPECT_EQ(sel->image, "close_box.png");
    EXPECT_EQ(sel->nth, 2);
    EXPECT_EQ(sel->offset, engine::Vec2(-12, 4));
}

TEST_F(RunnerTest, PlaysTheTitleAndWritesTraceDumpAndScreenshot) {
    // prepare comes without launch here so that the trace file is open before the first scene
    // appears; opened later, it would miss the Splash line checked below.
    prepare({360, 640}, 7);
    const auto traceFile = temp("trace.jsonl");
    ASSERT_TRUE(driver().openTraceFile(traceFile));
    driver().launch();
    std::string errors;
    const auto dump = temp("title.json"), shot = temp("title.png");
    // The wait of 3.5 s runs past the bridge message expected at 3.000.
    ASSERT_EQ(
        run("wait 3.5\nexpect scene Splash\ndump " + dump.string() + "\nscreenshot " + shot.string() + "\n", &errors),
        0)
        << errors;

    // The trace: JSON lines in the documented shapes, in order.
    std::ifstream in(traceFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    bool sawTitle = false, sawBoast = false;
    for (const auto& line : lines) {
        // rfind with position 0 matches only at the start of the line, so this is a prefix test.
        EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
        if (line.find("\"ev\":\"scene\",\"name\":\"Splash\",\"transition\":\"none\"") != std::string::npos)
            sawTitle = true;
        // The whole line is compared, which fixes the time at three decimals and allows no further
        // fields.
        if (line == "{\"t\":3.000,\"ev\":\"bridge\",\"name\":\"showCharBoast\"}") sawBoast = true;
    }
    EXPECT_TRUE(sawTitle);
    EXPECT_TRUE(sawBoast);

    // The dump: the scene graph from the scene down.
    std::ifstream dumpIn(dump);
    std::string json((std::istreambuf_iterator<char>(dumpIn)), std::istreambuf_iterator<char>());
    EXPECT_EQ(json.rfind("{\"type\":\"Scene\"", 0), 0u) << json.substr(0, 80);
    // A key passes if it occurs anywhere in the dump; those ending in a bracket must also hold
    // arrays.
    for (const char* key :
         {"\"image\":", "\"tag\":", "\"z\":", "\"visible\":", "\"opacity\":", "\"position\":[", "\"scale\":[",
          "\"rotation\":", "\"anchor\":[", "\"contentSize\":[", "\"box\":[", "\"children\":["})
        EXPECT_NE(json.find(key), std::string::npos) << key;

    // The screenshot shows something: many different colours, not one flat fill.
    SDL_Surface* image = IMG_Load(shot.string().c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    // The conversion makes a copy with four bytes per pixel whatever the PNG held, so the loop
    // below can read a pixel as one Uint32. The loaded surface is freed before the check, so a
    // failed conversion does not leak it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(image);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 360);
    EXPECT_EQ(rgba->h, 640);
    std::set<Uint32> colours;
    for (int y = 0; y < rgba->h; y += 4) {
        // pitch counts bytes and may exceed four times the width, so the row is found through a
        // byte pointer before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(rgba);
    // Every fourth pixel both ways gives 90 x 160 = 14400 samples, of which more than 50 must
    // differ in colour.
    EXPECT_GT(colours.size(), 50u);
}

TEST_F(RunnerTest, FailedExpectationsStopWithTheirLine) {
    launch({360, 640});
    std::string errors;
    EXPECT_EQ(run("wait 0.5\nexpect scene SelectionScreen\nwait 10\n", &errors), 1);
    EXPECT_NE(errors.find("test.script:2: expected scene SelectionScreen, found Splash"), std::string::npos) << errors;
    // Only the first wait has passed, about 0.5 s; had the last one run, the time would be above
    // 10.
    EXPECT_LT(driver().time(), 1.0);  // the rest of the script did not run

    // The line parses, so the failure comes while playing and gives 1, not 2.
    EXPECT_EQ(run("move 10 10\n", &errors), 1);
    EXPECT_NE(errors.find("move without a touch down"), std::string::npos) << errors;
}

// Seconds turn into frames at 60 a second: a drag of 0.25 s is one frame for the press, 15 for the
// moves and one for the release. With hold the release is left out, and the following up supplies
// that last frame.
TEST_F(RunnerTest, CommandsTakeTheirFrames) {
    launch({360, 640});
    struct Case {
        const char* script;
        int frames;
    } cases[] = {
        {"wait 0.5\n", 30},
        {"tap 5 5\n", 2},
        {"down 5 5\nmove 6 6\nup 6 6\n", 3},
        {"drag 5 5 50 50 0.25\n", 1 + 15 + 1},
        {"drag 5 5 50 50 0.25 hold\nup 5 5\n", 1 + 15 + 1},
        {"down 5 5\nrub 20 20 12\nup 20 20\n", 1 + 12 + 1},
        {"background\nforeground\nexpect scene Splash\n", 0},
    };
    // The cases share one game, so frames are counted as a difference, and each case lifts its
    // finger before the next begins.
    for (const auto& c : cases) {
        const auto before = director().frameCount();
        std::string errors;
        ASSERT_EQ(run(c.script, &errors), 0) << c.script << errors;
        EXPECT_EQ(director().frameCount() - before, static_cast<std::uint64_t>(c.frames)) << c.script;
    }
}

}  // namespace
}  // namespace game::test
