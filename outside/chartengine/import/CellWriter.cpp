/*
 * Hands spans of objects from the reading thread through a queue to one writing thread. One mutex
 * guards the queue, the flags and the error, and one condition variable announces both new work
 * and finished work. The caller adds spans, then calls finish() to learn the outcome.
 */
#include "outside/chartengine/import/CellWriter.h"

#include <exception>
#include <stdexcept>

namespace ce::import {

CellWriter::CellWriter(Database& db, Prepare prepare, Aborted aborted)
    : db_(db), prepare_(std::move(prepare)), aborted_(std::move(aborted)), thread_([this] { run(); })
{
}

CellWriter::~CellWriter()
{
    {
        std::lock_guard g(lock_);
        queue_.clear();
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void CellWriter::add(const DataSetRecord& dataSet, std::span<const ObjectRecord> objects)
{
    {
        std::lock_guard g(lock_);
        if (!named_) dataSet_ = dataSet, named_ = true;
        queue_.push_back(objects);
    }
    changed_.notify_all();
}

bool CellWriter::finish(std::string& error)
{
    std::unique_lock g(lock_);
    changed_.wait(g, [this] { return (queue_.empty() && !busy_) || !error_.empty(); });
    error = error_;
    return error_.empty();
}

void CellWriter::run()
{
    std::unique_lock g(lock_);
    for (;;) {
        changed_.wait(g, [this] { return closing_ || !queue_.empty(); });
        if (closing_) return;
        const std::span<const ObjectRecord> objects = queue_.front();
        queue_.pop_front();
        // Set under the same lock as the removal from the queue; otherwise finish() could see an
        // empty queue and take the span still being written for done.
        busy_ = true;
        const bool prepare = !prepared_;
        prepared_ = true;
        const DataSetRecord dataSet = dataSet_;
        // The preparation and the write run unlocked, so add() can queue more objects meanwhile.
        g.unlock();
        std::string failure;
        try {
            if (aborted_()) throw std::runtime_error("the import was aborted");
            if (prepare) prepare_(dataSet);
            if (korvan::win::FAILED(db_.addObjects(objects))) throw std::runtime_error("cannot store the objects of " + dataSet.cellName);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        g.lock();
        busy_ = false;
        if (!failure.empty() && error_.empty()) error_ = failure;
        if (!error_.empty()) queue_.clear();  // nothing more is written after a failure
        changed_.notify_all();
    }
}

}  // namespace ce::import
