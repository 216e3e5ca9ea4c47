// aisdecode: decodes a recording of AIS sentences (a file, or standard input without one) into
// the target table as the sentence input does, and prints how many sentences it decoded and how
// many targets the table then holds. Exit code 1 when the recording cannot be read.
//
//   aisdecode [recording]

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/aisdecode/AisRecording.h"

namespace {

// The whole of `fd`, or false when a read fails.
bool ReadAll(int fd, std::string& out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: aisdecode [recording]\n");
        return 2;
    }
    const int fd = argc == 2 ? ::open(argv[1], O_RDONLY | O_CLOEXEC) : 0;
    std::string log;
    if (fd < 0 || !ReadAll(fd, log)) {
        std::fprintf(stderr, "aisdecode: cannot read %s: %s\n", argc == 2 ? argv[1] : "standard input", std::strerror(errno));
        return 1;
    }
    if (fd > 0) ::close(fd);
    korvan::aisdecode::StartAisRecording();
    const uint64_t sentences = korvan::aisdecode::RecordSentences(log);
    std::printf("%llu sentences, %d targets\n", static_cast<unsigned long long>(sentences), korvan::aisdecode::TargetsHeld());
    return 0;
}
