#pragma once
// SIGTERM and SIGINT end a program by its own exit path instead of killing it: the signal
// handler only writes to a pipe, and on the main thread the Qt event loop is asked to quit, so
// that whatever follows the loop runs (settings saved, threads joined, bus sockets removed).
// A signal that arrives while a box of the start-up waits for its answer, before the main loop
// runs, ends that box's loop and every later one at once.

namespace korvan::win {

// Installs the handlers for SIGTERM and SIGINT; call once the application object exists, on
// the main thread. Later calls do nothing.
void QuitOnTerminationSignals();

// Whether one of those signals has arrived: a program that is still starting checks it before
// it enters its event loop, since a quit asked for before the loop runs is lost.
bool TerminationRequested();

}  // namespace korvan::win
