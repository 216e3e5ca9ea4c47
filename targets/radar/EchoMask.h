#pragma once
// The echo mask: one byte per pixel of the chart view, the strongest echo level that falls on
// it, and the line drawing that writes it. Rows and columns are the view's window pixels (row 0
// at the top); every write keeps the larger of the old value and the new level and skips pixels
// outside the mask.

#include <QPoint>

#include <cstdint>
#include <vector>

namespace korvan::targets {

struct EchoMask {
    int width = 0, height = 0;
    std::vector<uint8_t> levels;  // width * height, row by row from the top

    void Resize(int w, int h)
    {
        width = w, height = h;
        levels.assign(size_t(w) * size_t(h), 0);
    }
    void Clear() { std::fill(levels.begin(), levels.end(), uint8_t(0)); }
    void Put(int x, int y, uint8_t level)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t& v = levels[size_t(y) * size_t(width) + size_t(x)];
        if (level > v) v = level;
    }
    uint8_t At(int x, int y) const { return levels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Bresenham's line, both ends included.
void DrawLine(int x1, int y1, int x2, int y2, uint8_t level, EchoMask& mask);
// A line `width` pixels wide (1: DrawLine), filled as the rectangle the thick line covers. Not
// Murphy's walk across the line from a start offset rounded to whole pixels: that walk ends
// after 2 x the offset + 1 pixels, so a line asked 3 or 7 pixels wide would come out 5 or 9.
void DrawThickLine(int x1, int y1, int x2, int y2, uint8_t level, EchoMask& mask, int width);

// 0: the segment misses the rectangle; 1: it touches it; 2: a zero-length segment whose point
// lies inside (edges included).
int SegmentTouchesRect(QPoint a, QPoint b, QPoint rectMin, QPoint rectMax);
// Each segment's two ends lie on different sides of the other segment's line.
bool SegmentsCross(QPoint a1, QPoint a2, QPoint b1, QPoint b2);
// The yes/no form for callers outside the overlay; the corners may be given in any order.
bool SegmentCrossesRect(QPoint a, QPoint b, QPoint corner1, QPoint corner2);

// Fills holes: every interior pixel whose 3 x 3 block holds more than four pixels of 255
// becomes 255, visited row by row from the bottom, each change counting for later pixels.
void FillEchoHoles(EchoMask& mask);

}  // namespace korvan::targets
