#include "mainwindow/ForCore.h"

#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {

void AlarmDevices::SetPortBreak(int32_t port, bool on) { sentences::SetPortBreak(port, on); }

void AlarmDevices::SetAlarmRelay(bool on) { sentences::SetAlarmRelay(on); }

}  // namespace korvan::mainwindow
