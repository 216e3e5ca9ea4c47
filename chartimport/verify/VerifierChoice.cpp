// The operator's choice between the chart engine's standard and simple S-57 verifier. It is a
// setting of the main settings file; no program file is ever replaced or run for it. A
// simple.dat in S63SYS chooses the simple verifier on a first start, as the installation's
// way of preselecting it.
#include <exception>
#include <system_error>

#include "chartimport/S63Manager.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

constexpr const char* kSettingsFile = "Brisline.ini";
constexpr const char* kSection = "Options";
constexpr const char* kKey = "s57_simple_verification";

}  // namespace

bool S63Manager::VerifierChoiceStored() const
{
    return win::IniFile(win::ResolveNoCase(programFolder_, kSettingsFile)).ValueExists(kSection, kKey);
}

bool S63Manager::IsSimpleVerifierActive() const
{
    try {
        return win::IniFile(win::ResolveNoCase(programFolder_, kSettingsFile)).ReadBool(kSection, kKey, false);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::IsSimpleVerifierActive", e.what());
        return false;
    }
}

bool S63Manager::HasSimpleVerifierMarker() const
{
    std::error_code ec;
    return std::filesystem::is_regular_file(SystemPath("simple.dat"), ec);
}

bool S63Manager::SetFullVerification(bool simple)
{
    try {
        win::IniFile settings(win::ResolveNoCase(programFolder_, kSettingsFile));
        const win::WriteResult written = settings.WriteBool(kSection, kKey, simple);
        if (!written) win::LogError("S63Manager::SetFullVerification", written.error);
        return bool(written);
    } catch (const std::exception& e) {
        win::LogError("S63Manager::SetFullVerification", e.what());
        return false;
    }
}

}  // namespace korvan::chartimport
