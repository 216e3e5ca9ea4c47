#pragma once
// What the first frames of a chart store need that a process makes once, made ahead when the
// store is opened for drawing, beside the caller: the frame threads started, the fonts of the
// chart's texts found, and the safety contours of the store's data sets worked out (on the
// safety contour cache's thread, which builds them again after each chart load). The caller
// does not wait; a frame that comes before any of it is done waits for it no longer than it
// would take to make it itself.

#include <memory>

namespace ce {

class Database;

void prepareFrames(const std::shared_ptr<Database>& db);

}  // namespace ce
