#pragma once
// Mariner objects received as sentences from other equipment: "$PZRVS" announces a symbol,
// line or area (type 100 removes every object received with a type above 100), and the
// "$PZRVP" sentences after a line give its points. The sentence decoder hands over each
// sentence as it converted it (commas as blanks, empty fields as "0", blanks inside a field
// as "_", no checksum). Main thread only.

#include <cstdint>
#include <string_view>

namespace korvan::objects {

class UserDataStore;

class ObjectSentenceDecoder {
public:
    explicit ObjectSentenceDecoder(UserDataStore& data) : data_(data) {}

    void DecodeObjectSentences(std::string_view convertedLine);

    // -1 after a $PZRVS, n >= 0 while points of the line `CurrentLineId()` follow, -2 after a
    // point with nothing to attach to.
    int PointCounter() const { return pointCounter_; }
    int32_t CurrentLineId() const { return currentLineId_; }

private:
    void ObjectSentence(std::string line);
    void PointSentence(std::string_view line);

    UserDataStore& data_;
    int pointCounter_ = -1;
    int32_t currentLineId_ = 0;
    bool areaLine_ = false;  // the current line is of type 30
};

inline constexpr int32_t kReceivedIdFirst = 200000, kReceivedIdEnd = 210000;
inline constexpr size_t kObjectSentenceTextAt = 40;

}  // namespace korvan::objects
