#pragma once
// The one channel from the game to the app's host (Java) layer: named messages, sent with no
// parameter set, with an empty set or with a set; the game never waits for an answer. The
// host may call back named native handlers registered here.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Service.h"
#include "engine/core/Trace.h"

namespace engine {

class HostBridge : public Service {
public:
    using Callback = std::function<void(const ParamMap&)>;
    virtual ~HostBridge() = default;

    /// Without a parameter set.
    void sendMessage(const std::string& name);
    /// With a parameter set (possibly empty).
    void sendMessage(const std::string& name, const ParamMap& params);

    void registerCallback(const std::string& group, const std::string& name, Callback cb);
    /// The host calls a registered handler; false when none is registered.
    bool invokeCallback(const std::string& group, const std::string& name, const ParamMap& params);

protected:
    virtual void deliver(const std::string& name, const std::optional<ParamMap>& params) = 0;

private:
    std::map<std::pair<std::string, std::string>, Callback> callbacks_;
};

}  // namespace engine

// The implementations, for code that includes only this header.
#include "engine/bridge/DesktopHostBridge.h"
#include "engine/bridge/RecordingHostBridge.h"
