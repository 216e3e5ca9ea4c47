#pragma once
// A download control in a temporary program folder, with a sink that records its events and
// answers its questions, and a web server that answers with whatever bytes a test gives it.

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "outside/dcam/DCAMControl.h"
#include "tests/RawZip.h"
#include "tests/TestSupport.h"

namespace korvan::dcam::test {

namespace fs = std::filesystem;

struct RecordedEvent {
    int32_t dispid;
    std::vector<std::string> texts;  // in declared order
};

class RecordingSink final : public IDCAMControlEvents {
public:
    HRESULT Invoke(int32_t dispid, std::span<const EventArgument> arguments, EventResult*) override
    {
        RecordedEvent event{dispid, {}};
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            event.texts.push_back(FromBStr(it->reference ? *it->reference : it->value));
        events.push_back(event);
        if (const auto answer = answers.find(dispid); answer != answers.end() && !arguments.empty() && arguments[0].reference)
            *arguments[0].reference = ToBStr(answer->second);
        return win::S_OK;
    }
    std::vector<RecordedEvent> events;
    std::map<int32_t, std::string> answers;  // what by-reference events are answered
};

// A configuration document with the given top-level fields.
inline BStr Configuration(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string text = "<Saved_Configuration>";
    for (const auto& [id, value] : fields) text += "<field ID=\"" + id + "\" caption=\"c\" value=\"" + value + "\"/>";
    return ToBStr(text + "<group ID=\"g\" caption=\"c\" filter=\"f\"><field ID=\"x\" caption=\"c\"/></group></Saved_Configuration>");
}

inline const char* kDataRequest =
    R"(<?xml version="1.0" encoding="UTF-16" standalone="no"?><DCAM_Requests><SentRequest Type="Weather" )"
    R"(SendTime="2024-03-05T07:08:09Z" id="{11111111-2222-3333-4444-555555555555}" Format="cm93v3"><Product )"
    R"(Period="1" TimeStep="6" id="1"><Coverage East="10.0" North="60.0" South="50.0" West="0.0"/><Object id="1"/>)"
    R"(</Product></SentRequest></DCAM_Requests>)";

inline std::string Status(int percentage)
{
    return R"(<DCAM_Requests><SentRequest Type="Weather" SendTime="2024-03-05T07:08:09Z" )"
           R"(id="{11111111-2222-3333-4444-555555555555}" Percentage=")" +
           std::to_string(percentage) + R"(" State="2"/></DCAM_Requests>)";
}

class ControlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A chart engine of version 5.10, as the program's first start registers it.
        home.write("registry-hklm.reg", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\C-Map\\CM93v3]\n"
                                        "\"VersionMajor\"=\"5\"\n\"VersionMinor\"=\"10\"\n");
        ASSERT_EQ(CreateDCAMControl(control), win::S_OK);
        uint32_t cookie = 0;
        ASSERT_EQ(control->Advise(&sink, cookie), win::S_OK);
        sink.answers[3] = (weather / "Send").string();
        sink.answers[4] = (weather / "Received").string();
        ASSERT_EQ(control->Initialize(u"SYSTEM-1", ToBStr(dcamFolder.string()), u"KORVAN", u"4.7.0.11"), win::S_OK);
    }

    // Another control on the same folder, as after a restart of the program.
    std::shared_ptr<IDCAMControl> Restarted()
    {
        std::shared_ptr<IDCAMControl> next;
        EXPECT_EQ(CreateDCAMControl(next), win::S_OK);
        uint32_t cookie = 0;
        next->Advise(&sink, cookie);
        EXPECT_EQ(next->Initialize(u"SYSTEM-1", ToBStr(dcamFolder.string()), u"KORVAN", u"4.7.0.11"), win::S_OK);
        return next;
    }

    // A reply file: the status document and delivered files.
    fs::path Reply(const std::string& name, const std::string& status, std::vector<korvan::test::RawZipEntry> files = {})
    {
        files.insert(files.begin(), {"Response.xml", status});
        const fs::path file = home / name;
        EXPECT_TRUE(korvan::test::MakeRawZip(file, files));
        return file;
    }

    korvan::test::TempProgramFolder home;
    fs::path weather = home / "Weather";
    fs::path dcamFolder = weather / "DCAM";
    RecordingSink sink;
    std::shared_ptr<IDCAMControl> control;
};

// A web server on the loopback interface that answers every request with `answer` (raw HTTP
// bytes; none: it never answers) and records what it was sent.
class FakeWebServer {
public:
    FakeWebServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
                    received[socket] += socket->readAll();
                    if (!received[socket].contains("\r\n\r\n")) return;
                    const QByteArray head = received[socket].left(received[socket].indexOf("\r\n\r\n"));
                    const int at = head.toLower().indexOf("content-length:");
                    const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
                    if (received[socket].size() < head.size() + 4 + length) return;
                    requests.push_back(received[socket]);
                    received[socket].clear();
                    if (!answer) {
                        ADD_FAILURE() << "the fake web server was asked, but the test gave it no answer";
                        return;
                    }
                    const QByteArray bytes = answer(static_cast<int>(requests.size()) - 1);
                    if (bytes.isEmpty()) return;
                    socket->write(bytes);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString Url() const { return QString("http://127.0.0.1:%1/datacenterx/DataCenter.asmx").arg(server.serverPort()); }

    QTcpServer server;
    std::function<QByteArray(int)> answer;  // the n-th request's answer; set by every test that asks
    std::vector<QByteArray> requests;
    std::map<QTcpSocket*, QByteArray> received;
};

inline QByteArray HttpAnswer(const QByteArray& status, const QByteArray& body, const QByteArray& headers = {})
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + headers +
           "Connection: close\r\n\r\n" + body;
}

inline QByteArray FileBytes(const fs::path& file)
{
    const std::string bytes = korvan::test::readFile(file);
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Peeks until the control answers something other than S_FALSE, or `ms` have passed.
inline HRESULT PeekUntilAnswered(IDCAMControl& control, BStr& response, int ms = 10000)
{
    HRESULT hr = win::S_FALSE;
    (void)QTest::qWaitFor([&] { return (hr = control.PeekResponse(response)) != win::S_FALSE; }, ms);
    return hr;
}

}  // namespace korvan::dcam::test
