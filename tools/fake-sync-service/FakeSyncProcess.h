#pragma once
// The stand-in chart synchronisation service run by a test: started on the test's bus, its
// printed lines collected while the test's own event loop runs, commands written to it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvan::fakesync {

class FakeSyncProcess {
public:
    static constexpr int kWaitMs = 20000;

    ~FakeSyncProcess() { Stop(); }

    // Starts it; false when it did not say that it is ready.
    bool Start(const QStringList& arguments = {})
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(FAKE_SYNC_SERVICE_PROGRAM, arguments);
        return WaitFor([](const std::string& line) { return line.starts_with("ready "); });
    }

    void Command(const std::string& line)
    {
        process_.write((line + "\n").c_str());
        process_.waitForBytesWritten(kWaitMs);
    }

    // Runs the caller's event loop and collects lines until `done` holds (true) or the wait
    // ends (false).
    bool WaitUntil(const std::function<bool()>& done, int waitMs = kWaitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > waitMs) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            process_.waitForReadyRead(5);
            while (process_.canReadLine()) lines_.push_back(process_.readLine().trimmed().toStdString());
        }
        return true;
    }
    // Until a line that `match` accepts has come (beyond those taken already).
    bool WaitFor(const std::function<bool(const std::string&)>& match, int waitMs = kWaitMs)
    {
        return WaitUntil([&] {
            for (; seen_ < lines_.size(); ++seen_)
                if (match(lines_[seen_])) {
                    ++seen_;
                    return true;
                }
            return false;
        }, waitMs);
    }
    bool WaitForLine(const std::string& line, int waitMs = kWaitMs)
    {
        return WaitFor([&](const std::string& got) { return got == line; }, waitMs);
    }
    // Lets the events and lines in flight arrive.
    void Settle(int ms = 300)
    {
        WaitUntil([] { return false; }, ms);
    }

    size_t Count(const std::string& line) const { return size_t(std::count(lines_.begin(), lines_.end(), line)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void ClearLines()
    {
        lines_.clear();
        seen_ = 0;
    }

    void Stop()
    {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(kWaitMs);
    }

private:
    QProcess process_;
    std::vector<std::string> lines_;
    size_t seen_ = 0;
};

}  // namespace korvan::fakesync
