/*
 * Drives the download control through its calls and checks result codes, error texts, recorded
 * events and the files left on disk. Except for the first, the tests run on ControlFixture or a
 * class derived from it, which hands them a control already initialised in a temporary program
 * folder. A request goes through one order of calls: SetConfiguration picks the transport,
 * SendRequest starts it, PeekResponse polls it and GetResponse delivers or drops it. Replies come
 * from an imported file, a shared folder or a fake web server. That server lives on the test's own
 * thread, so the web tests must keep the event loop turning while they wait.
 */
#include <gtest/gtest.h>

#include "outside/dcam/BookkeepingWork.h"
#include "outside/dcam/DCAMControl.h"
#include "outside/dcam/DcamCodes.h"
#include "outside/dcam/ReplyFile.h"
#include "outside/dcam/test/DcamTestSupport.h"

namespace korvan::dcam::test {
namespace {

using korvan::test::readFile;

// Widens ASCII to little-endian UTF-16 with its byte order mark: "<" becomes FF FE 3C 00. The high
// byte is always zero, so text beyond ASCII would come out wrong.
std::string Utf16(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) bytes += c, bytes += '\0';
    return bytes;
}

// A plain TEST, because ControlFixture's SetUp asserts that the control can be created, which is
// just what must fail here.
TEST(DcamInstall, TheControlIsNotRegisteredWhenPlatformIniSwitchesItOff)
{
    korvan::test::TempProgramFolder home;
    home.write("Platform.ini", "[Outside]\ndcam=off\n");
    std::shared_ptr<IDCAMControl> control;
    EXPECT_EQ(CreateDCAMControl(control), win::REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(control);
}

// Two controls are at work: the new one was never initialised, while the fixture's is initialised
// but has no request. Each error text is read straight after the call that failed, before another
// call can replace it.
TEST_F(ControlFixture, CallsBeforeInitialiseAndWithoutARequestFailWithTheirText)
{
    std::shared_ptr<IDCAMControl> fresh;
    ASSERT_EQ(CreateDCAMControl(fresh), win::S_OK);
    BStr text;
    EXPECT_EQ(fresh->SendRequest(ToBStr(kDataRequest)), win::E_UNEXPECTED);
    EXPECT_EQ(win::GetErrorInfo(), "The download control has not been initialised.");
    EXPECT_EQ(control->PeekResponse(text), win::E_UNEXPECTED);
    EXPECT_EQ(win::GetErrorInfo(), "No request is pending in the download control.");
    // Well-formed XML is not enough for a request: a configuration document in its place is
    // refused as an argument.
    EXPECT_EQ(control->SendRequest(u"<Saved_Configuration/>"), win::E_INVALIDARG);
    EXPECT_EQ(control->Initialize(u"", ToBStr(dcamFolder.string()), u"p", u"v"), win::E_INVALIDARG);
}

// SetUp has initialised the fixture's control before this Platform.ini exists, so a second control
// is started to work with the setting. The port belongs in the service's URL but must be gone from
// the mail address.
TEST_F(ControlFixture, TheDefaultConfigurationNamesTheInstallationsDataCentre)
{
    home.write("Platform.ini", "[Outside]\ndcam_host=centre.example:8080\n");
    const auto next = Restarted();
    BStr text;
    ASSERT_EQ(next->GetDefaultConfiguration(text), win::S_OK);
    ASSERT_FALSE(text.empty());
    // The document starts with a byte order mark, one char16_t, which substr(1) takes off before
    // the text is searched.
    EXPECT_EQ(text[0], u'\uFEFF');
    const std::string document = FromBStr(text.substr(1));
    EXPECT_NE(document.find(R"(value="http://centre.example:8080/datacenterx/DataCenter.asmx")"), std::string::npos);
    EXPECT_NE(document.find(R"(value="weather@centre.example")"), std::string::npos);
    EXPECT_NE(document.find(R"(<group ID="FOLDERGroup")"), std::string::npos);  // generation 2: engine 5.10
}

// One request by hand from start to end under ProtocolType 5: saved as a file, answered by an
// imported reply, delivered into a folder the test names but does not create.
TEST_F(ControlFixture, RequestFilesAreSavedWhereTheProgramSaysAndRepliesDeliverOnlyIntoTheGivenFolder)
{
    // The sink writes this path into the by-reference argument of event 1, so the control has to
    // save there instead of at the place it proposed.
    sink.answers[1] = (home / "Requests" / "req_1.xml").string();
    ASSERT_EQ(control->SetConfiguration(Configuration({{"ProtocolType", "5"}})), win::S_OK);
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    // Guards the indexing from the end below. The question (event 1) must come just before the
    // report of the saved file (event 5).
    ASSERT_GE(sink.events.size(), 4u);
    const RecordedEvent& asked = sink.events[sink.events.size() - 2];
    const RecordedEvent& saved = sink.events.back();
    EXPECT_EQ(asked.dispid, 1);
    EXPECT_EQ(fs::path(asked.texts[0]).parent_path(), weather / "Send");  // the proposal (before the answer)
    EXPECT_EQ(saved.dispid, 5);
    EXPECT_EQ(saved.texts[0], (home / "Requests" / "req_1.xml").string());
    // The length 4 is given because the text ends in a zero byte, which a plain literal would
    // lose: byte order mark, then "<" as 3C 00.
    EXPECT_EQ(readFile(home / "Requests" / "req_1.xml").substr(0, 4), std::string("\xFF\xFE<\0", 4));

    BStr response;
    EXPECT_EQ(control->PeekResponse(response), win::S_FALSE);
    // The status document goes in as UTF-16 here, where other tests pass plain bytes; PeekResponse
    // must give the same text for both.
    const fs::path reply = Reply("reply.zip", Utf16(Status(100)), {{"GFS.grb2", "GRIB"}, {"Subscription.xml", "<s/>"}});
    ASSERT_EQ(control->ImportResponseFile(ToBStr(reply.string())), win::S_OK);
    EXPECT_EQ(sink.events.back().dispid, 2);
    ASSERT_EQ(control->PeekResponse(response), win::S_OK);
    EXPECT_EQ(response, u"\uFEFF" + ToBStr(Status(100)));

    const fs::path target = weather / "WeatherGeoDBs" / "{11111111-2222-3333-4444-555555555555}";
    // The text argument goes in holding the polled status and must come back with the final one.
    BStr final = response;
    ASSERT_EQ(control->GetResponse(final, ToBStr(target.string())), win::S_OK);
    EXPECT_EQ(final, u"\uFEFF" + ToBStr(Status(100)));
    EXPECT_EQ(readFile(target / "GFS.grb2"), "GRIB");
    EXPECT_EQ(readFile(target / "Subscription.xml"), "<s/>");
    // The status document belongs to the exchange and is not delivered with the files.
    EXPECT_FALSE(fs::exists(target / "Response.xml"));
    EXPECT_EQ(control->PeekResponse(response), win::E_UNEXPECTED);  // the request is over
    EXPECT_TRUE(fs::exists(reply));                                  // an imported file is the operator's
}

// A good reply at 50 percent comes first. Every bad one claims 100, or has no status at all, so a
// refused file whose status was taken over all the same would show as 100 instead of 50.
TEST_F(ControlFixture, BadReplyFilesAreRefusedWholeAndTheLastGoodStatusStays)
{
    ASSERT_EQ(control->SetConfiguration(Configuration({{"ProtocolType", "5"}})), win::S_OK);
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    ASSERT_EQ(control->ImportResponseFile(ToBStr(Reply("good.zip", Status(50)).string())), win::S_OK);
    home.write("garbage.zip", std::string(10 << 20, 'x'));
    const std::pair<fs::path, HRESULT> bad[] = {
        {home / "garbage.zip", DCAM_E_BAD_FORMAT},
        {Reply("up.zip", Status(100), {{"../../escaped.grb2", "x"}}), DCAM_E_BAD_FORMAT},
        {Reply("absolute.zip", Status(100), {{(home / "absolute.grb2").string(), "x"}}), DCAM_E_BAD_FORMAT},
        {Reply("link.zip", Status(100), {{"link.grb2", "/etc/passwd", true}}), DCAM_E_BAD_FORMAT},
        {Reply("big.zip", Status(100), {{"big.grb2", std::string(kMaxReplyBytes + 1, '\0')}}), DCAM_E_BAD_FORMAT},
        {home / "missing.zip", DCAM_E_FILE_NOT_FOUND},
    };
    // After each refusal the poll must still succeed with the earlier status: a bad file neither
    // ends the request nor changes it.
    for (const auto& [file, code] : bad) {
        EXPECT_EQ(control->ImportResponseFile(ToBStr(file.string())), code) << file;
        EXPECT_FALSE(win::GetErrorInfo().value_or("").empty());
        BStr response;
        ASSERT_EQ(control->PeekResponse(response), win::S_OK);
        EXPECT_EQ(FromBStr(response.substr(1)), Status(50)) << file;
    }
    // Built directly, since the fixture's Reply() puts a Response.xml into each archive.
    korvan::test::MakeRawZip(home / "nostatus.zip", {{"GFS.grb2", "x"}});
    EXPECT_EQ(control->ImportResponseFile(ToBStr((home / "nostatus.zip").string())), DCAM_E_BAD_FORMAT);
    // Where "../../escaped.grb2" would land depends on the folder it is unpacked in: from
    // Weather/Received it is the program folder, from a folder inside Received it is Weather. Both
    // are checked.
    EXPECT_FALSE(fs::exists(home / "escaped.grb2"));
    EXPECT_FALSE(fs::exists(home / "absolute.grb2"));
    EXPECT_FALSE(fs::exists(weather / "escaped.grb2"));
}

// With ProtocolType 3 the files' names tie a reply to its request: <id>.request.xml goes out and
// <id>.reply.zip is expected back.
TEST_F(ControlFixture, SharedFoldersCarryRequestAndReplyFiles)
{
    const fs::path send = home / "share" / "out", receive = home / "share" / "in";
    ASSERT_EQ(control->SetConfiguration(Configuration({{"ProtocolType", "3"}, {"SendPath", send.string()},
                                                       {"ReceivePath", receive.string()}})),
              win::S_OK);
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    std::vector<fs::path> requests;
    for (const auto& entry : fs::directory_iterator(send)) requests.push_back(entry.path());
    ASSERT_EQ(requests.size(), 1u);
    const std::string name = requests[0].filename().string();
    ASSERT_TRUE(name.ends_with(".request.xml"));
    BStr response;
    EXPECT_EQ(control->PeekResponse(response), win::S_FALSE);
    fs::create_directories(receive);
    // Cuts the suffix of 12 characters off, so "abc.request.xml" would give "abc".
    const std::string id = name.substr(0, name.size() - std::string(".request.xml").size());
    fs::copy_file(Reply("r.zip", Status(100)), receive / (id + ".reply.zip"));
    EXPECT_EQ(control->PeekResponse(response), win::S_OK);
    // Unlike an imported file, a reply found in the shared folder is removed once it has been
    // taken.
    EXPECT_FALSE(fs::exists(receive / (id + ".reply.zip")));  // taken
}

// The first control is released before the next one starts, so what the second knows can only come
// from the folder they share.
TEST_F(ControlFixture, APendingRequestIsTakenUpAgainAfterARestart)
{
    ASSERT_EQ(control->SetConfiguration(Configuration({{"ProtocolType", "5"}})), win::S_OK);
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    ASSERT_EQ(control->ImportResponseFile(ToBStr(Reply("r.zip", Status(40)).string())), win::S_OK);
    control.reset();
    const auto next = Restarted();
    BStr response;
    ASSERT_EQ(next->PeekResponse(response), win::S_OK);
    EXPECT_EQ(FromBStr(response.substr(1)), Status(40));
    BStr dropped = response;
    // An empty folder means no delivery: the request is dropped. A third control then finds
    // nothing pending, so the dropping was stored too.
    EXPECT_EQ(next->GetResponse(dropped, {}), win::S_OK);
    EXPECT_EQ(Restarted()->PeekResponse(response), win::E_UNEXPECTED);
}

// Adds a fake web server and a configuration that points the control at it.
class WebServiceFixture : public ControlFixture {
protected:
    void Use(std::vector<std::pair<std::string, std::string>> more = {})
    {
        // The defaults go in front, so a field that a test passes again stands later in the
        // document: HttpTimeout 1, then 30. The tests with their own time-out or proxy count on
        // the later one being used.
        more.insert(more.begin(), {{"ProtocolType", "1"}, {"HttpHost", web.Url().toStdString()}, {"HttpTimeout", "1"},
                                   {"HttpCheckReplyInterval", "0"}, {"HTTPProxyType", "1"}});
        ASSERT_EQ(control->SetConfiguration(Configuration(more)), win::S_OK);
    }
    FakeWebServer web;
};

// The server's answers are numbered from 0: the POST gets 50 percent, and each status query after
// it gets the complete reply.
TEST_F(WebServiceFixture, ARequestIsPostedAndItsStatusAskedForUntilItIsComplete)
{
    const QByteArray running = FileBytes(Reply("running.zip", Status(50)));
    const QByteArray done = FileBytes(Reply("done.zip", Status(100), {{"GFS.grb2", "GRIB"}}));
    web.answer = [&](int n) { return HttpAnswer("200 OK", n == 0 ? running : done); };
    Use();
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    BStr response;
    EXPECT_EQ(control->PeekResponse(response), win::S_FALSE);  // in flight: answered at once
    ASSERT_EQ(PeekUntilAnswered(*control, response), win::S_OK);
    // qWaitFor runs the event loop between polls, which lets the next GET go out and its answer
    // come in. Polling in a bare loop would never get past the first status.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->PeekResponse(response) == win::S_OK &&
                                             FromBStr(response.substr(1)) == Status(100); }, 10000));
    ASSERT_GE(web.requests.size(), 2u);
    EXPECT_TRUE(web.requests[0].startsWith("POST /datacenterx/DataCenter.asmx HTTP/1.1"));
    EXPECT_TRUE(web.requests[0].contains("X-DCAM-System: SYSTEM-1"));
    EXPECT_TRUE(web.requests[0].contains("X-DCAM-Product: KORVAN 4.7.0.11"));
    // The request document is sent as UTF-16 with its byte order mark, in the same form as a saved
    // request file.
    EXPECT_TRUE(web.requests[0].contains(QByteArray("\xFF\xFE<\0", 4)));
    EXPECT_TRUE(web.requests[1].startsWith("GET /datacenterx/DataCenter.asmx?transfer="));
    BStr final = response;
    ASSERT_EQ(control->GetResponse(final, ToBStr((home / "out").string())), win::S_OK);
    EXPECT_EQ(readFile(home / "out" / "GFS.grb2"), "GRIB");
}

// A reply is kept and unpacked off the thread that polls, as soon as it comes; a request
// cancelled meanwhile waits for that and leaves nothing of the reply behind.
TEST_F(WebServiceFixture, ARequestCancelledWhileItsReplyIsTakenOverLeavesNothingOfIt)
{
    // Eight MiB give the take-over enough work for a cancellation to meet it under way.
    const QByteArray done = FileBytes(Reply("done.zip", Status(100), {{"GFS.grb2", std::string(8 << 20, 'G')}}));
    web.answer = [&](int) { return HttpAnswer("200 OK", done); };
    Use();
    const fs::path received = weather / "Received";
    // Round 0 cancels; round 1 sends the same request again and lets it finish, which shows that
    // the cancelled one left nothing in its way.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
        BStr response;
        EXPECT_EQ(control->PeekResponse(response), win::S_FALSE);
        if (round == 0) {
            // Cancelled as soon as the take-over has begun.
            ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(received); }, 10000));
            BStr cancel;
            ASSERT_EQ(control->GetResponse(cancel, {}), win::S_OK);
            Bookkeeping().Drain();  // the staging folder goes with the download's bookkeeping
            EXPECT_TRUE(fs::is_empty(received)) << "no reply, staging or half-unpacked folder stays";
            EXPECT_EQ(control->PeekResponse(response), win::E_UNEXPECTED) << "nothing pending";
            continue;
        }
        // Taken over whole: the poll finds the complete status and the delivery its file.
        ASSERT_EQ(PeekUntilAnswered(*control, response), win::S_OK);
        EXPECT_EQ(FromBStr(response.substr(1)), Status(100));
        BStr final = response;
        ASSERT_EQ(control->GetResponse(final, ToBStr((home / "out").string())), win::S_OK);
        EXPECT_EQ(fs::file_size(home / "out" / "GFS.grb2"), 8u << 20);
        Bookkeeping().Drain();
        EXPECT_TRUE(fs::is_empty(received));
    }
}

// Two kinds of failure are told apart. An answer of 200 whose bytes are no acceptable archive
// gives the format code, as an import does; a failed exchange gives an INET_E code.
TEST_F(WebServiceFixture, BrokenAnswersAreFailuresWithTheirText)
{
    const QByteArray good = FileBytes(Reply("good.zip", Status(100), {{"GFS.grb2", "GRIB"}}));
    const QByteArray evil = FileBytes(Reply("evil.zip", Status(100), {{"../escaped.grb2", "x"}}));
    struct Case {
        const char* what;
        QByteArray answer;
        HRESULT code;
    };
    // "cut off" promises 100000 bytes and sends 100. "too long" carries a good archive, so only
    // the declared length can make it fail. The empty answer of "never" leaves the server silent
    // until the time-out of 1 set by Use().
    const Case cases[] = {
        {"garbage", HttpAnswer("200 OK", QByteArray(10 << 20, 'g')), DCAM_E_BAD_FORMAT},
        {"a name with ..", HttpAnswer("200 OK", evil), DCAM_E_BAD_FORMAT},
        {"a redirection", HttpAnswer("302 Found", {}, "Location: http://elsewhere.example/\r\n"), INET_E_REDIRECT_FAILED},
        {"a server error", HttpAnswer("500 Internal Server Error", {}), INET_E_DOWNLOAD_FAILURE},
        {"cut off", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + good.left(100), INET_E_DOWNLOAD_FAILURE},
        {"too long", "HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\n\r\n" + good, INET_E_DOWNLOAD_FAILURE},
        {"never", QByteArray(), INET_E_CONNECTION_TIMEOUT},
    };
    Use();
    for (const Case& c : cases) {
        web.answer = [&](int) { return c.answer; };
        // No cancelling stands between the rounds: a request that has failed must not block the
        // next.
        ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
        BStr response;
        EXPECT_EQ(PeekUntilAnswered(*control, response), c.code) << c.what;
        const std::string text = win::GetErrorInfo().value_or("");
        EXPECT_FALSE(text.empty()) << c.what;
        EXPECT_FALSE(fs::exists(home / "escaped.grb2"));
        EXPECT_FALSE(fs::exists(weather / "escaped.grb2"));
    }
}

// The fake server plays the proxy and turns each request down with 407, so the exchange has to
// fail while the login is offered.
TEST_F(WebServiceFixture, AManualProxyIsAskedWithItsLoginAndNoPasswordReachesAnErrorText)
{
    web.answer = [](int) { return HttpAnswer("407 Proxy Authentication Required", {}, "Proxy-Authenticate: Basic realm=\"p\"\r\n"); };
    Use({{"HTTPProxyType", "3"}, {"HTTPProxyServer", "127.0.0.1"}, {"HTTPProxyPort", std::to_string(web.server.serverPort())},
         {"HTTPProxyAuthType", "1"}, {"HTTPProxyUser", "mate"}, {"HTTPProxyPassword", "s3cr&amp;t"},
         {"HttpHost", "http://centre.example/datacenterx/DataCenter.asmx"}});
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    BStr response;
    // Failure codes are negative HRESULTs; which one comes is left open.
    EXPECT_LT(PeekUntilAnswered(*control, response), 0);
    const std::string text = win::GetErrorInfo().value_or("");
    // Searches for the part before the ampersand, so the password is found whether it was written
    // escaped or plain.
    EXPECT_EQ(text.find("s3cr"), std::string::npos) << text;
    ASSERT_FALSE(web.requests.empty());
    // A proxy is sent the whole URL in the request line, which shows that the request went to it
    // and not to the host itself.
    EXPECT_TRUE(web.requests[0].startsWith("POST http://centre.example/datacenterx/DataCenter.asmx HTTP/1.1"));
    // Any request may carry the login, since a client may offer it only after the first 407. The
    // value expected is the password with its XML escape resolved.
    const bool loggedIn = std::any_of(web.requests.begin(), web.requests.end(), [](const QByteArray& r) {
        return r.contains("Proxy-Authorization: Basic " + QByteArray("mate:s3cr&t").toBase64());
    });
    EXPECT_TRUE(loggedIn);
}

// The time-out of 30 keeps the exchange open for the whole loop.
TEST_F(WebServiceFixture, PeeksWhileAnAnswerIsOnItsWayAskNothingMore)
{
    web.answer = [](int) { return QByteArray(); };  // the answer stays on its way
    Use({{"HttpTimeout", "30"}});
    ASSERT_EQ(control->SendRequest(ToBStr(kDataRequest)), win::S_OK);
    BStr response;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !web.requests.empty(); }, 10000));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(control->PeekResponse(response), win::S_FALSE);
        // Lets a query sent by mistake reach the server, where it would be counted.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(web.requests.size(), 1u);
}

}  // namespace
}  // namespace korvan::dcam::test
