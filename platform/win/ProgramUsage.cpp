#include "platform/win/ProgramUsage.h"

#include <cstdio>
#include <string_view>

namespace korvan::win {

bool HelpAsked(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i] != nullptr ? argv[i] : "";
        if (a == "--help" || a == "-h" || a == "-?" || a == "/?") return true;
    }
    return false;
}

int PrintUsage(std::string_view usage)
{
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    if (!usage.empty() && usage.back() != '\n') std::fputc('\n', stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace korvan::win
