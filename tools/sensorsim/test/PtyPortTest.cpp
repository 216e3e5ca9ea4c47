// The serial line as the program sees it: a device reached through the link, which gets the
// simulator's sentences and whose writes come back to the simulator as lines.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <thread>

#include "tools/sensorsim/PtyPort.h"

namespace korvan::sensorsim {
namespace {

TEST(PtyPort, CarriesSentencesBothWaysAndRemovesItsLink)
{
    QTemporaryDir dir;
    const std::filesystem::path link = dir.filePath("COM1").toStdString();
    {
        PtyPort port(link);
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        const int program = ::open(link.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(program, 0);

        port.Send("$HEHDT,12.0,T*2A\r\n");
        char buffer[64] = {};
        ASSERT_EQ(::read(program, buffer, sizeof buffer), 18);
        EXPECT_STREQ(buffer, "$HEHDT,12.0,T*2A\r\n");

        // Lines come whole, however the writes split them; no echo of what was sent.
        const std::string apb = "$GPAPB,A,A,0.10,R,N,V,V,011.,T,002,011.,T,011.,T,A*00\r\n";
        ASSERT_EQ(::write(program, apb.data(), 10), 10);
        std::vector<std::string> lines;
        auto collect = [&](std::string_view l) { lines.emplace_back(l); };
        port.Receive(collect);
        EXPECT_TRUE(lines.empty());
        ASSERT_EQ(::write(program, apb.data() + 10, apb.size() - 10), ssize_t(apb.size() - 10));
        ASSERT_EQ(::write(program, "$GPRMB,A*00\r\n", 13), 13);
        for (int i = 0; i < 50 && lines.size() < 2; ++i) {
            port.Receive(collect);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], apb.substr(0, apb.size() - 2));
        EXPECT_EQ(lines[1], "$GPRMB,A*00");
        ::close(program);

        // A program that is not reading loses sentences, the simulator does not stall.
        for (int i = 0; i < 5000; ++i) port.Send("!AIVDM,1,1,,A,15MgK45P3@G?fl0E`JbR0OwT0@MS,0*4E\r\n");
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

}  // namespace
}  // namespace korvan::sensorsim
