#pragma once
// Root of the table library's classes: every object of the library can be deleted through a
// cObject pointer.

namespace korvan::core {

class cObject {
public:
    cObject() = default;
    virtual ~cObject() = default;
    cObject(const cObject&) = default;
    cObject& operator=(const cObject&) = default;
};

}  // namespace korvan::core
