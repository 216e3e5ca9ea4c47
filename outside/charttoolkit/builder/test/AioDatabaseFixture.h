#pragma once
// A program folder with the toolkit configured and the generated overlay exchange set compiled
// into its AIO database by the SENC builder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/Workspace.h"
#include "outside/charttoolkit/builder/Components.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "platform/win/Paths.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/AioCells.h"

namespace sdk::test {

class AioDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override { WriteToolkitConfiguration(korvan::win::ProgramFolder()); }

    std::filesystem::path database() const { return korvan::win::ProgramFolder() / "geodatabase" / "AIO"; }

    // Compiles the cells of `source` into the AIO database.
    SDKResult Compile(const std::filesystem::path& source)
    {
        gdb::senc::SilentReporter reporter;
        return gdb::senc::CompileSenc({"AIO", source, database(), std::nullopt}, reporter);
    }
    // The standard exchange set, compiled.
    void CompileStandardSet()
    {
        korvan::s57gen::writeAioExchangeSet(folder_ / "aioset");
        ASSERT_EQ(Compile(folder_ / "aioset"), SDK_OK);
    }
    SDKRefPtr<gdb::IWorkspace> Open()
    {
        SDKRefPtr<ISDKComponent> component;
        SDKRefPtr<gdb::IWorkspaceFactory> factory;
        SDKRefPtr<gdb::IWorkspace> workspace;
        if (SDKCreateComponentInstance(0, "SencGdbWorkspaceFactoryCID", component.put()) != SDK_OK || QueryAs(component.get(), factory) != SDK_OK)
            return workspace;
        factory->OpenWorkspaceFromFolder(SDKStringCreateA(database().string()), 0, workspace.put());
        return workspace;
    }

    korvan::test::TempProgramFolder folder_;
};

}  // namespace sdk::test
