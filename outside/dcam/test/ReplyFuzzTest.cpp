// Reply files of the data centre changed byte by byte, cut and stitched, and good archives with
// changed status documents, imported as the program imports a reply (run under the sanitizers
// in CI; KORVAN_FUZZ_SCALE runs longer): nothing throws, nothing reads outside its buffers,
// each is taken or refused with a format code and its text, and no file lands outside the
// control's folders.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "outside/dcam/DcamCodes.h"
#include "outside/dcam/test/DcamTestSupport.h"
#include "tests/FuzzInputs.h"

namespace korvan::dcam::test {
namespace {

std::set<std::string> FilesBelow(const fs::path& folder, const fs::path& except)
{
    std::set<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == except) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_directory()) files.insert(it->path().string());
    }
    return files;
}

using ReplyFuzz = ControlFixture;

TEST_F(ReplyFuzz, ChangedRepliesAreTakenOrRefusedWithTheirCodeAndStayInTheirFolders)
{
    ASSERT_EQ(control->SetConfiguration(Configuration({{"ProtocolType", "5"}})), win::S_OK);
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    const std::vector<std::string> archives = {
        korvan::test::readFile(Reply("a.zip", Status(50))),
        korvan::test::readFile(Reply("b.zip", Status(100), {{"GFS.grb2", std::string(2000, 'g'), false, 9},
                                                             {"notes.txt", "two files", false, 0}})),
    };
    std::mt19937 rng(5021);
    const fs::path file = home / "fuzzed.zip";
    for (int round = 0, rounds = korvan::test::fuzzRounds(400); round < rounds; ++round) {
        SCOPED_TRACE(round);
        if (round % 3 == 0) {  // a whole archive whose status document is changed
            const std::string status = korvan::test::MutatedText(Status(int(rng() % 200) - 50), rng, {"<", ">", "\"", "&", "Percentage=\"", "State=\""});
            Reply("fuzzed.zip", status, {{"GFS.grb2", "g"}});
        } else {
            home.write("fuzzed.zip", korvan::test::MutatedBytes(archives[rng() % archives.size()], rng, archives));
        }
        const std::set<std::string> before = FilesBelow(home.path(), weather);
        HRESULT code = win::S_OK;
        EXPECT_NO_THROW(code = control->ImportResponseFile(ToBStr(file.string())));
        EXPECT_TRUE(code == win::S_OK || code == DCAM_E_BAD_FORMAT) << std::hex << code;
        if (code != win::S_OK) {
            EXPECT_FALSE(win::GetErrorInfo().value_or("").empty());
        }
        BStr response;
        EXPECT_EQ(control->PeekResponse(response), win::S_OK);
        EXPECT_EQ(FilesBelow(home.path(), weather), before) << "nothing outside the control's folders";
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace korvan::dcam::test
