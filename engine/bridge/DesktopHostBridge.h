#pragma once
// The desktop game has no host layer: its bridge prints what it is sent.
#include "engine/bridge/HostBridge.h"

namespace engine {

/// Prints each message to standard output (the desktop game has no host layer).
class DesktopHostBridge : public HostBridge {
protected:
    void deliver(const std::string& name, const std::optional<ParamMap>& params) override;
};

}  // namespace engine
