#pragma once
// The stand-in navigation program run by a test: started on the test's bus (and X display,
// when the environment names one), its printed lines gathered while the test's own event loop
// runs, commands written to it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvan::fakenav {

class FakeNavProgramProcess {
public:
    ~FakeNavProgramProcess()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(2000);
    }

    // Starts it; false when it did not say it is ready.
    bool Start(const QStringList& arguments = {}, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(FAKE_NAVPROGRAM, arguments);
        std::string ready;
        if (!WaitForLine("ready ", &ready)) {
            ADD_FAILURE() << "fake-navprogram did not start: " << process_.errorString().toStdString();
            return false;
        }
        port = std::stoi(ready.substr(6));
        xWindow = std::stoul(ready.substr(ready.rfind(' ') + 1));
        return true;
    }
    // "127.0.0.1:<port>", the service address of the link's setting.
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }

    // Writes a command and waits for its "done".
    bool Command(const std::string& line)
    {
        process_.write((line + "\n").c_str());
        return WaitForLine("done " + line);
    }

    // Serves the caller's events and gathers lines until `done` holds, at most `waitMs`.
    bool WaitUntil(const std::function<bool()>& done, int waitMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < waitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            process_.waitForReadyRead(2);
            while (process_.canReadLine()) lines.push_back(process_.readLine().trimmed().toStdString());
        }
        return done();
    }
    // Until a line beginning with `prefix` comes after those seen already; it is kept in `line`.
    bool WaitForLine(const std::string& prefix, std::string* line = nullptr, int waitMs = 10000)
    {
        bool found = false;
        return WaitUntil([&] {
            for (; !found && seen_ < lines.size(); ++seen_)
                if (lines[seen_].starts_with(prefix)) {
                    if (line != nullptr) *line = lines[seen_];
                    found = true;
                }
            return found;
        }, waitMs);
    }
    // The "request" lines so far, their paths below "/RemoteCommandService".
    std::vector<std::string> Requests() const
    {
        std::vector<std::string> paths;
        for (const std::string& l : lines)
            if (l.starts_with("request /RemoteCommandService")) paths.push_back(l.substr(29));
        return paths;
    }

    std::vector<std::string> lines;
    int port = 0;
    unsigned long xWindow = 0;

private:
    QProcess process_;
    std::size_t seen_ = 0;
};

}  // namespace korvan::fakenav
