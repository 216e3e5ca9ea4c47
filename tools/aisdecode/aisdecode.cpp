// aisdecode: decodes a recording of AIS sentences (a file, or standard input without one) into
// the target table as the sentence input does, and prints how many sentences it decoded and how
// many targets the table then holds. Exit code 1 when the recording cannot be read.
//
//   aisdecode [recording]

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/aisdecode/AisRecording.h"

namespace {

// The whole of `fd`, or false when a read fails: a regular file mapped as it stands in the page
// cache (no copy), anything else read into `held`.
bool ReadAll(int fd, std::string& held, std::string_view& out) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto size = static_cast<size_t>(st.st_size);
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (mapped != MAP_FAILED) {
            out = std::string_view(static_cast<const char*>(mapped), size);
            return true;
        }
    }
    constexpr size_t kStep = 1 << 16;
    for (;;) {
        const size_t at = held.size();
        held.resize(at + kStep);
        const ssize_t got = ::read(fd, held.data() + at, kStep);
        held.resize(at + static_cast<size_t>(got > 0 ? got : 0));
        if (got == 0) break;
        if (got < 0 && errno != EINTR) return false;
    }
    out = held;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: aisdecode [recording]\n");
        return 2;
    }
    const int fd = argc == 2 ? ::open(argv[1], O_RDONLY | O_CLOEXEC) : 0;
    std::string held;
    std::string_view log;
    if (fd < 0 || !ReadAll(fd, held, log)) {
        std::fprintf(stderr, "aisdecode: cannot read %s: %s\n", argc == 2 ? argv[1] : "standard input", std::strerror(errno));
        return 1;
    }
    if (fd > 0) ::close(fd);
    korvan::aisdecode::StartAisRecording();
    const uint64_t sentences = korvan::aisdecode::RecordSentences(log);
    std::printf("%llu sentences, %d targets\n", static_cast<unsigned long long>(sentences), korvan::aisdecode::TargetsHeld());
    return 0;
}
