#pragma once
// Whole notches of a mouse wheel: the turn is added up in the wheel's eighths of a degree and
// each 120 of them is one notch; what is left waits for the next turn (fine-grained wheels).

namespace korvan::mainwindow::autopilot {

class WheelNotches {
public:
    static constexpr int kNotchEighths = 120;

    // The notches that `angleDeltaY` completes, signed (up is positive).
    int Take(int angleDeltaY)
    {
        eighths_ += angleDeltaY;
        const int notches = eighths_ / kNotchEighths;
        eighths_ -= notches * kNotchEighths;
        return notches;
    }

private:
    int eighths_ = 0;
};

}  // namespace korvan::mainwindow::autopilot
