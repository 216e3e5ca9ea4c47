/*
 * Puts a target's single line and the four-cornered box into the same look-ahead form, and Crosses
 * tests either against the mariner object store.
 */
#include "mainwindow/links/objects/ForMarinerDanger.h"

#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/TForm1.h"
#include "objects/list/MarinerDanger.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {

namespace {

bool Crosses(const TForm1& form, const objects::DangerLookAhead& geometry)
{
    MarinerObjects* mariners = form.MarinerObjectStore();
    // The null test must come first, as the form may have no store yet.
    return mariners && mariners->open && objects::CrossesMarinerDanger(mariners->store, geometry);
}

}  // namespace

bool TargetCrossesMarinerDanger(const TForm1& form, const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    // The line's ends go in corners 0 and 2, with the side lines off.
    return Crosses(form, {{from, {}, to, {}}, false});
}

double MarinerDangerOfStore::CheckTimeSeconds() const
{
    constexpr int32_t kTenthOfASecondItem = 1;  // " 0.1 sec." is stored as 1
    // A stored 1 gives 0.1, while 6 gives 6.0 seconds.
    return form_.DangerCheckSeconds == kTenthOfASecondItem ? 0.1 : double(form_.DangerCheckSeconds);
}

double MarinerDangerOfStore::CheckWidthNm() const { return form_.DangerCheckWidthNm; }

bool MarinerDangerOfStore::CrossesMarinerDanger(const double (&latDeg)[4], const double (&lonDeg)[4])
{
    objects::DangerLookAhead box;
    box.sideLines = true;
    // Longitude goes first here, though the arrays arrive latitude first.
    for (int i = 0; i < 4; ++i) box.p[i] = ce::geo::toGeoPoint(lonDeg[i], latDeg[i]);
    return Crosses(form_, box);
}

}  // namespace korvan::mainwindow
