// Attribute values as the inspector shows them (listed values by their text, numbers, dates,
// strings, lists), and the text and picture files an attribute names, read once per pick into
// the panel's files.

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <exception>

#include "aio/inspector/EcsAioInspectorPanel.h"

namespace navtor {

using namespace sdk;

namespace {

// Turns a database attribute into the text the inspector shows, and reads the files such a text
// names. FormatAttributeValue writes the text and value of a record; CollectAttachmentFiles takes
// that text apart into file names, so the text has to be there first. Files go into mBlobs, with
// mBlobIndexByFile to find them by name, and the record keeps only their numbers. A file that
// cannot be read gets an entry as well, with a note in place of content.
std::u16string Wide(const std::string& text) { return SDKStringCreateA(text); }

// The listed value's text of `code` in the attribute class; none when any step fails.
std::optional<std::u16string> ListedText(const SDKRefPtr<gdb::IAttributeClass>& listed, int64_t code)
{
    // Each failed step gives none and not an error; the callers then show the bare code.
    if (!listed) return std::nullopt;
    SDKRefPtr<gdb::IClassListedValue> value;
    if (SDKFailed(listed->GetListedValue(code, value.put())) || !value) return std::nullopt;
    SDKString text;
    if (SDKFailed(value->GetName(&text))) return std::nullopt;
    return text;
}

// The C library's "%g".
std::u16string GeneralNumber(double value)
{
    char buffer[64];
    // "%g" keeps six significant digits and drops trailing zeros: 0.50 becomes "0.5", and 12345678
    // becomes "1.23457e+07".
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return Wide(buffer);
}

// "d.m.y; h:m:s" with "-" for each part the flags leave out.
std::u16string DateText(const SDKTimeStruct& t, uint32_t flags)
{
    // Numbers are not padded with zeros: 14:07:00 on 5 March 2021 with all flags gives "5.3.2021;
    // 14:7:0".
    const auto part = [&](uint32_t flag, int value, const char* after) {
        return (flags & flag ? std::to_string(value) : std::string("-")) + after;
    };
    // The space belongs to the year, so without the year it goes too: the same time with flags 8,
    // 16 and 32 alone gives "-.-.-;14:7:0".
    return Wide(part(4, t.day, ".") + part(2, t.month, ".") + (flags & 1 ? std::to_string(t.year) + "; " : std::string("-;")) +
                part(8, t.hour, ":") + part(16, t.minute, ":") + part(32, t.second, ""));
}

// Where a file is not read, the reason its tab shows.
std::string Refused(const std::u16string& name, const char* why) { return "The file " + SDKStringToNarrow(name) + " " + why + "."; }

}  // namespace

// Works on locals and writes the record only at the end, so a value that cannot be read or
// converted leaves the record as it was. attributeClass may be null: listed values then appear as
// their numbers.
bool cEcsAioInspectorPanel::FormatAttributeValue(const gdb::IAttributeSP& attribute, const SDKRefPtr<gdb::IClass>& attributeClass,
                                                 aio_info::Attribute& record)
{
    try {
        if (!attribute) return false;
        SDKAny value;
        if (SDKFailed(attribute->GetValue(&value))) return false;
        std::u16string text;
        switch (value.type) {
        case SDKAny::kNull: text = u"Undefined"; break;
        case SDKAny::kUInt8:
        case SDKAny::kUInt16:
        case SDKAny::kUInt32:
        case SDKAny::kUInt64: {
            if (SDKFailed(SDKAnyChangeType(value, SDKAny::kUInt64))) return false;
            std::optional<std::u16string> listed;
            SDKRefPtr<gdb::IAttributeClass> listing;
            int32_t kind = 0;
            // Only a class whose value kind is 2 is asked for a listed text. A failed step in this
            // chain is no error; the number is shown.
            if (attributeClass && !SDKFailed(QueryAs(attributeClass.get(), listing)) && listing &&
                !SDKFailed(listing->GetValueKind(&kind)) && kind == 2)
                listed = ListedText(listing, value.number);
            // The cast matters for values above 9223372036854775807, which would print as negative
            // numbers without it.
            text = listed ? *listed : Wide(std::to_string(uint64_t(value.number)));
            break;
        }
        case SDKAny::kInt8:
        case SDKAny::kInt16:
        case SDKAny::kInt32:
        case SDKAny::kInt64:
            if (SDKFailed(SDKAnyChangeType(value, SDKAny::kInt64))) return false;
            text = Wide(std::to_string(value.number));
            break;
        case SDKAny::kFloat:
        case SDKAny::kDouble: text = GeneralNumber(value.real); break;
        case SDKAny::kTime: {
            // The toolkit's attributes carry whole dates and times: every part is shown.
            constexpr uint32_t kAllParts = 1 | 2 | 4 | 8 | 16 | 32;
            SDKTimeStruct t;
            // A time that cannot be converted leaves the text empty, and the method still
            // succeeds.
            if (!SDKFailed(SDKTimeToSDKTimeStruct(value.number, &t))) text = DateText(t, kAllParts);
            break;
        }
        case SDKAny::kString: text = value.text.value_or(u""); break;
        case SDKAny::kArray: {
            std::vector<uint32_t> codes;
            if (value.array && (value.array->elementType == SDKAny::kUInt8 || value.array->elementType == SDKAny::kUInt16)) {
                const size_t size = SDKArrayElementSize(value.array->elementType);
                // Steps through whole elements only: five bytes of two-byte codes give two codes,
                // and the fifth byte is passed over.
                for (size_t at = 0; at + size <= value.array->data.size(); at += size) {
                    uint32_t code = 0;
                    if (size == 1) {
                        code = uint8_t(value.array->data[at]);
                    } else {
                        uint16_t unit = 0;
                        // Copied and not read through a cast pointer, since the bytes need not be
                        // aligned for a 16-bit number.
                        std::memcpy(&unit, &value.array->data[at], sizeof unit);
                        code = unit;
                    }
                    codes.push_back(code);
                }
            }
            SDKRefPtr<gdb::IAttributeClass> listing;
            if (attributeClass) QueryAs(attributeClass.get(), listing);
            for (const uint32_t code : codes) {
                if (!text.empty()) text += u", ";
                const std::optional<std::u16string> listed = ListedText(listing, code);
                text += listed ? *listed : Wide(std::to_string(code));
            }
            break;
        }
        default: text = u"Unknown"; break;
        }
        record.text = std::move(text);
        record.value = std::move(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Adds one reference per file name in record.text. With mBlobs empty, "A.TXT, B.TXT;A.TXT" gives
// the references 0, 1, 0 and two entries; the empty piece between comma and space is skipped.
// Returns true only when mBlobs has grown, so a record whose files were all known gets its
// references and the answer is still false.
bool cEcsAioInspectorPanel::CollectAttachmentFiles(const SDKRefPtr<gdb::IWorkspace>& workspace, aio_info::Attribute& record)
{
    bool added = false;
    std::u16string rest = record.text;
    while (!rest.empty()) {
        const size_t cut = rest.find_first_of(u" ,;");
        std::u16string token = cut == std::u16string::npos ? rest : rest.substr(0, cut);
        rest = cut == std::u16string::npos ? std::u16string() : rest.substr(cut + 1);
        if (token.empty()) continue;
        // Holds for refused files too: they are not tried a second time, and their one entry with
        // its note is shared.
        if (const auto known = mBlobIndexByFile.find(token); known != mBlobIndexByFile.end()) {
            record.blobRefs.push_back(known->second);
            continue;
        }
        aio_info::AttributeBlob blob;
        blob.fileName = token;
        gdb::IFileDatasetSP file;
        // A missing workspace is turned into an error code, so its files get the "missing" note
        // like others that fail to open.
        const SDKResult opened = workspace ? workspace->OpenFileDataset(token, file.put()) : SDK_E_POINTER;
        uint64_t size = 0;
        if (opened == SDK_E_ARGUMENT) {
            blob.note = Refused(token, "is not a file of the chart database and was not read");
        } else if (SDKFailed(opened) || !file) {
            blob.note = Refused(token, "is missing from the chart database");
        } else if (SDKFailed(file->GetSize(&size))) {
            blob.note = Refused(token, "could not be read");
        } else if (size > kAttachmentLimitBytes) {
            // The size is asked before the content, so a file over the limit is not copied; one of
            // exactly the limit is still read.
            blob.note = Refused(token, "is larger than 16 MB and was not read");
        } else {
            const uint8_t* data = nullptr;
            uint64_t bytes = 0;
            if (SDKFailed(file->GetContent(&data, &bytes))) {
                blob.note = Refused(token, "could not be read");
            } else if (data && bytes > 0) {
                blob.content.assign(data, data + bytes);
                // The kind follows the attribute that named the file first, and is set only when
                // there is content. In the other branches it keeps its default and the note gives
                // the reason.
                blob.kind = record.code == aio_info::kPictureFiles ? aio_info::kBlobPicture
                            : record.code == aio_info::kTextFiles  ? aio_info::kBlobText
                                                                   : aio_info::kBlobNationalText;
            } else {
                blob.note = Refused(token, "is empty");
            }
        }
        // Taken before the push, while the size is still the new entry's position. The map gets
        // the same number, so later records find this entry.
        const uint32_t index = uint32_t(mBlobs.size());
        record.blobRefs.push_back(index);
        mBlobIndexByFile.emplace(token, index);
        mBlobs.push_back(std::move(blob));
        added = true;
    }
    return added;
}

}  // namespace navtor
