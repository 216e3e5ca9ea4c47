#pragma once
// The video program's messages to the main window (1431-1436), handed to the video window link
// while [Options] vidorra_enabled is on, and the link's own notices (1437). Only the known video
// window's program may report its state; a heartbeat must name a window of the program that
// sends it; a link whose window has gone is given up before the message is looked at. What is
// refused is logged.

#include "mainwindow/messages/MainWindowMessages.h"
#include "reports/pip/VidorraManager.h"

namespace korvan::mainwindow {

class TForm1;

void PassVideoMessage(reports::pip::VidorraManager& link, const MessageEntry& entry, const win::WindowMessage& message);

// The link's own notices: taken, and they change nothing in the window, since the two "Overlay"
// buttons belong to the radar overlay, which the program always has (the right button is the
// video toggle). A notice another program posts is refused.
void FollowVideoNotice(const win::WindowMessage& message);

// The video toggle (the right button on an "Overlay" button, the keyboard's command): asks the
// video window for the other state than it last reported.
void ToggleVideoWindow(TForm1& form);

}  // namespace korvan::mainwindow
