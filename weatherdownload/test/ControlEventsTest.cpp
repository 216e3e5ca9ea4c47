// The download control's events as the manager's sink answers them.

#include <gtest/gtest.h>

#include "platform/win/Paths.h"
#include "weatherdownload/test/ManagerTestSupport.h"

namespace korvan::weatherdownload::test {
namespace {

using dcam::EventArgument;
using dcam::EventResult;

// Puts events straight to the manager's sink, as the control would raise them. A failed Init in
// SetUp stops the test before its body runs.
class ControlEvents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(p.manager->Init(), 0) << p.manager->LastError; }

    // Raises event `dispid` with its arguments in declared order; the control's text variable
    // afterwards in `answer`.
    HRESULT Raise(int32_t dispid, std::vector<EventArgument> declared, EventResult* result = nullptr)
    {
        // COM passes call arguments last first, so the declared order is reversed: (path, id) goes
        // in as (id, path).
        std::vector<EventArgument> callOrder(declared.rbegin(), declared.rend());
        return p.manager->EventSink->Invoke(dispid, callOrder, result);
    }
    HRESULT Ask(int32_t dispid, const std::string& proposal)
    {
        // The proposal is both input and output: the handler gets a reference to this string and
        // replaces it, and Answer() reads what is left there.
        answer = dcam::ToBStr(proposal);
        return Raise(dispid, {{dcam::VT_BSTR | dcam::VT_BYREF, {}, &answer}});
    }
    HRESULT Saved(const std::string& path) { return Raise(5, {{dcam::VT_BSTR, dcam::ToBStr(path)}, {dcam::VT_BSTR, u"id"}}); }
    std::string Answer() const { return dcam::FromBStr(answer); }

    Program p{510};
    dcam::BStr answer;
};

// The file name of the proposal is kept and its folder replaced, for Windows and Unix separators
// alike. If the window's folder is gone, or there is no window, the program folder serves instead;
// an empty proposal gets the name Request.xml.
TEST_F(ControlEvents, TheRequestFileGoesIntoTheWindowsRequestFolderWhileThatExists)
{
    p.window.folder = (p.home / "Requests").string();
    EXPECT_EQ(Ask(1, "C:\\Temp\\req_1.xml"), 0);
    EXPECT_EQ(Answer(), (p.home / "Requests" / "req_1.xml").string());
    fs::remove_all(p.home / "Requests");
    EXPECT_EQ(Ask(1, "/tmp/req_2.xml"), 0);
    EXPECT_EQ(Answer(), (win::ProgramFolder() / "req_2.xml").string());
    p.window.exists = false;
    EXPECT_EQ(Ask(1, ""), 0);
    EXPECT_EQ(Answer(), (win::ProgramFolder() / "Request.xml").string());
}

// The proposed text plays no part in these two answers.
TEST_F(ControlEvents, TheSendAndReceivedFoldersAreThoseOfTheWeatherFolder)
{
    EXPECT_EQ(Ask(3, "x"), 0);
    EXPECT_EQ(Answer(), p.manager->WeatherFolder + "/Send");
    EXPECT_EQ(Ask(4, "x"), 0);
    EXPECT_EQ(Answer(), p.manager->WeatherFolder + "/Received");
}

TEST_F(ControlEvents, ArgumentsAndIdentifiersAreCheckedInTheirOrder)
{
    struct Case {
        int32_t dispid;
        std::vector<EventArgument> arguments;
        HRESULT result;
        // Whether the code is also stored in the result variant. A null string reference is the
        // one case here that leaves the variant alone.
        bool inVariant;
    };
    // The order shows in event 6: without arguments it fails for the missing parameter, and with
    // one for the unknown identifier. Event 5 wants two arguments and checks their types once both
    // are there, while event 2 accepts none or some.
    const Case cases[] = {
        {1, {{dcam::VT_BSTR, u"by value"}}, win::DISP_E_TYPEMISMATCH, true},
        {1, {{dcam::VT_BSTR | dcam::VT_BYREF, {}, nullptr}}, win::E_INVALIDARG, false},
        {5, {{dcam::VT_BSTR, u"/a/b.xml"}}, win::DISP_E_PARAMNOTFOUND, true},
        {5, {{dcam::VT_BSTR, u"/a/b.xml"}, {dcam::VT_I4}}, win::DISP_E_TYPEMISMATCH, true},
        {2, {}, win::S_OK, true},
        {2, {{dcam::VT_BSTR, u"ignored"}}, win::S_OK, true},
        {6, {{dcam::VT_BSTR, u"x"}}, win::DISP_E_MEMBERNOTFOUND, true},
        {0, {{dcam::VT_BSTR, u"x"}}, win::DISP_E_MEMBERNOTFOUND, true},
        {6, {}, win::DISP_E_PARAMNOTFOUND, true},
        {3, {}, win::DISP_E_PARAMNOTFOUND, true},
    };
    for (const Case& c : cases) {
        // A recognisable starting value: 77 still there afterwards means the sink did not write
        // the result.
        EventResult result{dcam::VT_EMPTY, 77};
        EXPECT_EQ(Raise(c.dispid, c.arguments, &result), c.result) << c.dispid;
        EXPECT_EQ(result.vt, c.inVariant ? dcam::VT_I4 : dcam::VT_EMPTY) << c.dispid;
        EXPECT_EQ(result.value, c.inVariant ? c.result : 77);
    }
    p.manager->Close();  // the sink is gone with the control; one kept past shutdown ignores everything
    WeatherDLManager::DCAMControlEventsSink orphan(nullptr, nullptr);
    // The same call gave DISP_E_PARAMNOTFOUND above; without a manager it succeeds before
    // arguments are looked at.
    EXPECT_EQ(orphan.Invoke(6, {}, nullptr), win::S_OK);
}

// The path is split after its last slash, so the folder keeps its trailing slash in the field and
// in the notice.
TEST_F(ControlEvents, ASavedRequestFileIsNoticedInTheWeatherWindow)
{
    EXPECT_EQ(Saved("/Requests/req_1.xml"), 0);
    EXPECT_EQ(p.window.fileName, "req_1.xml");
    EXPECT_EQ(p.window.folder, "/Requests/");
    EXPECT_EQ(p.window.notice, "Request file 'req_1.xml' was saved to '/Requests/'.");
    // A visible notice keeps its caption; the file is recorded all the same.
    EXPECT_EQ(Saved("/Other/req_2.xml"), 0);
    EXPECT_EQ(p.window.fileName, "req_2.xml");
    EXPECT_EQ(p.window.notice, "Request file 'req_1.xml' was saved to '/Requests/'.");
    // An empty path leaves the fields; the notice shows what they hold.
    p.window.noticeHidden = true;
    EXPECT_EQ(Saved(""), 0);
    EXPECT_EQ(p.window.notice, "Request file 'req_2.xml' was saved to '/Other/'.");
    // Without a window the event still succeeds, but nothing is recorded: the name stays
    // req_2.xml.
    p.window.exists = false;
    p.window.noticeHidden = true;
    EXPECT_EQ(Saved("/x/y.xml"), 0);
    EXPECT_EQ(p.window.fileName, "req_2.xml");
}

}  // namespace
}  // namespace korvan::weatherdownload::test
