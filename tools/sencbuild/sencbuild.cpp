// sencbuild: runs the SENC build job of the chart toolkit in the program folder (KORVAN_HOME),
// as the SENC worker thread runs it, writing the toolkit's configuration first when the folder
// has none; prints the job's result code. Exit code 1 when the job fails. (A database is
// validated by sencvalidate, which loads no cell reader.)
//
//   sencbuild build <database name> <ENC source folder>

#include <cstdio>
#include <cstring>
#include <string>

#include "chartimport/senc/NavtorGeodatabase.h"
#include "chartimport/senc/NavtorS63Manager.h"
#include "outside/charttoolkit/ToolkitConfig.h"
#include "platform/win/Paths.h"

int main(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "build") != 0) {
        std::fprintf(stderr, "usage: sencbuild build <database name> <ENC source folder>\n");
        return 2;
    }
    if (sdk::GetConfigString(std::nullopt, sdk::kGeodatabaseRootKey, "").empty())
        sdk::WriteToolkitConfiguration(korvan::win::ProgramFolder());
    int32_t result = 0;
    {
        sorna::NavtorS63Manager facade(sorna::WideString{});
        sdk::SDKRefPtr<sorna::SENCBuilderEventsListener> listener(new sorna::SENCBuilderEventsListener);
        sorna::WideString folder;
        result = facade.m_spBuilder->BuildFromSources(false, {argv[3]}, argv[2], listener.get(), folder);
    }
    sorna::NavtorGeodatabase::Instance().Release();
    std::printf("%#010x\n", static_cast<unsigned>(result));
    return result == 0 ? 0 : 1;
}
