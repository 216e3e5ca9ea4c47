// A program without a window that uses the IEC 61162-450 receiver, its tag parser and its
// capture thread, as the sentence translators do. Linked with --as-needed, it loads Qt Widgets
// only when something it uses needs them; the test beside it checks that it does not.

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <string>

#include "iec450/PCapReceiveThread.h"
#include "iec450/T450Receiver.h"
#include "iec450/Tagparser.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace korvan::iec450;

    T450Receiver receiver;
    if (!receiver.AddQueue(60004, "GP0001")) return 1;
    const std::string sentence = "$GPZDA,201530.00,04,07,2002,00,00*60";
    std::string datagram = std::string("UdPbC\0", 6) + "\\s:GP0001,n:1*16\\" + sentence + "\r\n";
    receiver.ProcessDatagram(60004, datagram.data(), static_cast<int>(datagram.size()), 0, false, nullptr);
    char out[256];
    int size = sizeof out;
    if (!receiver.DrainQueue(0, out, size) || std::string(out, static_cast<size_t>(size)) != sentence + "\r\n") {
        std::fprintf(stderr, "the receiver did not forward the sentence\n");
        return 1;
    }

    std::string line = "\\s:GP0001*5F\\" + sentence;
    tag_data tag;
    ErrorCounters errors;
    if (!ParseTagBlocks(line.c_str(), line.data(), tag, errors, "EI9999", false) || std::strcmp(tag.source, "GP0001") != 0) {
        std::fprintf(stderr, "the tag parser refused a valid line\n");
        return 1;
    }

    TPCapReceiveThread capture(0, 0, [](const CaptureReport&) {});
    CapturedFrame frame;
    uint32_t dropped = 0;
    return capture.TakeFrame(&frame, dropped) ? 1 : 0;
}
