// sencbuild: runs one SENC job of the chart toolkit in the program folder (KORVAN_HOME), as the
// SENC worker thread runs it, writing the toolkit's configuration first when the folder has
// none; prints the job's result code. Exit code 1 when the job fails.
//
//   sencbuild build <database name> <ENC source folder>
//   sencbuild validate <SENC database folder>

#include <cstdio>
#include <cstring>
#include <string>

#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/Paths.h"

int main(int argc, char** argv)
{
    const bool build = argc == 4 && std::strcmp(argv[1], "build") == 0;
    const bool validate = argc == 3 && std::strcmp(argv[1], "validate") == 0;
    if (!build && !validate) {
        std::fprintf(stderr, "usage: sencbuild build <database name> <ENC source folder> | sencbuild validate <SENC database>\n");
        return 2;
    }
    if (sdk::GetConfigString(std::nullopt, sdk::kGeodatabaseRootKey, "").empty())
        sdk::WriteToolkitConfiguration(korvan::win::ProgramFolder());
    int32_t result = 0;
    {
        sorna::NavtorS63Manager facade(sorna::WideString{});
        if (build) {
            sdk::SDKRefPtr<sorna::SENCBuilderEventsListener> listener(new sorna::SENCBuilderEventsListener);
            sorna::WideString folder;
            result = facade.m_spBuilder->BuildFromSources(false, {argv[3]}, argv[2], listener.get(), folder);
        } else {
            sdk::SDKRefPtr<sorna::SENCValidationEventsListener> listener(new sorna::SENCValidationEventsListener);
            result = facade.m_spBuilder->ValidateDatabase(argv[2], false, listener.get());
        }
    }
    sorna::NavtorGeodatabase::Instance().Release();
    std::printf("%#010x\n", static_cast<unsigned>(result));
    return result == 0 ? 0 : 1;
}
