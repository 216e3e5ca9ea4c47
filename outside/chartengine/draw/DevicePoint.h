#pragma once
// A position on the device: pixels of the painter, origin top left, y downwards.

namespace ce {

struct DevicePoint {
    float x = 0, y = 0;
};

}  // namespace ce
