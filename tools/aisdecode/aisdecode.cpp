// aisdecode: decodes a recording of AIS sentences (a file, or standard input without one) into
// the target table as the sentence input does, and prints how many sentences it decoded and how
// many targets the table then holds. Exit code 1 when the recording cannot be read.
//
//   aisdecode [recording]

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/aisdecode/AisRecording.h"

namespace {

// The whole of `fd`, or false when a read fails; a file goes straight into room for all of it.
bool ReadAll(int fd, std::string& out) {
    struct stat st {};
    const size_t expected = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
    constexpr size_t kStep = 1 << 16;
    out.reserve(expected + kStep);  // the file and the read that finds its end
    for (;;) {
        const size_t at = out.size();
        out.resize(at + std::max(kStep, expected > at ? expected - at + 1 : 0));
        const ssize_t got = ::read(fd, out.data() + at, out.size() - at);
        out.resize(at + static_cast<size_t>(got > 0 ? got : 0));
        if (got == 0) return true;
        if (got < 0 && errno != EINTR) return false;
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
