#pragma once
// The stand-in weather data centre, wxcentre, serving on a free loopback port (and the folder
// pair when named) until the object goes; its temporary files stay in the program folder. The
// installation names it as its data centre in Platform.ini.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <filesystem>
#include <string>

#include "tests/TestSupport.h"

namespace korvan::mainwindow::test {

class WxCentreProcess {
public:
    ~WxCentreProcess() { Stop(); }

    void Start(const korvan::test::TempProgramFolder& home, const QStringList& folderPair = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        std::filesystem::create_directories(home / "tmp");
        environment.insert("TMPDIR", QString::fromStdString((home / "tmp").string()));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(WXCENTRE_PROGRAM, QStringList{"serve", "--port", "0"} + folderPair);
        QElapsedTimer clock;
        clock.start();
        while (!process_.canReadLine() && clock.elapsed() < 20000) process_.waitForReadyRead(100);
        ASSERT_TRUE(process_.canReadLine()) << "wxcentre did not say where it serves";
        const QByteArray line = process_.readLine().trimmed();
        home.write("Platform.ini", "[Outside]\ndcam_host=127.0.0.1:" + line.mid(line.lastIndexOf(':') + 1).toStdString() + "\n");
    }

    void Stop()
    {
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

}  // namespace korvan::mainwindow::test
