#pragma once
// What the input reading takes from the IEC 61162-450 receiver: one queue of checked sentences
// per configured sensor. The receiver fills its queues on the main thread and registers itself
// with ConnectIec450 (SentenceLayerNeeds.h).

namespace korvan::sentences {

class NmeaQueueSource {
public:
    virtual ~NmeaQueueSource() = default;
    // The receiver window exists, holds queues and is active.
    virtual bool Active() const = 0;
    virtual int QueueCount() const = 0;
    virtual bool HasData(int queue) const = 0;
    // Moves whole sentences, oldest first, into `buffer` while the total stays below
    // `capacity` (so at most capacity - 1 characters); the count taken. A sentence that does
    // not fit waits for the next call.
    virtual int QueueDrainAll(int queue, char* buffer, int capacity) = 0;
};

}  // namespace korvan::sentences
