#pragma once
// The chart cursors of the colour schemes: the main window's two cursor pictures with their
// pure red pixels in the scheme's cursor colour, installed as screen cursors 11 and 14 (day),
// 12 and 15 (dusk) or 13 and 16 (night). Blue (0xFF0000) is their transparent colour and the
// hot spot is (16, 16).

#include "core/colours/ColourArithmetic.h"

#include <QCursor>
#include <QImage>

#include <array>
#include <map>
#include <optional>

namespace korvan::core {

// The cursor colour of a scheme: plus 0x000810 at dusk and 0x102040 at night, added as whole
// numbers.
ColorRef SchemeCursorColour(ColorRef cursorColour, int scheme);

// The picture with every pure red pixel (0x0000FF) in `colour` and every blue pixel
// (0xFF0000) transparent.
QImage SchemeCursorImage(const QImage& picture, ColorRef colour);

// The screen cursors by number (the window library's Screen->Cursors[n]).
class CursorRegistry {
public:
    void Set(int number, const QCursor& cursor) { cursors_[number] = cursor; }
    void Remove(int number) { cursors_.erase(number); }
    std::optional<QCursor> Get(int number) const;

private:
    std::map<int, QCursor> cursors_;
};

CursorRegistry& ScreenCursors();

// Builds the two cursors of a scheme once per scheme (until Forget).
class SchemeCursors {
public:
    // Does nothing when the cursors of `scheme` were already made; otherwise makes them from
    // the two pictures and installs them as screen cursors 11 + scheme and 14 + scheme
    // (replacing what was there).
    void Build(const QImage& picture1, const QImage& picture2, ColorRef cursorColour, int scheme,
               CursorRegistry& registry = ScreenCursors());
    bool Made(int scheme) const { return scheme >= 0 && scheme < 3 && made_[scheme]; }
    void Forget() { made_.fill(false); }

private:
    std::array<bool, 3> made_{};
};

}  // namespace korvan::core
