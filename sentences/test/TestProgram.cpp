/*
 * Plays the surrounding program for the sentence layer by passing each call on to a function that
 * a test may have set. Calls that return nothing go through Tell and yes/no questions through Ask,
 * so an unset function means silence or false. The remaining queries carry their own fallback. One
 * TestProgram object is connected during static initialisation and stays connected; assigning a
 * fresh TestProgram to it clears the functions while the connected addresses stay valid.
 */
#include "sentences/test/TestProgram.h"

#include "sentences/SystemUtcClock.h"
#include "sentences/equipment/EquipmentSentences.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

namespace {

// Calling an empty std::function throws, so the test for a set function lets a test leave out the
// events it does not care about.
template <class F, class... A>
void Tell(const F& f, A&&... a)
{
    if (f) f(std::forward<A>(a)...);
}

bool Ask(const std::function<bool()>& f) { return f && f(); }

// Connected before the first test runs.
const bool g_connected = [] {
    // TestHooks builds its object on first use, so it exists here whatever the order in which the
    // static objects of other source files are initialised.
    TestProgram& p = TestHooks();
    Connect(SentenceLayerNeeds{.alerts = &p, .window = &p, .equipment = &p, .clock = &p});
    return true;
}();

}  // namespace

TestProgram& TestHooks()
{
    static TestProgram program;
    return program;
}

// A test that sets only raiseAlert gets an alert manager without further setup; alarmManagerExists
// overrides this, for example to say no while raiseAlert is set.
bool TestProgram::AlarmManagerExists() const { return alarmManagerExists ? alarmManagerExists() : bool(raiseAlert); }
void TestProgram::SetSensorState(int slot, bool available) { Tell(setSensorState, slot, available); }
void TestProgram::RaiseAlert(int key, tagALARM_TYPES type, const std::string& text) { Tell(raiseAlert, key, CodeOf(type), text); }
void TestProgram::RectifyAlert(int key, tagALARM_TYPES type) { Tell(rectifyAlert, key, CodeOf(type)); }
void TestProgram::ClockWasSet() { Tell(clockWasSet); }
void TestProgram::SilenceAllAlarms() { Tell(silenceAllAlarms); }
void TestProgram::RemoteAcknowledge() { Tell(remoteAcknowledge); }
bool TestProgram::ReplayActive() const { return Ask(replayActive); }
int TestProgram::PositionSensorInUse() const { return positionSensorInUse ? positionSensorInUse() : 0; }
// Without its own function the speed follows the sensor in use: with positionSensorInUse returning
// 1 it is the speed of PositionSensors[1]. Any number other than 0 or 1 gives 0.0 and never
// indexes the table.
double TestProgram::SpeedOverGroundInUse() const
{
    if (speedOverGroundInUse) return speedOverGroundInUse();
    const int inUse = PositionSensorInUse();
    return inUse == 0 || inUse == 1 ? PositionSensors[static_cast<std::size_t>(inUse)].speedOverGround : 0.0;
}
void TestProgram::ShowAutopilotHeading(float degrees) { Tell(showAutopilotHeading, degrees); }
void TestProgram::ShowDockingHeading(float degrees) { Tell(showDockingHeading, degrees); }
void TestProgram::SetTripDistance(double nm) { Tell(setTripDistance, nm); }
void TestProgram::PositionUpdated() { Tell(positionUpdated); }
void TestProgram::TargetsChanged() { Tell(targetsChanged); }
void TestProgram::PaintOverlay() { Tell(paintOverlay); }
bool TestProgram::LopPageShowing() const { return Ask(lopPageShowing); }
void TestProgram::AddRadarLop(int number, const std::string& name, double day, float bearing)
{
    Tell(addRadarLop, number, name, day, bearing);
}
void TestProgram::AddBearing(int source, double day) { Tell(addBearing, source, day); }
void TestProgram::DecodeRouteSentences(const std::string& line) { Tell(decodeRouteSentence, line); }
void TestProgram::RouteSentenceReceived() { Tell(routeSentenceReceived); }
void TestProgram::DropLibraryRoute() { Tell(dropLibraryRoute); }
bool TestProgram::RouteControllerIsType4() const { return Ask(routeControllerIsType4); }
bool TestProgram::SecureSyncEnabled() const { return Ask(secureSyncEnabled); }
bool TestProgram::EmergencyPositionEnabled() const { return Ask(emergencyPositionEnabled); }
bool TestProgram::EmergencyPositionOn() const { return Ask(emergencyPositionOn); }
void TestProgram::ReceiveEmergencyPosition(ce::GeoPoint position, bool unchanged)
{
    Tell(receiveEmergencyPosition, position, unchanged);
}
void TestProgram::SetEmergencyPositionQuality(int quality) { Tell(setEmergencyPositionQuality, quality); }
void TestProgram::SecureSyncUpdateStatus(char p, char i, char j, char s)
{
    Tell(secureSyncUpdateStatus, p, i, j, s);
}
void TestProgram::RouteControllerParse(const std::string& raw) { Tell(routeControllerParse, raw); }
void TestProgram::TriNavUpdateItem(const TriNavItem& item) { Tell(triNavUpdateItem, item); }
void TestProgram::StoreTriNavLine(ce::GeoPoint from, ce::GeoPoint to) { Tell(storeTriNavLine, from, to); }
// A new offset-mode clock is made for each call and carries no earlier set time, so the fallback
// reads the machine's time even after SetUtcClock.
UtcClockTime TestProgram::ReadUtcClock() const { return readUtcClock ? readUtcClock() : SystemUtcClock(win::ClockMode::Offset).ReadUtcClock(); }
bool TestProgram::SetUtcClock(const UtcClockTime& time)
{
    // The function hears of the attempt even when clockSetRefused makes the result false, so a
    // test can observe a refused setting too.
    Tell(setUtcClock, time);
    return !clockSetRefused;
}

}  // namespace korvan::sentences
