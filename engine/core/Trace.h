#pragma once
// What the game did, as seen from outside: scenes started, messages to the host, sounds played,
// settings written, requests, log lines, missing files. The runner writes these as JSON lines;
// tests read them back. Services report here; listeners subscribe.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using TraceValue = std::variant<bool, int, std::string>;
using ParamMap = std::map<std::string, std::string>;

struct TraceEvent {
    // HttpCompleted is written as an "http" event too, told apart by its "status" field.
    enum class Kind { Scene, Bridge, Sound, Music, Setting, Flush, Http, HttpCompleted, Log, Missing, End };
    Kind kind = Kind::Log;
    double time = 0.0;               // game seconds since launch
    std::string name;                // scene / bridge message / setting key
    std::string op;                  // sound and music operation
    std::string file;                // sound, music, missing
    std::string transition;          // scene: "none", "fade", "progress"
    double duration = 0.0;           // scene transition duration
    std::optional<ParamMap> params;  // bridge parameter set, when one was sent
    TraceValue value;                // setting value
    std::string url, tag;            // http
    long status = 0;                 // http completion: the status code (0 when no answer came)
    std::string error;               // http completion: why it failed (empty when it succeeded)
    std::string text;                // log

    /// One JSON object in the documented shape, without a newline.
    [[nodiscard]] std::string toJson() const;
};

class Trace {
public:
    using Listener = std::function<void(const TraceEvent&)>;
    using Clock = std::function<double()>;

    /// Returns an id for removeListener.
    int addListener(Listener l);
    void removeListener(int id);
    void setClock(Clock c) { clock_ = std::move(c); }

    void scene(const std::string& name, const std::string& transition, double duration);
    void bridge(const std::string& name, const std::optional<ParamMap>& params);
    void sound(const std::string& op, const std::string& file);
    void music(const std::string& op, const std::string& file);
    void setting(const std::string& key, const TraceValue& value);
    void flush();
    /// A request as it is sent.
    void http(const std::string& url, const std::string& tag);
    /// Its completion, as it is delivered: the same event with the status (and the failure).
    void httpCompleted(const std::string& url, const std::string& tag, long status, const std::string& error);
    void log(const std::string& text);
    void missing(const std::string& file);
    void end();

private:
    void emit(TraceEvent e);
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    Clock clock_;
};

}  // namespace engine
