#pragma once
// The entry of the main program: one copy only, never beside a running Setup, the splash
// window unless "/NOSPLASH" is given, the windows in their fixed order, the message loop, and
// the last defence against stored settings that make the program fail.
//
// Test aid: when the environment variable KORVAN_EXIT_AFTER_STARTUP_MS holds a number of
// milliseconds, the message loop ends that long after the main window's start-up has finished
// (or the program began ending), so that tests can run the real program to its end.

#include <QStringList>

#include <string_view>

namespace korvan::kestrava {

inline constexpr const char* kExitAfterStartupVariable = "KORVAN_EXIT_AFTER_STARTUP_MS";

// The application window that other programs find the running main program by.
inline constexpr const char* kApplicationClass = "TApplication";
inline constexpr const char* kApplicationTitle = "KORVAN";
inline constexpr const char* kSetupTitle = "KORVAN Setup";

// Whether the arguments (after the program itself) suppress the splash window: their upper-
// cased text contains "/NOSPLASH" anywhere.
bool SplashSuppressed(const QStringList& arguments);

// What becomes of an error that escaped an event handler: while the loaded settings are being
// applied the block file is taken as the cause (the operator is told, the file is kept aside)
// and the loop ends; otherwise the error is shown and the program goes on. True: end the loop.
bool HandleEscapedError(std::string_view what);

// Runs the main program in the existing application object; `arguments` are the command line
// after the program. Returns 0 in every case.
int WinMain(const QStringList& arguments);

}  // namespace korvan::kestrava
