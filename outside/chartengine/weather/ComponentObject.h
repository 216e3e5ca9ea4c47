#pragma once
// What every object of the weather component is: counted by shared pointers, handed between
// its objects by number (the route analyser's inputs) and asked for its faces with casts.

namespace ce::weather {

class ComponentObject {
public:
    virtual ~ComponentObject() = default;
};

}  // namespace ce::weather
