#include "alerts/SentenceQueue.h"

namespace korvan::alerts {

void SentenceQueue::Queue(std::string sentence) {
    if (sentence.empty()) return;
    std::lock_guard guard(lock_);
    sentences_.push_back(std::move(sentence));
}

void SentenceQueue::Queue(const std::vector<std::string>& sentences) {
    std::lock_guard guard(lock_);
    for (const std::string& s : sentences)
        if (!s.empty()) sentences_.push_back(s);
}

void SentenceQueue::Take(std::vector<std::string>& out) {
    out.clear();
    std::lock_guard guard(lock_);
    out.reserve(sentences_.size());
    for (std::string& s : sentences_) out.push_back(std::move(s));
    sentences_.clear();
}

void SentenceQueue::Return(std::vector<std::string> unsent) {
    if (unsent.empty()) return;
    std::lock_guard guard(lock_);
    sentences_.insert(sentences_.begin(), std::make_move_iterator(unsent.begin()),
                      std::make_move_iterator(unsent.end()));
}

void SentenceQueue::Clear() {
    std::lock_guard guard(lock_);
    sentences_.clear();
}

bool SentenceQueue::Empty() const {
    std::lock_guard guard(lock_);
    return sentences_.empty();
}

std::vector<std::string> SentenceQueue::Contents() const {
    std::lock_guard guard(lock_);
    return {sentences_.begin(), sentences_.end()};
}

std::size_t RunOutputPass(SentenceQueue& queue, const PortWriter& write, std::size_t budget) {
    std::vector<std::string> taken;
    queue.Take(taken);
    std::size_t written = 0;
    std::size_t next = 0;
    for (; next < taken.size(); ++next) {
        std::string& sentence = taken[next];
        if (written + sentence.size() > budget && written > 0) break;
        const long done = write(sentence.data(), sentence.size());
        if (done < 0) break;
        written += static_cast<std::size_t>(done);
        if (static_cast<std::size_t>(done) < sentence.size()) {
            sentence.erase(0, static_cast<std::size_t>(done));
            break;
        }
    }
    if (next < taken.size())
        queue.Return(std::vector<std::string>(std::make_move_iterator(taken.begin() + next),
                                              std::make_move_iterator(taken.end())));
    return written;
}

}  // namespace korvan::alerts
