#pragma once
// A few threads kept for the process that paint the parts of one frame at once. The calling
// thread paints a share of the parts itself; with one core there are no further threads and
// every part is painted on the caller. One frame uses the threads at a time: a second caller
// while they are busy paints all of its parts on its own thread.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ce {

class PaintPool {
public:
    // The most parts painted at once, the caller's included, whatever the cores.
    static constexpr size_t kMostPainters = 4;

    // The process's pool: one painter for each core, at most kMostPainters.
    static PaintPool& instance();

    // A pool of `painters` parts at once, the caller's included (at least 1).
    explicit PaintPool(size_t painters);
    ~PaintPool();  // stops and joins the threads
    PaintPool(const PaintPool&) = delete;
    PaintPool& operator=(const PaintPool&) = delete;

    // How many parts are painted at once, the caller's included.
    size_t painters() const { return threads_.size() + 1; }
    // Calls part(0) .. part(parts - 1), each once, on the pool's threads and the calling one, and
    // returns when every call has returned. A part that throws does not stop the others; the
    // first exception is rethrown here once all are done.
    void run(size_t parts, const std::function<void(size_t part)>& part);

private:
    void serve();
    // Takes the next part of the frame `generation` into `index`; false when none is left.
    bool claim(uint64_t generation, size_t& index, const std::function<void(size_t)>*& job);
    void paintParts(uint64_t generation);

    std::mutex busy_;  // held by the frame that uses the threads
    std::mutex lock_;  // guards what follows
    std::condition_variable wake_, done_;
    bool stop_ = false;
    uint64_t generation_ = 0;  // counts the frames handed to the threads
    const std::function<void(size_t)>* job_ = nullptr;
    size_t parts_ = 0, next_ = 0, pending_ = 0;
    std::exception_ptr failure_;
    std::vector<std::jthread> threads_;
};

}  // namespace ce
