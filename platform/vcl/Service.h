#pragma once
// One process-wide current instance per service interface, with a scoped override for tests
// (and for programs that want a different production service). Main thread only.
//
//   MessageBoxes& boxes = MessageBoxService();          // production unless overridden
//   RecordingMessageBoxes recorder;
//   ScopedService<MessageBoxes> use(recorder);           // until the end of the scope

namespace korvan::vcl {

template <class Interface>
struct ServiceOverride {
    static inline Interface* current = nullptr;
};

// The overriding instance when one is installed, else `production`.
template <class Interface>
Interface& CurrentService(Interface& production) {
    Interface* o = ServiceOverride<Interface>::current;
    return o ? *o : production;
}

// Installs `instance` as the current service for the lifetime of this object; nests.
template <class Interface>
class ScopedService {
public:
    explicit ScopedService(Interface& instance) : previous_(ServiceOverride<Interface>::current) {
        ServiceOverride<Interface>::current = &instance;
    }
    ~ScopedService() { ServiceOverride<Interface>::current = previous_; }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Interface* previous_;
};

}  // namespace korvan::vcl
