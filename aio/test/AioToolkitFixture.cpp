/*
 * Gives each test its own configured program folder, connects the test's chart and sets the
 * toolkit version, which TearDown undoes. Compiling the overlay set is left to InstallStandardSet,
 * for tests that need data.
 */
#include "aio/test/AioToolkitFixture.h"

#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "platform/win/Paths.h"
#include "tools/s57gen/AioCells.h"
#include "viewinggroups/ComponentVersions.h"

namespace navtor::test {

void AioToolkitTest::SetUp()
{
    const auto home = korvan::win::ProgramFolder();
    std::filesystem::copy(std::filesystem::path(KORVAN_PROGRAMS_DIR) / "Portrayal", home / "Portrayal",
                          std::filesystem::copy_options::recursive);
    sdk::WriteToolkitConfiguration(home);
    savedVersion_ = korvan::viewinggroups::AioSdkVersion;
    korvan::viewinggroups::AioSdkVersion = 154;
    Connect({&chart_});
}

void AioToolkitTest::TearDown()
{
    // Disconnects the chart before it is destroyed along with the fixture.
    Connect({});
    korvan::viewinggroups::AioSdkVersion = savedVersion_;
}

std::filesystem::path AioToolkitTest::Database() const { return korvan::win::ProgramFolder() / "geodatabase" / "AIO"; }

void AioToolkitTest::InstallStandardSet()
{
    const auto source = folder_.path() / "aioset";
    korvan::s57gen::writeAioExchangeSet(source);
    sdk::gdb::senc::SilentReporter reporter;
    // A failure here leaves only this helper; the calling test is marked failed but runs on.
    ASSERT_EQ(sdk::gdb::senc::CompileSenc({"AIO", source, Database(), std::nullopt}, reporter), sdk::SDK_OK);
}

}  // namespace navtor::test
