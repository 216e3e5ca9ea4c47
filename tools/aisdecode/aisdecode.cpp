// aisdecode: decodes a recording of AIS sentences (a file, or standard input without one) into
// the target table as the sentence input does, and prints how many sentences it decoded and how
// many targets the table then holds. Exit code 1 when the recording cannot be read.
//
//   aisdecode [recording]

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "sentences/decoder/DecodeSentences.h"
#include "tools/aisdecode/AisRecording.h"

namespace {

// The recording goes to the decoder in pieces of this many bytes, read into one buffer that
// stays in the processor's cache: a whole number of the readers' chunks, so that the decoder
// meets the same chunks as when it is handed the recording at once.
constexpr size_t kPieceBytes = 64 * korvan::sentences::kChunkCapacity;
static_assert(kPieceBytes % korvan::sentences::kChunkCapacity == 0);

// Fills `piece` from `fd` up to its size or the end of the input; the bytes read, or -1 when a
// read fails.
ssize_t ReadPiece(int fd, char* piece, size_t size) {
    size_t held = 0;
    while (held < size) {
        const ssize_t got = ::read(fd, piece + held, size - held);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        held += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(held);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: aisdecode [recording]\n");
        return 2;
    }
    const char* const name = argc == 2 ? argv[1] : "standard input";
    const int fd = argc == 2 ? ::open(argv[1], O_RDONLY | O_CLOEXEC) : 0;
    if (fd < 0) {
        std::fprintf(stderr, "aisdecode: cannot read %s: %s\n", name, std::strerror(errno));
        return 1;
    }
    korvan::aisdecode::StartAisRecording();
    static char piece[kPieceBytes];
    uint64_t sentences = 0;
    for (;;) {
        const ssize_t got = ReadPiece(fd, piece, sizeof piece);
        if (got < 0) {
            std::fprintf(stderr, "aisdecode: cannot read %s: %s\n", name, std::strerror(errno));
            return 1;
        }
        sentences += korvan::aisdecode::RecordSentences(std::string_view(piece, static_cast<size_t>(got)));
        if (static_cast<size_t>(got) < sizeof piece) break;
    }
    if (fd > 0) ::close(fd);
    std::printf("%llu sentences, %d targets\n", static_cast<unsigned long long>(sentences), korvan::aisdecode::TargetsHeld());
    return 0;
}
