#pragma once
// The object type numbers of the object sentences and LST object lines, and their colour
// indexes, as the store keeps them.

#include <cstdint>

namespace korvan::objects {

struct StoredObjectType {
    int16_t kind = 5;    // store kind
    int16_t symbol = 0;  // the record's count field (symbol number)
};

// Type 0..99 (a received type above 100 less 100) to the store kind and symbol number.
StoredObjectType MapObjectType(int type);

// Colour index (0..13) to the stored colour code, as LST files and object sentences give it.
// The two tables differ at index 10. An index outside the table gives black (6).
int16_t LstColourCode(int index);
int16_t SentenceColourCode(int index);
inline constexpr int kColourIndexCount = 14;

// The Nordic capitals of the old DOS code page (0x8F, 0x92, 0x9D) as Windows-1252 (Å, Æ, Ø),
// from byte `from` of `text` on.
void ConvertNordicLetters(char* text, int length, int from);

}  // namespace korvan::objects
