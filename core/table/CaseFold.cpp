/*
 * Compares texts without regard to case and searches them for digits and single characters. The
 * comparisons for 8-bit and 16-bit texts share one set of templates, which differ only in the Fold
 * overload they pick. Null texts are replaced before a loop starts, so the loops themselves test
 * only for the terminator.
 */
#include "core/table/CaseFold.h"

namespace korvan::core {

namespace {

// Starts from the identity and then overwrites the letters, so the order matters. For example 0x61
// becomes 0x41 and 0xFF becomes 0xDF.
constexpr std::array<std::uint8_t, 256> MakeFoldTable() {
    std::array<std::uint8_t, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
    for (int i = 0x61; i <= 0x7A; ++i) t[i] = static_cast<std::uint8_t>(i - 0x20);
    for (int i = 0xE0; i <= 0xFF; ++i) t[i] = static_cast<std::uint8_t>(i - 0x20);
    t[0x9A] = 0x8A;
    t[0x9C] = 0x8C;
    t[0xB8] = 0xA8;
    return t;
}

// Where char is signed, 0xE4 is -28; without the cast it would index in front of the table.
std::uint32_t Fold(char c) { return CaseFoldTable[static_cast<std::uint8_t>(c)]; }
std::uint32_t Fold(char16_t c) { return c < 256 ? CaseFoldTable[c] : static_cast<std::uint32_t>(c); }

template <typename Ch> const Ch* OrEmpty(const Ch* s) {
    static constexpr Ch empty[1] = {0};
    return s ? s : empty;
}

template <typename Ch> int CompareFolded(const Ch* a, const Ch* b) {
    a = OrEmpty(a);
    b = OrEmpty(b);
    for (;; ++a, ++b) {
        const std::uint32_t fa = Fold(*a), fb = Fold(*b);
        if (fa != fb) return fa < fb ? -1 : 1;
        // Only 0 folds to 0, so when the folded values agree and a ends, b ends here too. For "ab"
        // and "ABC" the third step compares 0 with 0x43 and has already given -1.
        if (*a == 0) return 0;
    }
}

template <typename Ch> int ComparePrefix(const Ch* key, const Ch* candidate, int n) {
    key = OrEmpty(key);
    candidate = OrEmpty(candidate);
    for (int i = 0; i < n; ++i) {
        // The key's end is tested first, so two equal texts shorter than n give -1: "ab" against
        // "ab" with n = 3.
        if (key[i] == 0) return -1;
        if (candidate[i] == 0) return 1;
        const std::uint32_t fk = Fold(key[i]), fc = Fold(candidate[i]);
        if (fk != fc) return fk < fc ? -1 : 1;
    }
    return 0;
}

template <typename Ch> int CompareWord(const Ch* key, const Ch* candidate, int n, Ch terminator) {
    if (n <= 0) return 0;
    const int r = ComparePrefix(key, candidate, n);
    if (r != 0) return r;
    // Reading index n stays within the text, because agreement means the first n characters are
    // not the terminator. With key "DEPTH", n = 5 and terminator 0, "depth m" gives 0 and "depths"
    // gives 1.
    const Ch next = OrEmpty(candidate)[n];
    return (next == Ch(' ') || next == terminator) ? 0 : 1;
}

}  // namespace

// The initialiser is a constant expression, so the table is filled before any start-up code runs
// and other static initialisers may use it.
const std::array<std::uint8_t, 256> CaseFoldTable = MakeFoldTable();

int CompareNoCase(const char* a, const char* b) { return CompareFolded(a, b); }
int CompareNoCase(const char16_t* a, const char16_t* b) { return CompareFolded(a, b); }

int ComparePrefixNoCase(const char* key, const char* candidate, int n) {
    return ComparePrefix(key, candidate, n);
}
int ComparePrefixNoCase(const char16_t* key, const char16_t* candidate, int n) {
    return ComparePrefix(key, candidate, n);
}

int CompareWordNoCase(const char* key, const char* candidate, int n, char terminator) {
    return CompareWord(key, candidate, n, terminator);
}
int CompareWordNoCase(const char16_t* key, const char16_t* candidate, int n, char16_t terminator) {
    return CompareWord(key, candidate, n, terminator);
}

bool IsAllDigits(const char* text) {
    if (!text) return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9') return false;
    return true;
}

int IndexOfChar(const char* text, char c) {
    if (!text || c == 0) return -1;
    for (int i = 0; text[i]; ++i)
        if (text[i] == c) return i;
    return -1;
}

int LastIndexOfChar(const char* text, char c) {
    if (!text || c == 0) return -1;
    // Keeps the latest hit while scanning to the end: '.' in "a.b.c" sets 1, then 3, and 3 is
    // returned.
    int last = -1;
    for (int i = 0; text[i]; ++i)
        if (text[i] == c) last = i;
    return last;
}

}  // namespace korvan::core
