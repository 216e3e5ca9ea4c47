#include "aio/test/AioToolkitFixture.h"

#include "outside/charttoolkit/ToolkitConfig.h"
#include "outside/charttoolkit/builder/SencCompiler.h"
#include "platform/win/Paths.h"
#include "tools/s57gen/AioCells.h"
#include "viewinggroups/ComponentVersions.h"

namespace navtor::test {

namespace {

class QuietReporter final : public sdk::gdb::senc::SencReporter {
public:
    bool Stage(int32_t, int32_t, int32_t, int32_t) override { return false; }
    void BuilderMessage(sdk::SDKResult, const std::string&) override {}
    void ConverterMessage(bool, const std::string&) override {}
    void MakeSencMessage(bool, const std::string&) override {}
};

}  // namespace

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
    Connect({});
    korvan::viewinggroups::AioSdkVersion = savedVersion_;
}

std::filesystem::path AioToolkitTest::Database() const { return korvan::win::ProgramFolder() / "geodatabase" / "AIO"; }

void AioToolkitTest::InstallStandardSet()
{
    const auto source = folder_.path() / "aioset";
    korvan::s57gen::writeAioExchangeSet(source);
    QuietReporter reporter;
    ASSERT_EQ(sdk::gdb::senc::CompileSenc({"AIO", source, Database(), std::nullopt}, reporter), sdk::SDK_OK);
}

}  // namespace navtor::test
