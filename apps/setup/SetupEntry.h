#pragma once
// The entry of the Setup program: the start refusals in their order (a primary screen not at
// 96 logical dots per inch, a Setup already running, the main program or its other edition
// running), the application window "KORVAN Setup" by which the main program knows that Setup
// runs, the program's windows and the message loop. An error that escapes an event handler is
// shown in the standard error box; the exit code is 0 in every case.

#include <optional>
#include <string>
#include <string_view>

namespace korvan::setup {

struct SetupServices;

inline constexpr const char* kApplicationClass = "TApplication";
inline constexpr const char* kSetupTitle = "KORVAN Setup";
inline constexpr const char* kSetupStartingTitle = "KORVAN / Brisline ECS Setup";
inline constexpr const char* kMainProgramTitle = "KORVAN";
inline constexpr const char* kOtherEditionTitle = "Brisline ECS";

// What becomes of an error that escaped an event handler: the standard error box; the
// program goes on.
bool ShowEscapedError(std::string_view what);

// The refusal that ends the program before it starts, as (text, caption); an empty text ends
// it without a message; none when it may start.
struct StartRefusal {
    std::string text;
    std::string caption;
};
std::optional<StartRefusal> CheckStart(double primaryScreenDpi);

// Runs the program in the existing application object.
int WinMain(const SetupServices& services);

}  // namespace korvan::setup
