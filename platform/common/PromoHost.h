#pragma once
// The host layer's part in the cross-promotion, played by the desktop and the runner as the
// app's Java layer plays it on a phone: asked "getInformationOfDevice", it writes the device's
// values (made up, and saying they come from the desktop) and calls the game's registered
// handler back.
#include <optional>
#include <string>

#include "engine/bridge/HostBridge.h"

namespace platform {

/// Writes the device values and calls the "getInformationOfDevice" handler, if one is registered.
void answerDeviceInformation(engine::HostBridge& bridge);

/// A bridge that answers the promotion's question and otherwise does what `Bridge` does.
template <class Bridge>
class PromoHostBridge : public Bridge {
public:
    using Bridge::Bridge;

protected:
    void deliver(const std::string& name, const std::optional<engine::ParamMap>& params) override {
        Bridge::deliver(name, params);
        if (name == "getInformationOfDevice") answerDeviceInformation(*this);
    }
};

}  // namespace platform
