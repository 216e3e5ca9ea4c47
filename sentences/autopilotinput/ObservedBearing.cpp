/*
 * Checks a $POLOP bearing, makes it true and below 360, and works out its local time of day. The
 * result is stored and then takes one of two ways: an identification request for the periodic
 * output, or a line of position or list entry in the main window.
 */
#include "sentences/autopilotinput/ObservedBearing.h"

#include <ctime>

#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

float observedBearing = 0.0f;
int32_t observationNumber = 0;


double ObservationDayFraction(int hour, int minute, double seconds, bool utc, long eastOfUtcSeconds) {
    const double base = utc ? static_cast<double>(eastOfUtcSeconds) / 86400.0 : 0.0;
    double t = base + hour / 24.0 + minute / 1440.0 + seconds / 86400.0;
    if (t < 0.0) t += 1.0;
    // One correction is enough for an offset shorter than a day: 23:00 UTC with 7200 seconds east
    // gives 1.0417 and becomes 0.0417, which is 01:00.
    if (t > 1.0) t -= 1.0;
    return t;
}

namespace {

constexpr int kBearingListSourceObserved = 3;
constexpr int kLastSerialChannel = 11;  // the identification answer goes out on serial ports only

// The offset in force now, daylight saving included, not the one at the time of the observation.
long LocalOffsetEastSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

void OnPolop(DecodeContext& c, const SentenceFields& f) {
    int number = 0;
    float bearing = 0.0f;
    ParsedTime time;
    if (!f.Integer(1, number) || !f.Number(9, bearing) || !ParseTime(f.Text(12), time)) return;
    if (!(bearing >= 0.0f && bearing < 360.0f)) return;  // also refuses NaN
    const char status = f.Letter(13);
    if (status == 'V') return;
    const char reference = f.Letter(10);
    if (reference == 'R') {
        bearing += OwnShipSensors.headingForCalculations;
    } else if (reference != 'T') {
        return;
    }
    // Both the bearing and a heading within 0 to 360 allow one subtraction to suffice: 350
    // relative on heading 20 gives 370, then 10.
    if (bearing >= 360.0f) bearing -= 360.0f;
    const double day = ObservationDayFraction(time.hour, time.minute, time.seconds, status == 'U', LocalOffsetEastSeconds());
    observationNumber = number;
    observedBearing = bearing;
    // A query ends here even from a channel without an answer, so it draws nothing.
    if (f.Letter(3) == '?') {
        if (c.channel >= 0 && c.channel <= kLastSerialChannel) {
            SetAisIdentificationRequest({c.channel, bearing, number % 100});
        }
        return;
    }
    MainWindowForSentences* window = MainWindowFor("OnPolop");
    if (window == nullptr) return;
    if (window->LopPageShowing()) window->AddRadarLop(number, std::string(f.Text(4)), day, bearing);
    else window->AddBearing(kBearingListSourceObserved, day);
}

}  // namespace

void RegisterObservedBearingHandler() { RegisterSentenceHandler(kPOLOP, &OnPolop); }

}  // namespace korvan::sentences
