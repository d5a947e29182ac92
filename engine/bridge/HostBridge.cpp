/*
 * Traces each outgoing message before handing it to the derived bridge, and keeps the handlers for
 * calls coming the other way.
 */
#include "engine/bridge/HostBridge.h"


namespace engine {

void HostBridge::sendMessage(const std::string& name) {
    trace().bridge(name, std::nullopt);
    deliver(name, std::nullopt);
}

void HostBridge::sendMessage(const std::string& name, const ParamMap& params) {
    trace().bridge(name, params);
    deliver(name, params);
}

void HostBridge::registerCallback(const std::string& group, const std::string& name, Callback cb) {
    // A second registration under the same group and name replaces the first.
    callbacks_[{group, name}] = std::move(cb);
}

bool HostBridge::invokeCallback(const std::string& group, const std::string& name, const ParamMap& params) {
    auto it = callbacks_.find({group, name});
    // An empty handler counts as unregistered, since calling an empty std::function throws.
    if (it == callbacks_.end() || !it->second) return false;
    const Callback cb = it->second;  // the handler may register another under its own name
    cb(params);
    return true;
}

}  // namespace engine
