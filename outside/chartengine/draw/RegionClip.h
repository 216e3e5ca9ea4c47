#pragma once
// A painter clipped to one region at a time, each clip set on a saved painter state and undone
// by restoring it. Clipping is never switched off with setClipping(false) and a region set
// again: Qt's raster engine keeps the clip it reuses disabled then, so everything that follows
// is drawn unclipped. Restoring also gives back the pen, brush and font of the painter as they
// were before the first clip: set them after set().

#include <QPainter>
#include <QRegion>

namespace ce {

class RegionClip {
public:
    explicit RegionClip(QPainter& dc) : dc_(dc) {}
    ~RegionClip() { set(nullptr); }
    RegionClip(const RegionClip&) = delete;
    RegionClip& operator=(const RegionClip&) = delete;

    // Clips what follows to the region; null: the painter's own clip, as before the first set().
    void set(const QRegion* region);

private:
    QPainter& dc_;
    bool saved_ = false;
};

}  // namespace ce
