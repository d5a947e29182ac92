#pragma once
// What the director hands each service (assets, audio, settings, host bridge, HTTP) when it
// installs it: the trace the service reports to and the asset lookup. So a service can be made
// and tested alone, handed a trace of its own, and no service reaches back up to the director.
#include "engine/core/Trace.h"

namespace engine {

class AssetLocator;

struct ServiceContext {
    Trace* trace = nullptr;
    AssetLocator* assets = nullptr;
};

/// The base of the services: keeps the context it was handed.
class Service {
public:
    void attach(const ServiceContext& context) { context_ = context; }

protected:
    Service() = default;
    ~Service() = default;
    /// The trace to report to; until one is attached, a trace of the service's own that nobody
    /// hears (a store made alone in a test still writes and flushes).
    [[nodiscard]] Trace& trace() const { return context_.trace ? *context_.trace : unattached_; }
    /// The asset lookup; none until one is attached.
    [[nodiscard]] AssetLocator* assets() const { return context_.assets; }

private:
    ServiceContext context_;
    mutable Trace unattached_;
};

}  // namespace engine
