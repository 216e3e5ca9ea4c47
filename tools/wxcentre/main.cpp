// wxcentre: the stand-in weather data centre of the tests.
//
//   wxcentre serve [--port N] [--send DIR --receive DIR] [--mode M] [--delay-ms N] [--subscription FILE]
//       answers requests over its web service on 127.0.0.1 (port 0 or none: a free port) and
//       through the folder pair; prints "listening on 127.0.0.1:<port>" once it is ready.
//   wxcentre answer REQUEST_FILE REPLY_FILE [--mode M] [--exchange N] [--subscription FILE]
//       answers one request file by a reply file.
//
// Modes: normal, late, steps, error, wrong-id, never (see CentreReplies.h).

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>

#include <cstdio>
#include <iostream>
#include <string>

#include "tools/wxcentre/CentreService.h"

using namespace korvan::wxcentre;

namespace {

int Usage()
{
    std::cerr << "usage: wxcentre serve [--port N] [--send DIR --receive DIR] [--mode M] [--delay-ms N] [--subscription FILE]\n"
                 "       wxcentre answer REQUEST_FILE REPLY_FILE [--mode M] [--exchange N] [--subscription FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return Usage();
    const QString command = args[1];
    CentreOptions options;
    std::string subscription = WXCENTRE_FIXTURE;
    QStringList positional;
    int port = 0, exchange = 0;
    std::string send, receive;
    for (int i = 2; i < args.size(); ++i) {
        const QString a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--port" && hasValue) port = args[++i].toInt();
        else if (a == "--send" && hasValue) send = args[++i].toStdString();
        else if (a == "--receive" && hasValue) receive = args[++i].toStdString();
        else if (a == "--delay-ms" && hasValue) options.delayMs = args[++i].toInt();
        else if (a == "--exchange" && hasValue) exchange = args[++i].toInt();
        else if (a == "--subscription" && hasValue) subscription = args[++i].toStdString();
        else if (a == "--mode" && hasValue) {
            const auto mode = ModeOf(args[++i].toStdString());
            if (!mode) return Usage();
            options.mode = *mode;
        } else if (a.startsWith("--")) return Usage();
        else positional << a;
    }
    std::string error;
    auto catalogue = LoadCatalogue(subscription, error);
    if (!catalogue) {
        std::cerr << "wxcentre: " << error << "\n";
        return 1;
    }
    options.catalogue = std::move(*catalogue);

    if (command == "answer") {
        if (positional.size() != 2) return Usage();
        QFile file(positional[0]);
        if (!file.open(QIODevice::ReadOnly)) {
            std::cerr << "wxcentre: cannot read " << positional[0].toStdString() << "\n";
            return 1;
        }
        const QByteArray bytes = file.readAll();
        QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
        const auto request = ReadCentreRequest(decoder.decode(bytes), error);
        if (!request) {
            std::cerr << "wxcentre: " << positional[0].toStdString() << ": " << error << "\n";
            return 1;
        }
        if (options.mode == CentreMode::Never) return 0;
        if (!WriteReply(*request, options.catalogue, options.mode, exchange, 1000, positional[1].toStdString(), error)) {
            std::cerr << "wxcentre: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (command != "serve") return Usage();
    CentreService service(std::move(options));
    if (!send.empty() || !receive.empty()) {
        if (send.empty() || receive.empty()) return Usage();
        service.WatchFolders(send, receive);
    }
    if (!service.ListenHttp(static_cast<quint16>(port))) {
        std::cerr << "wxcentre: cannot listen on port " << port << "\n";
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u\n", service.HttpPort());
    std::fflush(stdout);
    return app.exec();
}
