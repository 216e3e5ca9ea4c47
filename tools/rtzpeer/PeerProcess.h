#pragma once
// The peer station rtzpeer as a child process of a test: started as the other chart station
// "EI0001" towards "EI0002" with a one-second heartbeat, told what to do on its input and
// read by the lines it prints. The program's path comes from the build (RTZPEER_PROGRAM).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <filesystem>
#include <string>

namespace korvan::rtzpeer {

class PeerProcess {
public:
    PeerProcess(const QString& program, const std::filesystem::path& folder, int protocolVersion) {
        std::filesystem::create_directories(folder);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(program, {"--sfi", "EI0001", "--peer", "EI0002", "--version", QString::number(protocolVersion),
                                 "--folder", QString::fromStdString(folder.string()), "--hbt-interval", "1"});
        process_.waitForStarted(5000);
    }
    ~PeerProcess() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("quit\n");
        if (!process_.waitForFinished(3000)) Kill();
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    void Command(const std::string& line) { process_.write((line + "\n").c_str()); }
    // Ends the peer at once, without a last word on the network.
    void Kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(3000);
    }
    // The rest of the next line that begins with `prefix`, read within `ms`; empty when none
    // came. The caller's events are served meanwhile.
    std::string Expect(const std::string& prefix, int ms = 15000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            while (process_.canReadLine()) {
                const std::string line = process_.readLine().trimmed().toStdString();
                if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process_.waitForReadyRead(10);
        }
        return {};
    }

private:
    QProcess process_;
};

}  // namespace korvan::rtzpeer
