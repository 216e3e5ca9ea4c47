#include "mainwindow/loop/InsIntegrityTick.h"

#include "sentences/ins/InsSentences.h"

namespace korvan::mainwindow::loop {

bool StepInsIntegrity()
{
    sentences::InsIntegrityStatus& status = sentences::InsIntegrity;
    const bool integrityRan = status.integrityCountdown > 0;
    const bool heartbeatRan = status.insHeartbeatCountdown > 0;
    sentences::InsIntegritySecondTick();
    const bool integrityOut = integrityRan && status.integrityCountdown == 0;
    const bool heartbeatOut = heartbeatRan && status.insHeartbeatCountdown == 0;
    const bool lost = (integrityOut && status.insHeartbeatCountdown <= 0) || (heartbeatOut && status.integrityCountdown <= 0);
    // The sentence layer drops the letters when the integrity information runs out; the
    // heartbeat running out last drops them here.
    if (lost) status.letters.fill('N');
    return lost;
}

}  // namespace korvan::mainwindow::loop
