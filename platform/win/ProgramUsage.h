#pragma once
// A program's answer to a request for help on its command line: "--help", "-h", "-?" or "/?"
// among its arguments. The usage goes to standard output and the program ends with exit code 0,
// before it opens a window, takes its instance lock or writes a file.

#include <string_view>

namespace korvan::win {

// True when one of the arguments after the program's name asks for help.
bool HelpAsked(int argc, const char* const* argv);

// Writes `usage` (its lines, the first "Usage: <program> ...") to standard output; returns the
// exit code 0 for the program's main to return.
int PrintUsage(std::string_view usage);

}  // namespace korvan::win
