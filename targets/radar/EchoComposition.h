#pragma once
// The composition of the echo picture: the chart at the drawing's mark with the echoes blended
// in by the colour tables, except where the chart engine drew after the mark (those pixels of
// the finished chart stay on top).

#include <QImage>

#include "targets/radar/EchoColours.h"
#include "targets/radar/EchoMask.h"

namespace korvan::targets {

// `background`, `chartCopy`: RGB32 pictures of the mask's size (the chart at the mark and
// finished; a null chart copy keeps nothing on top). Writes `echoes` (ARGB32, mask size): the
// composed colour where it differs from the finished chart, transparent elsewhere, so that
// laying it over the finished chart gives the composed picture.
void ComposeEchoes(const QImage& background, const QImage& chartCopy, const EchoMask& mask, const EchoColourTables& tables,
                   float transparency, QImage& echoes);

}  // namespace korvan::targets
