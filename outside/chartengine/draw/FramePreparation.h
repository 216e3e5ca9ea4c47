#pragma once
// What the first frames of a chart store need that a process makes once, made ahead when the
// store is opened for drawing: the frame threads started, and the safety contours of the store's
// data sets worked out (on the safety contour cache's thread, which builds them again after
// each chart load). The caller does not wait for the contours; a frame that comes before they
// are built waits for them no longer than it would take to build them itself.

#include <memory>

namespace ce {

class Database;

void prepareFrames(const std::shared_ptr<Database>& db);

}  // namespace ce
