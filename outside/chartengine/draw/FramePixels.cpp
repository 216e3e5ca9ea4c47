#include "outside/chartengine/draw/FramePixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "outside/chartengine/store/FrameThreads.h"

namespace ce {

namespace {

// The least memory a frame thread makes ready of a new mapping.
constexpr size_t kLeastBytesPerThread = size_t(1) << 20;

struct Mapping {
    void* pixels = nullptr;
    size_t bytes = 0;
};

// The spare mapping, kept between pictures.
class Spare {
public:
    static Spare& instance()
    {
        static Spare spare;
        return spare;
    }
    // The spare when it has the size, else a new mapping; null pixels when none can be made.
    Mapping take(size_t bytes)
    {
        {
            std::lock_guard g(lock_);
            if (kept_.pixels && kept_.bytes == bytes) return std::exchange(kept_, Mapping{});
        }
        void* pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels == MAP_FAILED) return {};
        makeReady(static_cast<char*>(pixels), bytes);
        return Mapping{pixels, bytes};
    }
    // Keeps a released mapping as the spare; the one it replaces goes back to the system.
    void give(Mapping m)
    {
        Mapping old;
        {
            std::lock_guard g(lock_);
            old = std::exchange(kept_, m);
        }
        if (old.pixels) ::munmap(old.pixels, old.bytes);
    }

private:
    // Has the system provide and clear the mapping's pages now, in shares on the frame threads:
    // page by page on one thread this is a good part of a first frame. Where the system cannot do
    // it ahead, the pages come as the picture is first written.
    static void makeReady(char* pixels, size_t bytes)
    {
        const size_t page = size_t(::sysconf(_SC_PAGESIZE));
        store::inSpansOnFrameThreads((bytes + page - 1) / page, kLeastBytesPerThread / page, [&](size_t first, size_t end) {
            const size_t from = first * page;
            if (from < bytes) ::madvise(pixels + from, std::min(end * page, bytes) - from, MADV_POPULATE_WRITE);
        });
    }

    std::mutex lock_;
    Mapping kept_;
};

}  // namespace

QImage mappedFrame(QSize size)
{
    if (size.isEmpty()) return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    const Mapping m = Spare::instance().take(bytes);
    if (!m.pixels) return {};
    return QImage(
        static_cast<uchar*>(m.pixels), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
        [](void* info) {
            auto* held = static_cast<Mapping*>(info);
            Spare::instance().give(*held);
            delete held;
        },
        new Mapping(m));
}

}  // namespace ce
