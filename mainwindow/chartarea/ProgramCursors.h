#pragma once
// The program's own chart cursors: the editing and panning cursors that the settings stage loads
// into the screen's cursor table, and the two cursor pictures whose pure red lines each colour
// scheme recolours (screen cursors 11 to 16).

#include <QImage>

#include <array>
#include <string_view>

#include "core/colours/SchemeCursors.h"

namespace korvan::mainwindow {

struct ProgramCursor {
    int number;        // in the screen's cursor table
    const char* name;  // of its picture
};

// The program's cursors in the order the settings stage loads them.
const std::array<ProgramCursor, 15>& ProgramCursorTable();

// The 32 x 32 picture of a cursor of the table (transparent around its lines); a null image for
// a name outside the table.
QImage ProgramCursorPicture(std::string_view name);

// Loads every cursor of the table into `registry`, with the hot spot at the picture's centre.
void LoadProgramCursors(core::CursorRegistry& registry = core::ScreenCursors());

// The main window's two cursor pictures: pure red lines (0x0000FF) on the blue (0xFF0000) that
// the scheme cursors make transparent; the first a cross-hair, the second a cross-hair round a
// ring.
QImage CursorPicture1();
QImage CursorPicture2();

}  // namespace korvan::mainwindow
