#pragma once
// Case-insensitive text work of the table library. Every comparison folds both characters
// through one fixed 256-entry table and compares the folded bytes as unsigned values; the C
// locale is never consulted. A null string counts as the empty string.

#include <array>
#include <cstdint>

namespace korvan::core {

// The identity except: a-z -> A-Z, 0xE0-0xFF -> 0xC0-0xDF, 0x9A -> 0x8A, 0x9C -> 0x8C,
// 0xB8 -> 0xA8.
extern const std::array<std::uint8_t, 256> CaseFoldTable;

inline std::uint8_t FoldChar(char c) { return CaseFoldTable[static_cast<std::uint8_t>(c)]; }

// strcmp-like over the folded characters: -1, 0 or 1.
int CompareNoCase(const char* a, const char* b);

// Compares the first n characters folded: -1 when the key ends within them, 1 when the
// candidate ends first, else the order of the first folded difference; 0 when all n agree.
int ComparePrefixNoCase(const char* key, const char* candidate, int n);

// As ComparePrefixNoCase; on agreement the candidate's next character must be a blank or the
// terminator (the terminator 0 accepts the candidate's end), else 1. n = 0 gives 0.
int CompareWordNoCase(const char* key, const char* candidate, int n, char terminator);

// Every character is 0-9 (an empty string counts as true; null as false).
bool IsAllDigits(const char* text);

// First / last position of the character, -1 when absent. The character 0 is never found.
int IndexOfChar(const char* text, char c);
int LastIndexOfChar(const char* text, char c);

// The same comparisons for 16-bit texts: units below 256 fold through the table, the others
// compare as they are.
int CompareNoCase(const char16_t* a, const char16_t* b);
int ComparePrefixNoCase(const char16_t* key, const char16_t* candidate, int n);
int CompareWordNoCase(const char16_t* key, const char16_t* candidate, int n, char16_t terminator);

}  // namespace korvan::core
