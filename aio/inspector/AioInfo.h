#pragma once
// The inspector's plain records of the overlay's notices: a picked feature with the attributes
// the inspector shows, and the text and picture files its attributes name, read once per pick.
// Texts are UTF-16, as the toolkit gives them.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/charttoolkit/Features.h"
#include "outside/charttoolkit/SdkValues.h"

namespace navtor::aio_info {

// The attribute codes the inspector reads and shows.
inline constexpr uint32_t kObjectName = 116;        // OBJNAM
inline constexpr uint32_t kType = 191;              // made by the inspector: the class name
inline constexpr uint32_t kInformation = 102;       // INFORM
inline constexpr uint32_t kSourceIndication = 148;  // SORIND
inline constexpr uint32_t kEncAffected = 22284;     // the cells the notice affects
inline constexpr uint32_t kTextFiles = 158;         // TXTDSC
inline constexpr uint32_t kPictureFiles = 120;      // PICREP
inline constexpr uint32_t kNationalTextFiles = 304; // NTXTDS

// Kinds of a file read for an attribute.
inline constexpr uint32_t kBlobNotRead = 0, kBlobPicture = 1, kBlobText = 2, kBlobNationalText = 3;

struct BaseItem {
    uint32_t code = 0;
    std::u16string name;
};

struct Attribute : BaseItem {
    sdk::SDKAny value;  // as stored after formatting (integers widened to 64 bits)
    std::u16string text;  // as shown
    std::vector<uint32_t> blobRefs;  // indices into the panel's files, in the order of the names
};

struct Feature : BaseItem {
    sdk::gdb::ObjectID objectId;
    std::vector<Attribute> attributes;  // in reading order
    std::vector<uint32_t> pictureRefs, textRefs, nationalTextRefs;
    int32_t nameIndex = -1;  // of attribute 116 in `attributes`
};

// The same feature: equal class codes and object ids.
inline bool SameFeature(const Feature& a, const Feature& b) { return a.code == b.code && a.objectId == b.objectId; }

struct AttributeBlob {
    uint32_t kind = kBlobNotRead;
    std::vector<uint8_t> content;
    std::u16string fileName;  // exactly as the attribute writes it
    std::string note;         // why the file was not read ("" when it was, or is simply empty)
};

}  // namespace navtor::aio_info
