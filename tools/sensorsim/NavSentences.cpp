/*
 * Turns own-ship and radar values into finished text sentences. Each public function formats its
 * fields, with shared helpers for time, position and angles, and passes the body from the dollar
 * sign on to WithNmeaChecksum, which completes it. Nothing is stored between calls, so the caller
 * decides on timing and order.
 */
#include "tools/sensorsim/NavSentences.h"

#include <cmath>
#include <cstdio>

#include "sentences/NmeaChecksum.h"

namespace korvan::sensorsim {
namespace {

using namespace std::chrono;

// Cuts the text off at 127 characters. The values go through C varargs, so their types must match
// the format exactly and a std::string cannot be passed; hence the callers join time and position
// fields on with +.
std::string Format(const char* format, auto... values)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// "hhmmss.ss".
std::string UtcField(UtcTime time)
{
    const auto day = floor<days>(time);
    const hh_mm_ss<milliseconds> t(time - day);
    // Hundredths are cut, not rounded: 987 ms gives 98, where rounding 995 ms would give a
    // three-digit 100.
    return Format("%02d%02d%02d.%02d", int(t.hours().count()), int(t.minutes().count()), int(t.seconds().count()),
                  int(t.subseconds().count() / 10));
}

// "ddmm.mmmm,N" or "dddmm.mmmm,E".
std::string Coordinate(double deg, int degreeDigits, char positive, char negative)
{
    const double a = std::fabs(deg);
    double whole = std::floor(a);
    double minutes = (a - whole) * 60.0;
    // Carries into the degrees: 38.9999999 has 59.999994 minutes, so it is written as 39 degrees
    // and 00.0000.
    if (minutes >= 59.99995) {  // would print as 60.0000
        whole += 1;
        minutes = 0;
    }
    return Format("%0*d%07.4f,%c", degreeDigits, int(whole), minutes, deg < 0 ? negative : positive);
}

// The inner remainder still has the sign of the input, so a full circle is added and reduced
// again: -10 gives 350 and 370 gives 10.
double Wrapped(double deg)
{
    return std::fmod(std::fmod(deg, 360.0) + 360.0, 360.0);
}

}  // namespace

// Only time and position come from the fix; the fields after them are constant text.
std::string Gga(const OwnShipFix& fix)
{
    return sentences::WithNmeaChecksum("$GPGGA," + UtcField(fix.time) + "," + Coordinate(fix.latDeg, 2, 'N', 'S') + "," +
                                       Coordinate(fix.lonDeg, 3, 'E', 'W') + ",1,09,0.9,12.0,M,-33.5,M,,");
}

std::string Rmc(const OwnShipFix& fix)
{
    const year_month_day date(floor<days>(fix.time));
    return sentences::WithNmeaChecksum(
        "$GPRMC," + UtcField(fix.time) + ",A," + Coordinate(fix.latDeg, 2, 'N', 'S') + "," +
        Coordinate(fix.lonDeg, 3, 'E', 'W') + "," + Format("%.1f,%.1f,", fix.sogKn, Wrapped(fix.cogDeg)) +
        Format("%02u%02u%02d", unsigned(date.day()), unsigned(date.month()), int(date.year()) % 100) + ",,,A");
}

std::string Vtg(const OwnShipFix& fix)
{
    // The same speed twice, in knots and in km/h: 10.0 kn is also sent as 18.5. The magnetic
    // course stays empty.
    return sentences::WithNmeaChecksum(Format("$GPVTG,%.1f,T,,M,%.1f,N,%.1f,K,A", Wrapped(fix.cogDeg), fix.sogKn,
                                              fix.sogKn * 1.852));
}

std::string Zda(UtcTime time)
{
    const year_month_day date(floor<days>(time));
    return sentences::WithNmeaChecksum("$GPZDA," + UtcField(time) +
                                       Format(",%02u,%02u,%04d,00,00", unsigned(date.day()), unsigned(date.month()),
                                              int(date.year())));
}

std::string Hdt(double headingDeg)
{
    return sentences::WithNmeaChecksum(Format("$HEHDT,%.1f,T", Wrapped(headingDeg)));
}

std::string Dpt(double depthM, double offsetM)
{
    return sentences::WithNmeaChecksum(Format("$SDDPT,%.1f,%.1f,", depthM, offsetM));
}

std::string Mwv(double relativeAngleDeg, double speedKn)
{
    return sentences::WithNmeaChecksum(Format("$WIMWV,%.1f,R,%.1f,N,A", Wrapped(relativeAngleDeg), speedKn));
}

std::string Ttm(const RadarTarget& t, UtcTime time)
{
    return sentences::WithNmeaChecksum(Format("$RATTM,%02d,%.2f,%.1f,T,%.1f,%.1f,T,%.2f,%.1f,N,TGT%02d,T,,", t.number,
                                              t.distanceNm, Wrapped(t.bearingDeg), t.speedKn, Wrapped(t.courseDeg),
                                              t.cpaNm, t.tcpaMin, t.number) +
                                       UtcField(time) + ",A");
}

}  // namespace korvan::sensorsim
