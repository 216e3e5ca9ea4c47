#include "outside/chartengine/draw/FramePixels.h"

#include <sys/mman.h>

#include <mutex>
#include <utility>

namespace ce {

namespace {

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
        void* pixels = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        return pixels == MAP_FAILED ? Mapping{} : Mapping{pixels, bytes};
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
