// The control-unit keyboard driver as the tests play it: the control unit is connected
// (status 2), and each port handed over is appended to the file FAKE_QELD_LOG names, one
// number a line.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" {

__attribute__((visibility("default"))) int32_t _QELDGetStat() { return 2; }

__attribute__((visibility("default"))) void _QELDPutSPort(int32_t port)
{
    const char* log = std::getenv("FAKE_QELD_LOG");
    if (log == nullptr) return;
    if (std::FILE* f = std::fopen(log, "a")) {
        std::fprintf(f, "%d\n", static_cast<int>(port));
        std::fclose(f);
    }
}

}
