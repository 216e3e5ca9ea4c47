#pragma once
// A spiral LED: ten segments wound round a centre, the segments up to the current position lit.
// A busy indicator that advances one position per step and wraps from the last to the first.

#include <QWidget>

namespace korvan::iocomp {

class ILedSpiral final : public QWidget {
public:
    static constexpr int kSegments = 10;

    explicit ILedSpiral(QWidget* parent = nullptr);

    int Position() const { return position_; }
    // 0..kSegments-1; other values are brought into range.
    void SetPosition(int position);
    // One position on, from the last back to 0.
    void Advance() { SetPosition(position_ == kSegments - 1 ? 0 : position_ + 1); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int position_ = 0;
};

}  // namespace korvan::iocomp
