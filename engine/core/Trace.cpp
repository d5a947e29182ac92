/*
 * Turns each reported action into a TraceEvent and hands it to the listeners. The reporting
 * methods differ only in which fields they fill; they end in emit, which stamps the time and calls
 * the listeners one after another on the caller's thread, before the report returns. toJson stands
 * apart: a listener can call it when it wants text, and it writes the fields that belong to the
 * event's kind.
 */
#include "engine/core/Trace.h"

#include <algorithm>

#include "engine/core/Json.h"

namespace engine {

namespace {

const char* eventName(TraceEvent::Kind k) {
    switch (k) {
        case TraceEvent::Kind::Scene: return "scene";
        case TraceEvent::Kind::Bridge: return "bridge";
        case TraceEvent::Kind::Sound: return "sound";
        case TraceEvent::Kind::Music: return "music";
        case TraceEvent::Kind::Setting: return "setting";
        case TraceEvent::Kind::Flush: return "flush";
        case TraceEvent::Kind::Http:
        case TraceEvent::Kind::HttpCompleted: return "http";
        case TraceEvent::Kind::Log: return "log";
        case TraceEvent::Kind::Missing: return "missing";
        case TraceEvent::Kind::End: return "end";
    }
    // Reached only by a value outside the enum, since the switch covers every named kind.
    return "log";
}

std::string valueJson(const TraceValue& v) {
    // A TraceValue that was not set holds its first alternative, so it comes out as false.
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    return json::quote(std::get<std::string>(v));
}

}  // namespace

std::string TraceEvent::toJson() const {
    // A flush at 1.5 seconds becomes {"t":1.500,"ev":"flush"}.
    std::string s = "{\"t\":" + json::fixed(time, 3) + ",\"ev\":\"" + eventName(kind) + "\"";
    // raw goes in as it is: it must already be valid JSON, so strings pass through json::quote
    // first.
    auto field = [&s](const char* key, const std::string& raw) {
        s += ",\"";
        s += key;
        s += "\":";
        s += raw;
    };
    switch (kind) {
        case Kind::Scene:
            field("name", json::quote(name));
            field("transition", json::quote(transition));
            field("duration", json::shortDecimal(duration));
            break;
        case Kind::Bridge:
            field("name", json::quote(name));
            // No set leaves the field out, while an empty set is written as {}.
            if (params) {
                std::string p = "{";
                for (const auto& [k, v] : *params) {
                    // Longer than the opening brace means a pair is already there. The map is
                    // sorted, so the same parameters give the same text.
                    if (p.size() > 1) p += ',';
                    p += json::quote(k) + ":" + json::quote(v);
                }
                field("params", p + "}");
            }
            break;
        case Kind::Sound:
        case Kind::Music:
            field("op", json::quote(op));
            if (!file.empty()) field("file", json::quote(file));
            break;
        case Kind::Setting:
            field("key", json::quote(name));
            field("value", valueJson(value));
            break;
        case Kind::Http:
            field("url", json::quote(url));
            field("tag", json::quote(tag));
            break;
        case Kind::HttpCompleted:
            field("url", json::quote(url));
            field("tag", json::quote(tag));
            // Written even when 0, so a completion without an answer still differs from the
            // request.
            field("status", std::to_string(status));
            if (!error.empty()) field("error", json::quote(error));
            break;
        case Kind::Log: field("text", json::quote(text)); break;
        case Kind::Missing: field("file", json::quote(file)); break;
        case Kind::Flush:
        case Kind::End: break;
    }
    return s + "}";
}

int Trace::addListener(Listener l) {
    // Ids count up from 1 and aren't reused after a removal, so an old id can't remove a newer
    // listener.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
}

void Trace::removeListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
}

void Trace::emit(TraceEvent e) {
    // Without a clock, events are stamped 0.
    e.time = clock_ ? clock_() : 0.0;
    // A listener may add or remove listeners while it runs.
    const auto current = listeners_;
    // Walking the copy, a listener removed during this event still hears it and one added hears
    // only later events. An event emitted from inside a listener is delivered in full before the
    // remaining listeners get the outer one.
    for (const auto& [id, l] : current) {
        // Calling an empty std::function would throw.
        if (l) l(e);
    }
}

void Trace::scene(const std::string& name, const std::string& transition, double duration) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Scene;
    e.name = name;
    e.transition = transition;
    e.duration = duration;
    emit(std::move(e));
}

void Trace::bridge(const std::string& name, const std::optional<ParamMap>& params) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Bridge;
    e.name = name;
    e.params = params;
    emit(std::move(e));
}

void Trace::sound(const std::string& op, const std::string& file) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Sound;
    e.op = op;
    e.file = file;
    emit(std::move(e));
}

void Trace::music(const std::string& op, const std::string& file) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Music;
    e.op = op;
    e.file = file;
    emit(std::move(e));
}

void Trace::setting(const std::string& key, const TraceValue& value) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Setting;
    // The key travels in name; toJson writes it back under "key".
    e.name = key;
    e.value = value;
    emit(std::move(e));
}

void Trace::flush() {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Flush;
    emit(std::move(e));
}

void Trace::http(const std::string& url, const std::string& tag) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Http;
    e.url = url;
    e.tag = tag;
    emit(std::move(e));
}

void Trace::httpCompleted(const std::string& url, const std::string& tag, long status, const std::string& error) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::HttpCompleted;
    e.url = url;
    e.tag = tag;
    e.status = status;
    e.error = error;
    emit(std::move(e));
}

// Reached from logLine for each game line while this trace is attached.
void Trace::log(const std::string& text) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Log;
    e.text = text;
    emit(std::move(e));
}

void Trace::missing(const std::string& file) {
    TraceEvent e;
    e.kind = TraceEvent::Kind::Missing;
    e.file = file;
    emit(std::move(e));
}

void Trace::end() {
    TraceEvent e;
    e.kind = TraceEvent::Kind::End;
    emit(std::move(e));
}

}  // namespace engine
