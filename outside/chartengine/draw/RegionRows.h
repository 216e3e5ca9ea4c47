#pragma once
// A clip of whole pixels over a frame, row by row: the box of the frame's pixels inside the
// clip's bounds and, for a region of more than one rectangle, each row's spans of columns inside
// it. What writes pixels straight into a frame asks it which of them the clip holds.

#include <QRegion>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace ce {

class RegionRows {
public:
    // A column span of a row inside the clip: [first, end).
    using Span = std::pair<int, int>;

    // Clips to the region (device pixels) over a frame of `width` by `height` pixels; null: the
    // whole frame.
    void set(const QRegion* region, int width, int height);

    // The box of the frame's pixels inside the clip's bounds (the clip itself when it is one
    // rectangle), and the rows the clip holds pixels of (boxTop() to rowsBottom(), none when the
    // box is empty).
    int boxLeft() const { return boxLeft_; }
    int boxTop() const { return boxTop_; }
    int boxWidth() const { return boxWidth_; }
    int boxHeight() const { return boxHeight_; }
    // The clip's bounds, which may reach beyond the frame: the rows and columns Qt's fills take
    // as their clip.
    const QRect& bounds() const { return bounds_; }
    int rowsTop() const { return rowsTop_; }
    int rowsBottom() const { return rowsBottom_; }
    // Whether the clip is a region of more than one rectangle: only then do rows have spans.
    bool spanned() const { return spanned_; }
    // The spans of row y of the frame (spanned() only), left to right: none outside the box.
    std::span<const Span> spansOf(int y) const
    {
        if (unsigned(y - boxTop_) >= unsigned(boxHeight_)) return {};
        const Row& row = rows_[size_t(y - boxTop_)];
        return {spans_.data() + row.first, row.last - row.first};
    }
    bool contains(int x, int y) const
    {
        if (unsigned(x - boxLeft_) >= unsigned(boxWidth_) || unsigned(y - boxTop_) >= unsigned(boxHeight_)) return false;
        if (!spanned_) return true;
        for (const Span& s : spansOf(y))
            if (x >= s.first && x < s.second) return true;
        return false;
    }

private:
    struct Row {
        uint32_t first = 0, last = 0;  // its spans in spans_
    };
    bool spanned_ = false;
    QRect bounds_;
    int boxLeft_ = 0, boxTop_ = 0, boxWidth_ = 0, boxHeight_ = 0;
    int rowsTop_ = 0, rowsBottom_ = -1;
    std::vector<Row> rows_;  // the box's rows, from its top
    std::vector<Span> spans_;
};

}  // namespace ce
