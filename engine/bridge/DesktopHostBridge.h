#pragma once
// The desktop game has no host layer: its bridge prints what it is sent.
#include "engine/bridge/HostBridge.h"

namespace engine {

/// Prints each message to standard output (the desktop game has no host layer), or, when
/// quiet, only hands it to the trace.
class DesktopHostBridge : public HostBridge {
public:
    explicit DesktopHostBridge(bool print = true) : print_(print) {}

protected:
    void deliver(const std::string& name, const std::optional<ParamMap>& params) override;

private:
    bool print_;
};

}  // namespace engine
