#pragma once

#include <set>
#include <string>

#include "kit/Singlton.h"

// The device identifier the host sent, and the devices that always use the highest image tier.
class DebugIDs : public kit::Singlton<DebugIDs> {
public:
    // Empty until the host sends it; keeps the last value sent.
    std::string deviceId;
    // Empty as shipped; nothing adds to it at run time.
    std::set<std::string> testDeviceIds;

private:
    friend class kit::Singlton<DebugIDs>;
    DebugIDs() = default;
};
