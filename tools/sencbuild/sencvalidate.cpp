// sencvalidate: validates one SENC database as the SENC builder manager's validation job does
// (the chart store's integrity, then every cell of the root catalogue present), through the
// chart toolkit's workspace factory alone: it links no cell reader, so that starting it costs
// little beside the check itself. Prints the result code, and each problem found on standard
// error. Exit code 1 when the database is missing or not valid.
//
//   sencvalidate <SENC database folder>

#include <cstdio>
#include <exception>
#include <string>

#include "outside/charttoolkit/SdkValues.h"
#include "outside/charttoolkit/WorkspaceFactory.h"

namespace {

using namespace sdk;
using namespace sdk::gdb;

SDKResult Validate(const std::string& folder)
{
    SDKRefPtr<ISDKComponent> component;
    SDKRefPtr<IWorkspaceFactory> factory;
    SDKRefPtr<IWorkspaceFactoryUtil> util;
    SDKRefPtr<IQueryParameters> parameters;
    if (SDKFailed(CreateSencWorkspaceFactory(component.put())) || SDKFailed(QueryAs(component.get(), factory)) ||
        SDKFailed(QueryAs(factory.get(), util)) || SDKFailed(util->CreateQueryParameters(parameters.put())) ||
        SDKFailed(parameters->SetParameter(kQueryCheckCells, SDKAnyInitInt64(1))))
        return SDK_E_INTERNAL;
    SDKRefPtr<IWorkspace> workspace;
    if (const SDKResult opened = factory->OpenWorkspaceFromFolder(SDKStringCreateA(folder), 0, workspace.put()); SDKFailed(opened))
        return opened;
    SDKRefPtr<IValidation> validation;
    if (SDKFailed(QueryAs(workspace.get(), validation))) return SDK_E_INTERNAL;
    SDKRefPtr<IEnumSDKAny> problems;
    const SDKResult result = validation->Validate(parameters.get(), nullptr, problems.put());
    SDKAny problem;
    while (problems && problems->Next(&problem) == SDK_OK) std::fprintf(stderr, "%s\n", GetAnyValue<std::string>(problem).c_str());
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sencvalidate <SENC database folder>\n");
        return 2;
    }
    SDKResult result = SDK_E_INTERNAL;
    try {
        result = Validate(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    std::printf("%#010x\n", static_cast<unsigned>(result));
    return result == SDK_OK ? 0 : 1;
}
