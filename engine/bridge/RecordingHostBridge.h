#pragma once
// The bridge of tests and the runner: it keeps what it is sent.
#include <vector>

#include "engine/bridge/HostBridge.h"

namespace engine {

/// Keeps each message (tests and the runner; the trace sees them too).
class RecordingHostBridge : public HostBridge {
public:
    struct Message {
        std::string name;
        std::optional<ParamMap> params;
    };
    [[nodiscard]] const std::vector<Message>& messages() const { return messages_; }

protected:
    void deliver(const std::string& name, const std::optional<ParamMap>& params) override {
        messages_.push_back({name, params});
    }

private:
    std::vector<Message> messages_;
};

}  // namespace engine
