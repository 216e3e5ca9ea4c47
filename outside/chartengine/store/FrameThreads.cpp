#include "outside/chartengine/store/FrameThreads.h"

#include <mutex>
#include <utility>

#include "outside/chartengine/store/Database.h"

namespace ce::store {

namespace {

constexpr size_t kCoresOfTheCaller = 1;

std::mutex startLock;
std::function<void()> threadStart;  // under startLock

std::function<void()> takenStart()
{
    std::lock_guard g(startLock);
    return threadStart;
}

}  // namespace

void setFrameThreadsStart(std::function<void()> onStart)
{
    std::lock_guard g(startLock);
    threadStart = std::move(onStart);
}

korvan::threads::PartPool& frameThreads()
{
    static korvan::threads::PartPool pool(
        korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, Database::kReadThreads - 1), 0, takenStart());
    return pool;
}

}  // namespace ce::store
