/*
 * Keeps the characters of an array's texts in one pool, NUL-terminated, while the cArray elements
 * hold byte offsets into it. InsertAt appends characters at poolUsed_ and then has the base store
 * their offset; RemoveAt closes the hole and lowers the offsets behind it. Both must leave
 * poolUsed_ and the offsets in agreement, since TextAtOffset rejects whatever lies outside the
 * used part. Searches read texts through the offsets and ignore case. Pointers handed out by At
 * point into the pool, so an insertion or removal can invalidate them.
 */
#include "core/table/TextArrays.h"

#include "core/table/CaseFold.h"
#include "core/table/cAssortment.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace korvan::core {

namespace {

template <typename Ch> int TextLength(const Ch* text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
}

template <typename Ch> const Ch* EmptyText() {
    static constexpr Ch empty[1] = {0};
    return empty;
}

// Four fill bytes of 0xFF read as this value, so a slot made by a gap needs no separate marking.
constexpr std::int32_t kNoText = -1;

}  // namespace

// The fill byte must be set before the base reset, which writes it over the new element block.
template <typename Ch> void cTextArrayOf<Ch>::Reset() {
    poolUsed_ = 0;
    try {
        // The vector counts characters while poolUsed_ counts bytes: 256 bytes are 256 char units
        // or 128 char16_t units.
        pool_.assign(256 / sizeof(Ch), Ch(0));
    } catch (const std::bad_alloc&) {
        // An empty pool marks the failed allocation; InsertAt and RemoveAt test for it and do
        // nothing until a later Reset succeeds.
        pool_.clear();
    }
    SetFill(0xFF);
    ResetWithElementSize(4);
}

template <typename Ch> std::uint32_t cTextArrayOf<Ch>::TypeCode() const {
    return sizeof(Ch) == 1 ? kTypeText : kTypeWideText;
}

// Reads the element through RawAt because At is overridden here to give the text itself.
template <typename Ch> std::int32_t cTextArrayOf<Ch>::OffsetAt(int index) const {
    const void* e = RawAt(index);
    if (!e) return kNoText;
    std::int32_t offset;
    std::memcpy(&offset, e, 4);
    return offset;
}

template <typename Ch> const Ch* cTextArrayOf<Ch>::TextAtOffset(std::int32_t offset) const {
    // The checks cover kNoText, offsets past the used part, and byte offsets that do not fall on a
    // character boundary.
    if (offset < 0 || offset >= poolUsed_ || offset % sizeof(Ch) != 0) return nullptr;
    return pool_.data() + offset / sizeof(Ch);
}

template <typename Ch> void* cTextArrayOf<Ch>::At(int index) {
    return const_cast<Ch*>(TextAtOffset(OffsetAt(index)));
}

// Gives the binary search a text for slots that hold none, so they sort together with empty texts.
template <typename Ch> const Ch* cTextArrayOf<Ch>::Compared(int index) const {
    const Ch* text = TextAtOffset(OffsetAt(index));
    return text ? text : EmptyText<Ch>();
}

template <typename Ch> void cTextArrayOf<Ch>::CopyFrom(const cArray& source) {
    if (this == &source) return;
    const auto* other = dynamic_cast<const cTextArrayOf<Ch>*>(&source);
    if (!other) {
        Reset();
        return;
    }
    cArray::CopyFrom(source);
    try {
        pool_ = other->pool_;
        poolUsed_ = other->poolUsed_;
    } catch (const std::bad_alloc&) {
        // The copied offsets would point at texts that are not there, so the whole array is
        // emptied.
        Reset();
    }
}

// Needs texts sorted without regard to case. On a miss hi is the insertion position: "banana" in
// {"apple", "pear"} probes index 1, then 0, and gives 1. The flag is written only on a miss, so
// the caller must clear it first.
template <typename Ch> int cTextArrayOf<Ch>::BinarySearch(const void* key, bool* notFound) const {
    const Ch* k = key ? static_cast<const Ch*>(key) : EmptyText<Ch>();
    int lo = 0, hi = static_cast<int>(Count());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareNoCase(Compared(mid), k);
        if (c > 0) hi = mid;
        else if (c == 0) return mid;
        else lo = mid + 1;
    }
    if (!notFound) return -1;
    *notFound = true;
    return hi;
}

template <typename Ch> int cTextArrayOf<Ch>::FindFrom(const void* key, int start) const {
    const Ch* k = key ? static_cast<const Ch*>(key) : EmptyText<Ch>();
    for (int i = std::max(start, 0); i < static_cast<int>(Count()); ++i) {
        const Ch* text = TextAtOffset(OffsetAt(i));
        // A slot without text does not match an empty key here, unlike in BinarySearch.
        if (text && CompareNoCase(text, k) == 0) return i;
    }
    return -1;
}

// Start and result are positions in the order, not element indexes, when an order is given. A
// position whose mapped slot has no text is passed over.
template <typename Ch>
template <typename Match>
int cTextArrayOf<Ch>::FindMatching(int start, const cAssortment* order, Match match) const {
    for (int p = std::max(start, 0); p < static_cast<int>(Count()); ++p) {
        const Ch* text = TextAtOffset(OffsetAt(order ? order->Map(p) : p));
        if (text && match(text)) return p;
    }
    return -1;
}

template <typename Ch>
int cTextArrayOf<Ch>::FindInOrder(const void* key, int start, int length, const cAssortment* order) const {
    if (!key) return -1;
    const Ch* k = static_cast<const Ch*>(key);
    const int n = length < 0 ? TextLength(k) : length;
    return FindMatching(start, order, [&](const Ch* text) { return ComparePrefixNoCase(k, text, n) == 0; });
}

template <typename Ch>
int cTextArrayOf<Ch>::FindWordInOrder(const void* key, int start, int length, char terminator,
                                      const cAssortment* order) const {
    if (!key) return -1;
    const Ch* k = static_cast<const Ch*>(key);
    const int n = length < 0 ? TextLength(k) : length;
    // The step through unsigned char keeps a terminator above 0x7F from being sign-extended: byte
    // 0xE9 becomes 0x00E9, not 0xFFE9, in a 16-bit text.
    const Ch term = static_cast<Ch>(static_cast<unsigned char>(terminator));
    return FindMatching(start, order,
                        [&](const Ch* text) { return CompareWordNoCase(k, text, n, term) == 0; });
}

// Apart from the 0 for a negative index, a refusal returns the unchanged count, so callers compare
// the count before and after to learn whether the text was stored.
template <typename Ch> int cTextArrayOf<Ch>::InsertAt(const void* value, int index) {
    if (index < 0) return 0;
    if (!HasBlock() || pool_.empty()) return static_cast<int>(Count());
    const Ch* text = value ? static_cast<const Ch*>(value) : EmptyText<Ch>();
    const std::int64_t units = TextLength(text) + 1;
    const std::int64_t bytes = units * static_cast<std::int64_t>(sizeof(Ch));
    const std::int64_t needed = poolUsed_ + bytes;
    // Offsets are signed 32-bit numbers, so the pool may not outgrow their range.
    if (needed > std::numeric_limits<std::int32_t>::max()) return static_cast<int>(Count());
    const std::int64_t capacity = static_cast<std::int64_t>(pool_.size() * sizeof(Ch));
    if (needed > capacity) {
        const std::int64_t grown = GrownCapacity(capacity, needed, 256);
        if (grown > std::numeric_limits<std::int32_t>::max()) return static_cast<int>(Count());
        try {
            // The text may lie in this pool: keep a copy across the resize.
            const std::basic_string<Ch> copy(text, static_cast<std::size_t>(units - 1));
            pool_.resize(static_cast<std::size_t>(grown / sizeof(Ch)));
            std::copy(copy.begin(), copy.end(), pool_.begin() + poolUsed_ / sizeof(Ch));
        } catch (const std::bad_alloc&) {
            return static_cast<int>(Count());  // the text stays unstored, the count unchanged
        }
    } else {
        std::copy(text, text + units - 1, pool_.begin() + poolUsed_ / sizeof(Ch));
    }
    // Removed texts leave old characters behind the used part, so the NUL must be written. For
    // u"ab" at byte 10 the text takes 6 bytes: units 5 and 6 hold the letters and unit 7 the NUL.
    pool_[(poolUsed_ + bytes) / sizeof(Ch) - 1] = Ch(0);
    const std::int32_t offset = poolUsed_;
    const std::uint32_t before = Count();
    const int result = cArray::InsertAt(&offset, index);
    // The pool space is claimed only once the element is in. Otherwise the characters stay beyond
    // poolUsed_ and the next insertion overwrites them.
    if (Count() > before) poolUsed_ = static_cast<int>(needed);
    return result;
}

template <typename Ch> void cTextArrayOf<Ch>::RemoveAt(int index) {
    if (index < 0 || index >= static_cast<int>(Count()) || !HasBlock() || pool_.empty()) return;
    // Offset and length must be read before the base removal shifts another element into this
    // index.
    const std::int32_t offset = OffsetAt(index);
    const Ch* text = TextAtOffset(offset);
    if (!text) {
        cArray::RemoveAt(index);
        return;
    }
    const int bytes = (TextLength(text) + 1) * static_cast<int>(sizeof(Ch));
    cArray::RemoveAt(index);
    const auto from = pool_.begin() + (offset + bytes) / sizeof(Ch);
    std::copy(from, pool_.begin() + poolUsed_ / sizeof(Ch), pool_.begin() + offset / sizeof(Ch));
    // Texts lie in the pool in order of insertion, not of index, so the whole array is scanned.
    // With "alpha", "beta" and "gamma" at 0, 6 and 11, removing "alpha" frees 6 bytes and leaves
    // offsets 0 and 5. Slots holding -1 fail the test and stay as they are.
    for (int i = 0; i < static_cast<int>(Count()); ++i) {
        std::int32_t other = OffsetAt(i);
        if (other > offset) {
            other -= bytes;
            std::memcpy(Element(i), &other, 4);
        }
    }
    poolUsed_ -= bytes;
}

template <typename Ch> int cTextArrayOf<Ch>::SetAt(const void* value, int index) {
    // A negative index removes and stores nothing; the count is given as ever.
    if (index < 0) return static_cast<int>(Count());
    // The new text may lie in the pool that RemoveAt compacts: copy it first.
    const Ch* text = value ? static_cast<const Ch*>(value) : EmptyText<Ch>();
    const std::basic_string<Ch> copy(text);
    // Does nothing for an index past the end; InsertAt then fills the gap with slots without text.
    RemoveAt(index);
    InsertAt(copy.c_str(), index);
    return static_cast<int>(Count());
}

// A text equal to one already present is still inserted, in front of the equal one that the search
// hit. The result is its index, or -1 when nothing was stored.
template <typename Ch> int cTextArrayOf<Ch>::InsertSorted(const void* value) {
    bool notFound = false;
    const int index = BinarySearch(value, &notFound);
    const std::uint32_t before = Count();
    InsertAt(value, index);
    return Count() > before ? index : -1;
}

// The member templates are defined in this source file, so these two instantiations are what other
// sources link against.
template class cTextArrayOf<char>;
template class cTextArrayOf<char16_t>;

}  // namespace korvan::core
