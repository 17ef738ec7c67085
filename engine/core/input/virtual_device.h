// The device layer's binding of physical devices to virtual ids: a filter lists, per virtual
// button id and virtual axis id, the input codes that drive it; a virtual device holds
// (physical device, filter) pairs and answers for the first that does. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/input/input_device.h"
#include "engine/core/memory/ref_counted.h"

namespace nq::input {

class SimpleFilter : public RRefCounted {
public:
    static constexpr int kButtonIds = 201;
    static constexpr int kAxisIds = 51;
    static constexpr int kCodesPerId = 8;

    // Adding to an id that already lists eight codes, or to an unknown id, does nothing.
    void addButton(int virtualId, int code);
    void addAxis(int virtualId, int code);

    struct Codes {
        int count = 0;
        int codes[kCodesPerId] = {};
    };
    const Codes& buttonCodes(int virtualId) const;
    const Codes& axisCodes(int virtualId) const;

private:
    Codes buttons_[kButtonIds];
    Codes axes_[kAxisIds];
};

class VirtualDevice : public RRefCounted {
public:
    void bind(RRef<PhysicalDevice> device, RRef<SimpleFilter> filter);
    // Some code of the id's list is present and down on its bound device.
    bool isDown(int virtualId) const;
    // The first present and valid axis of the id's list, in binding order; 0 when none.
    float axis(int virtualAxisId) const;
    std::size_t bindingCount() const { return bindings_.size(); }

private:
    struct Binding {
        RRef<PhysicalDevice> device;
        RRef<SimpleFilter> filter;
    };
    std::vector<Binding> bindings_;
};

// The filters the local player's port binds to its keyboard and its controller.
RRef<SimpleFilter> makeKeyboardFilter();
RRef<SimpleFilter> makeControllerFilter();

}  // namespace nq::input
