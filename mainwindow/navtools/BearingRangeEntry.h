#pragma once
// The EBL's bearing and the VRM's range as the side panel's controls set them: the EBL up-down
// in tenths of a degree, the VRM up-down's step that grows with the range, and the typed
// values of both edits.

namespace korvan::mainwindow::navtools {

// The EBL bearing (degrees, 0..359.9) of an up-down position in tenths.
double EblBearingOfPosition(int tenths);

// A typed EBL bearing rounded to tenths; negative reads 0, above 359.9 reads 359.9.
double EblBearingTyped(double typedDeg);

// The VRM range (NM) after one up-down step from `rangeNm`; `metres`: the VRM is shown in
// metres and steps by 1, 10 or 100 m, else by 0.01, 0.1 or 1 NM.
double VrmStep(double rangeNm, bool up, bool metres);

// A typed VRM value as a range in NM: in NM as it stands, in metres (or kilometres when the
// unit shown is "km"); negative reads 0.
double VrmTyped(double value, bool metres, bool kilometres);

}  // namespace korvan::mainwindow::navtools
