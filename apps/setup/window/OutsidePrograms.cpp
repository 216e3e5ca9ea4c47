/*
 * Starts other programs, either waiting for their exit code or letting them run on. Both functions
 * report failure through their result, and file checks use an error code so that a missing or
 * unreadable path does not throw.
 */
#include "apps/setup/window/OutsidePrograms.h"

#include "platform/win/Process.h"
#include "platform/win/Trace.h"

namespace korvan::setup {

int RunAndWait(const std::filesystem::path& programFolder, const std::string& program,
               const std::vector<std::string>& arguments)
{
    if (program.empty()) return kRunEmptyCommand;
    std::error_code ec;
    const std::filesystem::path own = programFolder / program;
    // An absolute path in program replaces programFolder when joined, so it is used as it stands.
    const std::filesystem::path path = std::filesystem::is_regular_file(own, ec) ? own : std::filesystem::path(program);
    std::string error;
    auto process = win::Process::Start(path, arguments, {}, &error);
    if (!process) {
        win::Trace("RunAndWait", program + " not started: " + error);
        return 0;
    }
    process->WaitForever();
    const int code = process->ExitCode();
    // Both marker values for an unknown exit code become 0, so a result of 0 does not prove that
    // the program ran.
    return code == win::kExitCodeUnreadable || code == win::kExitCodeNotRead ? 0 : code;
}

bool StartDetached(const std::filesystem::path& program, const std::filesystem::path& workingFolder)
{
    std::error_code ec;
    // No search path is used here: the program must be an existing file at the path given.
    if (program.empty() || !std::filesystem::is_regular_file(program, ec)) return false;
    win::StartOptions options;
    options.workingFolder = workingFolder;
    return win::Process::Start(program, {}, options).has_value();
}

}  // namespace korvan::setup
