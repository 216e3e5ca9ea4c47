// The update review period of the view: which chart updates the view highlights.

#include <chrono>
#include <cmath>

#include "chartview/MapView.h"

namespace korvan::chartview {

namespace {

using korvan::win::OleDate;
using korvan::win::Variant;

enum : int32_t { kPropertyReviewOn = 127, kPropertyReviewStart = 128, kPropertyReviewEnd = 129 };
// An open period runs up to today; the engine is given a bound two days on.
constexpr double kOpenEndDays = 2.0;

double today()
{
    return std::floor(korvan::win::OleDateFromTime(std::chrono::system_clock::now()));
}

}  // namespace

bool MapView::SetUpdateReviewPeriod(bool on, const double* start, bool openEnd, const double* end)
{
    if (on && !start) return false;
    if (!openEnd && !end) return false;
    UpdateReviewPeriod& r = updateReview_;
    bool changed;
    if (!on)
        changed = r.on;
    else if (!r.on || r.start != *start)
        changed = true;
    else if (openEnd)
        changed = r.fixedEnd;
    else
        changed = !r.fixedEnd || r.end != *end + 1.0;
    if (!changed) return false;

    BeginUpdate();
    r.on = on;
    if (start) r.start = *start;
    r.fixedEnd = !openEnd;
    if (end) r.end = *end + 1.0;
    if (on) {
        SetProperty(kPropertyReviewStart, Variant(OleDate{r.start}));
        SetProperty(kPropertyReviewEnd, Variant(OleDate{openEnd ? today() + kOpenEndDays : r.end}));
        SetProperty(kPropertyReviewOn, Variant(int32_t(1)));
    } else {
        SetProperty(kPropertyReviewOn, Variant(int32_t(0)));
    }
    EndUpdate();
    return true;
}

}  // namespace korvan::chartview
