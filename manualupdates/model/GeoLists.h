#pragma once
// Intrusive lists of the object model: every entry begins with its link, and a list owns its
// entries (clearing or destroying it destroys them). Appending is constant time.

#include <cstdint>

namespace korvan::manualupdates {

// The link of an entry of a doubly linked list.
template <class Entry>
struct TGDLink {
    Entry* next = nullptr;
    Entry* previous = nullptr;
};

// A doubly linked list of entries that derive from TGDLink<Entry>.
template <class Entry, int = 0>
class TGDList {
public:
    TGDList() = default;
    TGDList(const TGDList&) = delete;
    TGDList& operator=(const TGDList&) = delete;
    ~TGDList() { Clear(); }

    Entry* First() const { return first_; }
    Entry* Last() const { return last_; }
    uint32_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    // Links the entry after the last one; the list owns it from then on.
    void Append(Entry* entry)
    {
        entry->next = nullptr;
        entry->previous = last_;
        if (last_) last_->next = entry;
        else first_ = entry;
        last_ = entry;
        ++count_;
    }
    // Unlinks an entry of this list without destroying it: the caller owns it from then on.
    void Remove(Entry* entry)
    {
        if (entry->previous) entry->previous->next = entry->next;
        else first_ = entry->next;
        if (entry->next) entry->next->previous = entry->previous;
        else last_ = entry->previous;
        entry->next = entry->previous = nullptr;
        --count_;
    }
    // Detaches the entries from the front one by one and destroys each.
    void Clear()
    {
        while (first_) {
            Entry* entry = first_;
            first_ = entry->next;
            if (first_) first_->previous = nullptr;
            else last_ = nullptr;
            --count_;
            delete entry;
        }
    }

private:
    Entry* first_ = nullptr;
    Entry* last_ = nullptr;
    uint32_t count_ = 0;
};

// The link of an entry of a singly linked list.
template <class Entry>
struct TGSLink {
    Entry* next = nullptr;
};

// A singly linked list that pushes new entries at the front and owns them.
template <class Entry>
class TGSList {
public:
    TGSList() = default;
    TGSList(const TGSList&) = delete;
    TGSList& operator=(const TGSList&) = delete;
    ~TGSList() { Clear(); }

    Entry* First() const { return first_; }
    Entry* Last() const { return last_; }
    uint32_t Count() const { return count_; }
    void Push(Entry* entry)
    {
        entry->next = first_;
        first_ = entry;
        if (!last_) last_ = entry;
        ++count_;
    }
    void Clear()
    {
        while (first_) {
            Entry* entry = first_;
            first_ = entry->next;
            delete entry;
        }
        last_ = nullptr;
        count_ = 0;
    }

private:
    Entry* first_ = nullptr;
    Entry* last_ = nullptr;
    uint32_t count_ = 0;
};

}  // namespace korvan::manualupdates
