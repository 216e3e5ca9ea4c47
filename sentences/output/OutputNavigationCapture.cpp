/*
 * Copies into one tick's navigation block the values that the sentence layer holds in globals. The
 * fix fields come from the slot of the position sensor in use, the date from the PC clock in local
 * time, the rest straight from shared state. Fields that are not assigned here keep what the
 * caller had in them.
 */
#include "sentences/output/OutputNavigationCapture.h"

#include <QDate>

#include "core/state/GlobalState.h"
#include "sentences/decoder/PositionSentences.h"
#include "sentences/input/InputReading.h"
#include "sentences/navtex/NavtexSentences.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {

void CaptureOutputNavigation(OutputNavigation& n, int positionSensorInUse) {
    // A replayed voyage is no live position: the cycle then sends only the bridge watch.
    const MainWindowForSentences* window = MainWindowFor("CaptureOutputNavigation");
    n.replayActive = window != nullptr && window->ReplayActive();
    if (positionSensorInUse == 0 || positionSensorInUse == 1) {
        const PositionSensor& fix = PositionSensors[std::size_t(positionSensorInUse)];
        n.GpsQuality = fix.quality;
        n.SatellitesInUse = fix.satellites;
        // Assigned in place: the published state's text keeps its capacity.
        if (primaryPositionText.empty()) n.primaryPositionText = ",,,";
        else n.primaryPositionText = primaryPositionText;
    }
    n.headingForCalculationsDeg = OwnShipSensors.headingForCalculations;
    for (std::size_t s = 0; s < n.sensorTimeouts.size(); ++s) n.sensorTimeouts[s] = core::SensorTimeouts[s];
    n.OperatorActivityAge = OperatorActivityCounter;
    n.navtexChannel = NavtexInput.navtexChannel;
    const QDate today = QDate::currentDate();
    n.pcDay = today.day();
    // QDate counts months from 1, the field from 0.
    n.pcMonth0 = today.month() - 1;
    const int yearsSince1900 = today.year() - 1900;
    // Two digits of the year: 2031 gives 131 and then 31, while 1999 gives 99 and stays.
    n.pcYear2000 = yearsSince1900 > 99 ? yearsSince1900 - 100 : yearsSince1900;
}

}  // namespace korvan::sentences
