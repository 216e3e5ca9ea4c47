#pragma once
// What the first frames of a chart store need that a process makes once, made ahead when the
// store is opened for drawing: the heaps the frame threads allocate from made to grow in large
// steps, the glyph threads' fonts loaded with the soundings' figures and the chart texts'
// letters pictured (glyphs/GlyphThread.h: the frames' texts are drawn from them, so that no
// frame thread loads fonts of its own), the S-57 dictionary read (on a thread of its own), the
// read connections of the frame threads opened (on threads of their own:
// Database::openReadConnections), the store's first reads in runs cut to equal work by its rows'
// sizes and the rows of its data sets listed (on a thread of their own: Database::foretellRowWork,
// foretellDataSetRows), the detail levels of a store made before they were kept (on a thread of
// its own: Database::makeDetailLevels), the safety contours of the store's data sets loaded or worked out
// (on the safety contour cache's thread, which does it again after each chart load) and the
// frame threads started. The caller waits for none of them; a frame that comes before the
// contours are there waits for them no longer than it would take to build them itself.

#include <memory>

namespace ce {

class Database;

void prepareFrames(const std::shared_ptr<Database>& db);

}  // namespace ce
