#include "outside/chartengine/store/FrameThreads.h"

#include "outside/chartengine/store/Database.h"

namespace ce::store {

namespace {
constexpr size_t kCoresOfTheCaller = 1;
}  // namespace

korvan::threads::PartPool& frameThreads()
{
    static korvan::threads::PartPool pool(
        korvan::threads::PartPool::helpersForThisMachine(kCoresOfTheCaller, Database::kReadThreads - 1), 0);
    return pool;
}

}  // namespace ce::store
