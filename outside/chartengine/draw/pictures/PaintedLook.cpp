/*
 * Folds everything a data set's look depends on into one 64-bit number. The constructor mixes in
 * what the frame shares, then paintedLooks adds the items' presentations in scene order and reads
 * the values out.
 */
#include "outside/chartengine/draw/pictures/PaintedLook.h"

#include <bit>
#include <cmath>

#include "outside/chartengine/view/ViewingGroupFilter.h"

namespace ce {

DataSetLook::DataSetLook(const FrameLook& frame, double safetyContour, bool contourLines)
{
    for (const QColor& c : frame.colours) mix(c.rgba());
    mix(frame.cleared);
    mix(uint64_t(uint32_t(frame.clearedPeriod)));
    // Doubles are mixed by their exact bits, so 0.0 and -0.0 give different looks.
    for (const double d : {frame.depths.shallowContour, frame.depths.safetyContour, frame.depths.deepContour, frame.depths.safetyDepth})
        mix(std::bit_cast<uint64_t>(d));
    mix(uint64_t(uint32_t(frame.endPriority)));
    mix(std::bit_cast<uint64_t>(safetyContour));
    mix(contourLines ? 1 : 0);
}

bool showsContourLines(double safetyContour, bool anyPixels, bool anyItemShown, const ViewingGroupFilter* groups)
{
    return !std::isnan(safetyContour) && anyPixels && anyItemShown && (!groups || groups->visible(kSafetyContourGroup));
}

std::vector<uint64_t> paintedLooks(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<bool>& contourLines,
                                   const FrameLook& frame)
{
    std::vector<DataSetLook> looks;
    looks.reserve(scene.dataSets.size());
    // A data set beyond the end of contourLines counts as painting no lines.
    for (size_t i = 0; i < scene.dataSets.size(); ++i)
        looks.emplace_back(frame, scene.dataSets[i].safetyContour, i < contourLines.size() && contourLines[i]);
    // Items of several data sets may be interleaved, but each look receives its own in order, and
    // order changes the number.
    for (size_t i = 0; i < scene.items.size() && i < shown.size(); ++i) looks[scene.items[i].dataSet].add(shown[i]);
    std::vector<uint64_t> out(looks.size());
    for (size_t i = 0; i < looks.size(); ++i) out[i] = looks[i].value();
    return out;
}

}  // namespace ce
