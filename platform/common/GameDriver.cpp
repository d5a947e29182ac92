/*
 * Plays the game without a window or sound card, on the process-wide Director. The constructor
 * installs recording services and a trace listener, launch starts the game, and game time then
 * moves as the methods here step frames. Touches are queued with the dispatcher, logged, and given
 * a frame to act in, while lookups and dumps read the running scene without stepping it. Because
 * the Director is shared, two drivers alive at once would replace each other's services.
 * Destruction leaves fresh services behind for the next user.
 */
#include "platform/common/GameDriver.h"

#include <cxxabi.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <typeinfo>

#include "engine/assets/AssetLocator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/bridge/HostBridge.h"
#include "engine/core/ReplacedFile.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/settings/SettingsStore.h"
#include "game/app/GameEntry.h"
#include "game/app/ScreenRegistry.h"
#include "game/promo/DetailForCrossPromotion.h"
#include "game/promo/PromoKeys.h"
#include "game/promo/ShowCrossPromo.h"
#include "platform/common/PromoHost.h"
#include "platform/common/SceneDump.h"
#include "platform/common/Selector.h"

namespace platform {

using engine::Director;
using engine::TouchDispatcher;
using engine::Vec2;

// The class only declares this type, so code that opens, writes or destroys the stream has to come
// after this definition.
struct GameDriver::TraceFile {
    std::ofstream out;
};

namespace {

// Over every screen's own layers.
constexpr int kPromoPopupZ = 1000;

// Asks Linux's link to the running program, so the result does not depend on the current folder
// unless reading the link fails.
std::filesystem::path executableFolder() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}

// A fresh folder of this run's own, or nothing when none can be made.
std::optional<std::filesystem::path> makeTemporaryFolder() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string; afterwards pattern
    // holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "surgery-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return std::nullopt;
    return pattern;
}

}  // namespace

// Builds services that record sounds and host messages instead of playing or sending them. The
// random seed is marked as given whatever its value, 0 included.
Director::Services headlessServices(const std::filesystem::path& assets, const std::filesystem::path& data,
                                    const std::filesystem::path& settingsFile, std::uint32_t seed) {
    Director::Services services;
    services.assets = std::make_unique<engine::AssetLocator>(assets, data);
    services.audio = std::make_unique<engine::RecordingAudioEngine>();
    // An empty path gives a store without a file, which the destructor uses so that nothing more
    // is written to the run's folder.
    services.settings = settingsFile.empty() ? std::make_unique<engine::SettingsStore>()
                                             : std::make_unique<engine::SettingsStore>(settingsFile);
    services.bridge = std::make_unique<PromoHostBridge<engine::RecordingHostBridge>>();
    services.seed = seed;
    services.seeded = true;
    return services;
}

// The environment variable wins and is not checked for existence. After it come folders relative
// to the program, and last a path fixed at build time or the folder beside the program.
std::filesystem::path defaultAssetFolder() {
    if (const char* env = std::getenv("SURGERY_GAME_ASSETS"); env && *env) return env;
    const auto exe = executableFolder();
    // The first existing folder is taken. For a program in /opt/game/bin the third candidate is
    // /opt/game/share/surgery-game/assets, once weakly_canonical has removed the "..".
    for (const auto& candidate :
         {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / "surgery-game" / "assets"}) {
        if (std::filesystem::is_directory(candidate)) return std::filesystem::weakly_canonical(candidate);
    }
#ifdef SURGERY_GAME_BUILD_ASSETS
    return SURGERY_GAME_BUILD_ASSETS;
#else
    return exe / "assets";
#endif
}

GameDriver::GameDriver(DriverOptions options) : options_(std::move(options)) {
    if (options_.assetsDir.empty()) options_.assetsDir = defaultAssetFolder();
    if (options_.dataDir.empty()) {
        // Without a folder of its own the run saves into the shared temporary folder, which
        // is neither removed at the end nor spared its flushes.
        const auto own = makeTemporaryFolder();
        dataDir_ = own.value_or(std::filesystem::temp_directory_path());
        ownsDataDir_ = own.has_value();
        // Only a folder made for this run is registered as scratch; the destructor withdraws it
        // after removing the folder.
        if (ownsDataDir_) engine::setScratchFolder(dataDir_);
    } else {
        dataDir_ = options_.dataDir;
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        engine::removeStaleTemporaryFiles(dataDir_);
    }

    auto& director = Director::instance();
    director.reset(headlessServices(options_.assetsDir, dataDir_, dataDir_ / "settings.txt", options_.seed));
    // Has to follow the reset, which installs the asset locator that receives the languages.
    director.assets().setLocales(options_.locales);
    director.trace().setClock([] { return Director::instance().gameTime(); });
    // The listener captures this, so the destructor must remove it. Events are kept in memory from
    // here on, which lets openTraceFile write those that came before it. The flush after each line
    // keeps the file current if the run dies.
    listenerId_ = director.trace().addListener([this](const engine::TraceEvent& e) {
        events_.push_back(e);
        if (traceFile_) traceFile_->out << e.toJson() << '\n' << std::flush;
    });
}

GameDriver::~GameDriver() {
    auto& director = Director::instance();
    // Goes before the reset, so that nothing traced during the reset reaches a driver that is
    // being destroyed.
    director.trace().removeListener(listenerId_);
    // Leave the director with fresh in-memory services so the next driver (or test) starts
    // clean; the old settings store is saved before its folder goes.
    director.reset(headlessServices(options_.assetsDir, dataDir_, {}, options_.seed));
    renderer_.reset();
    // A data folder named by the caller is left in place with its contents.
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        engine::setScratchFolder({});
    }
}

void GameDriver::launch() {
    game::onSurfaceCreated(static_cast<int>(options_.size.width), static_cast<int>(options_.size.height),
                           {.promoServer = options_.promoServer, .promoOverTitle = options_.promoOverTitle});
}

// Raises the download flag in the settings before the request starts, then steps frames until the
// answer has been dealt with.
void GameDriver::promoFetch() {
    Director::instance().settings().setBool(game::promo::keys::shouldDownloadXML, true);
    game::DetailForCrossPromotion::create()->callForInformation(screen());
    settleHttp();
}

// The pop-up becomes a child of the scene, not of the screen's layer, so its z order is compared
// with the screen's own. Without a running scene nothing happens.
void GameDriver::promoShow() {
    auto* scene = Director::instance().runningScene();
    auto popup = game::ShowCrossPromo::create();
    if (scene && popup) scene->addChild(popup, kPromoPopupZ);
}

// Each round waits in real time for a request to complete, then runs a frame in which the game can
// take the answer. The pending count is read anew each time because an answer may start another
// request. Returns the number of rounds.
int GameDriver::settleHttp() {
    auto& director = Director::instance();
    auto& http = director.http();
    // Longer than any request may take: the client's own timeouts end it first.
    const std::chrono::milliseconds patience(engine::HttpLimits{}.totalTimeoutMs + 5000);
    int ran = 0;
    while (!director.hasEnded() && !frameLimitReached_ && http.pendingCount() > 0 && http.awaitCompleted(patience)) {
        frames(1);
        ++ran;
    }
    return ran;
}

bool GameDriver::startScreen(const std::string& className, int character) {
    return startScreenNow(className, character);
}

// Stores the character before creating the scene, so code run during creation can already read it.
// An unknown class name returns false and keeps the running scene, but the character stays stored.
bool startScreenNow(const std::string& className, int character) {
    auto& director = Director::instance();
    director.settings().setInt("characerSelect", character);
    auto scene = game::ScreenRegistry::create(className);
    if (!scene) return false;
    director.replaceScene(scene, engine::Transition::none());
    return true;
}

// The limit is tested before each step, so framesRun_ never passes it. With a limit of 100 and 98
// frames run, frames(5) steps twice and sets the flag on the third round. Reaching 100 exactly
// does not set it; asking for one more frame does.
void GameDriver::frames(int count) {
    auto& director = Director::instance();
    for (int i = 0; i < count && !director.hasEnded(); ++i) {
        if (options_.frameLimit != 0 && framesRun_ >= options_.frameLimit) {
            frameLimitReached_ = true;
            return;
        }
        director.stepFrame();
        ++framesRun_;
    }
}

namespace {

// round(seconds × 60) as a frame count that fits an int; none for nonsense.
int framesFor(double seconds) {
    // 0.5 s gives 30 frames, 0.01 s gives 0.6 and so 1, and 0.008 s gives 0.48 and so 0.
    const double n = std::round(seconds * 60.0);
    // Written as a negation so that NaN, which fails any comparison, gives 0 along with zero and
    // negative times.
    if (!(n > 0)) return 0;
    // The bound is tested before the cast, because casting a double beyond int's range is
    // undefined.
    return n >= 2147483647.0 ? 2147483647 : static_cast<int>(n);
}

}  // namespace

void GameDriver::wait(double seconds) { frames(framesFor(seconds)); }

double GameDriver::time() const { return Director::instance().gameTime(); }

// A touch that was refused costs no frame.
void GameDriver::sendTouch(int phase, Vec2 p) {
    if (queueTouch(phase, p)) frames(1);
}

// Queues a touch without stepping, so several can share one frame. Began makes a new finger with
// an id not used before; other phases apply to the finger put down last. With no finger down they
// are neither sent nor logged, and the result is false.
bool GameDriver::queueTouch(int phase, Vec2 p) {
    auto& dispatcher = Director::instance().touchDispatcher();
    const auto ph = static_cast<TouchDispatcher::Phase>(phase);
    if (ph == TouchDispatcher::Phase::Began) {
        touchesDown_.push_back(nextTouchId_++);
    }
    if (touchesDown_.empty()) return false;
    const int id = touchesDown_.back();
    dispatcher.queueTouch(ph, id, p);
    // Indexed by the phase's numeric value, so the labels must stay in the order of the
    // dispatcher's enum.
    static constexpr const char* kKinds[] = {"down", "move", "up", "up"};
    // Logged with the frame count before the step: a tap begun at frame 10 is normally logged as
    // down at 10 and up at 11.
    inputLog_.push_back({Director::instance().frameCount(), kKinds[phase], p});
    if (ph == TouchDispatcher::Phase::Ended) touchesDown_.pop_back();
    return true;
}

void GameDriver::down(Vec2 p) { sendTouch(static_cast<int>(TouchDispatcher::Phase::Began), p); }
void GameDriver::move(Vec2 p) { sendTouch(static_cast<int>(TouchDispatcher::Phase::Moved), p); }
void GameDriver::up(Vec2 p) { sendTouch(static_cast<int>(TouchDispatcher::Phase::Ended), p); }

void GameDriver::tap(Vec2 p) {
    down(p);
    up(p);
}

// Takes one frame for the press, one for each move and one for the release: 0.5 s makes 30 moves
// and 32 frames. With hold the finger stays down, ready for rub or another move.
void GameDriver::drag(Vec2 from, Vec2 to, double seconds, bool hold) {
    down(from);
    // At least one move is made, so a drag of no duration still arrives at its end.
    const int steps = std::max(1, framesFor(seconds));
    for (int i = 1; i <= steps && !frameLimitReached_; ++i) {
        // i starts at 1, so the first move already leaves the start and the last has f = 1. From x
        // 100 to 200 in 4 steps the moves are at 125, 150, 175 and 200.
        const float f = static_cast<float>(i) / static_cast<float>(steps);
        move(from + (to - from) * f);
    }
    if (!hold) up(to);
}

void GameDriver::rub(Vec2 p, int count) { rubMerged(p, count, 1); }

// Moves the finger already down 3 units left and right of p in turn, and stops at once when none
// is down. perFrame is a divisor and must not be 0.
void GameDriver::rubMerged(Vec2 p, int count, int perFrame) {
    const auto moved = static_cast<int>(TouchDispatcher::Phase::Moved);
    for (int i = 0; i < count && !frameLimitReached_; ++i) {
        if (!queueTouch(moved, p + Vec2(i % 2 == 0 ? -3.f : 3.f, 0.f))) return;
        // The second test gives leftover moves their frame: 5 moves at 2 per frame step after
        // moves 2, 4 and 5.
        if ((i + 1) % perFrame == 0 || i + 1 == count) frames(1);
    }
}

void GameDriver::movesInOneFrame(const std::vector<Vec2>& windowPoints) {
    if (windowPoints.empty() || !hasTouchDown()) return;
    for (const Vec2 p : windowPoints) queueTouch(static_cast<int>(TouchDispatcher::Phase::Moved), p);
    frames(1);
}

bool GameDriver::hasTouchDown() const { return !touchesDown_.empty(); }

// Only queues and logs the key; unlike the touch methods it steps no frame, so the caller has to.
void GameDriver::back() {
    Director::instance().touchDispatcher().queueBackKey();
    inputLog_.push_back({Director::instance().frameCount(), "back", {}});
}
void GameDriver::background() { Director::instance().enterBackground(); }
void GameDriver::foreground() { Director::instance().enterForeground(); }

// A point target is returned as written, without needing a scene. A node gives the centre of its
// box in world coordinates plus the selector's offset, as they stand at this moment.
std::optional<Vec2> GameDriver::resolve(const std::string& target, std::string* error) const {
    auto parsed = Selector::parse(target, error);
    if (!parsed) return std::nullopt;
    if (parsed->isPoint()) return parsed->point;
    engine::Node* node = nullptr;
    if (parsed->kind == Selector::Kind::Image) node = findImage(parsed->image, parsed->nth);
    else node = findTagPath(parsed->tags);
    if (!node) {
        if (error) *error = "nothing matches " + target;
        return std::nullopt;
    }
    return node->worldBoundingBox().center() + parsed->offset;
}

// A selector that names a point has no node and gives null, as does one that cannot be parsed. An
// offset is ignored.
engine::Node* GameDriver::find(const std::string& selector) const {
    auto parsed = Selector::parse(selector, nullptr);
    if (!parsed || parsed->isPoint()) return nullptr;
    if (parsed->kind == Selector::Kind::Image) return findImage(parsed->image, parsed->nth);
    return findTagPath(parsed->tags);
}

namespace {

// Searches depth first, a node before its children. remaining is shared by the whole recursion and
// falls only on a match: for the second match it goes from 2 to 1, then to 0, and that node is
// returned.
engine::Node* findImageIn(engine::Node* node, const std::string& image, int& remaining) {
    if (node->imageName() == image && --remaining == 0) return node;
    for (const auto& child : node->children()) {
        if (auto* found = findImageIn(child.get(), image, remaining)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* GameDriver::findImage(const std::string& imageName, int nth) const {
    auto* scene = Director::instance().runningScene();
    // nth counts from 1; a countdown from 0 or below would never meet 0.
    if (!scene || nth < 1) return nullptr;
    int remaining = nth;
    return findImageIn(scene, imageName, remaining);
}

// Each tag is looked up among the children of the node before it, starting below the screen's
// layer. A missing step gives null, and so does an empty path.
engine::Node* GameDriver::findTagPath(const std::vector<int>& tags) const {
    engine::Node* node = screen();
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return tags.empty() ? nullptr : node;
}

// The screen is the scene's first child, which is why promoShow's pop-up, added to the scene, is
// not found through it by tag path.
engine::Node* GameDriver::screen() const {
    auto* scene = Director::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return scene->children().front().get();
}

std::string GameDriver::sceneName() const {
    auto* scene = Director::instance().runningScene();
    if (!scene) return {};
    if (!scene->name().empty()) return scene->name();
    // A scene made outside the registry: fall back to its layer's class name.
    auto* layer = screen();
    if (!layer) return {};
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*layer).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*layer).name();
    // Keeps what follows the last "::", so a::b::C becomes C.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

// A node is shown only if it and all its ancestors are visible; one hidden parent is enough for
// false. Position and opacity play no part.
bool GameDriver::isShown(const engine::Node* node) {
    for (; node; node = node->parent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool GameDriver::hasEnded() const { return Director::instance().hasEnded(); }

// The renderer is made on the first call and kept, so a later change of the environment variable
// has no effect. Drawing steps no frame, and false means no renderer or a failed save.
bool GameDriver::screenshot(const std::filesystem::path& pngFile) {
    if (!renderer_) {
        // SURGERY_GAME_SCREENSHOT_RENDERER names one of SDL's render drivers to draw with
        // instead of the software renderer: "opengles2" draws as a phone does.
        const char* driver = std::getenv("SURGERY_GAME_SCREENSHOT_RENDERER");
        renderer_ = driver && *driver ? engine::SdlRenderer::offscreenOnDriver(options_.size, driver)
                                      : engine::SdlRenderer::offscreen(options_.size);
    }
    if (!renderer_) return false;
    Director::instance().draw(*renderer_);
    return renderer_->saveScreenshot(pngFile);
}

std::string GameDriver::dumpJson() const {
    auto* scene = Director::instance().runningScene();
    return scene ? sceneToJson(*scene) : std::string("null");
}

// Copies the events from index on. A caller that remembers the count it has seen gets just the new
// ones, or an empty list when there are none.
std::vector<engine::TraceEvent> GameDriver::eventsSince(std::size_t index) const {
    if (index >= events_.size()) return {};
    return {events_.begin() + static_cast<std::ptrdiff_t>(index), events_.end()};
}

// Writes the events gathered so far first, so the file covers the run since construction.
// traceFile_ is replaced last: if opening fails, an earlier trace file stays in use.
bool GameDriver::openTraceFile(const std::filesystem::path& file) {
    auto tf = std::make_unique<TraceFile>();
    tf->out.open(file, std::ios::out | std::ios::trunc);
    if (!tf->out) return false;
    for (const auto& e : events_) tf->out << e.toJson() << '\n';
    tf->out.flush();
    traceFile_ = std::move(tf);
    return true;
}

}  // namespace platform
