#pragma once
// The chart synchronisation service's messages to the main window and the link's own events:
// each handed to the chart loading window's handler while that window exists, else dropped.
// An event that another program posted is refused and logged: the events come from this
// program's own link alone.

#include "mainwindow/messages/MainWindowMessages.h"

namespace korvan::mainwindow {

class TForm1;

void PassSyncMessage(TForm1& form, const MessageEntry& entry, const win::WindowMessage& message);

}  // namespace korvan::mainwindow
