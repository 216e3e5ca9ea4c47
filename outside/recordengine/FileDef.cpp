#include "outside/recordengine/FileDef.h"

#include <sstream>

namespace korvan::rec {

namespace {

bool IntegerMode(uint16_t mode) { return mode == kSegUnsigned || mode == kSegSigned; }

bool KnownMode(uint16_t mode) {
    return mode == kSegBytes || mode == kSegUnsigned || mode == kSegText || mode == kSegSigned;
}

// Record length, modes and indexes; not the name or number.
Status ValidateLayout(const FileDef& def) {
    if (def.recordLength == 0) return kBadDefinition;
    if ((def.fileMode & ~(kVariableRecords | kOpenUnclean)) != 0 || (def.fileMode & kFixedRecords) != kFixedRecords)
        return kBadDefinition;
    for (const IndexDef& index : def.indexes) {
        if (index.segments.empty()) return kBadDefinition;
        unsigned sum = 0;
        for (const KeySegment& seg : index.segments) {
            if (!KnownMode(seg.mode) || seg.length == 0) return kBadDefinition;
            if (IntegerMode(seg.mode) && seg.length != 1 && seg.length != 2 && seg.length != 4 && seg.length != 8)
                return kBadDefinition;
            if (unsigned(seg.offset) + seg.length > def.recordLength) return kBadDefinition;
            sum += seg.length;
        }
        if (index.duplicates) sum += 4;
        if (sum != index.keyLength || sum > 64) return kBadDefinition;
    }
    return kNoError;
}

}  // namespace

Status ValidateDefinition(const FileDef& def) {
    if (def.fileName.empty() || def.dataFileNumber < 0) return kBadDefinition;
    return ValidateLayout(def);
}

std::string LayoutText(const FileDef& def) {
    // "mode recordLength; dup keyLength off/len/mode off/len/mode; ..."
    std::ostringstream out;
    out << def.fileMode << ' ' << def.recordLength;
    for (const IndexDef& index : def.indexes) {
        out << "; " << (index.duplicates ? 1 : 0) << ' ' << index.keyLength;
        for (const KeySegment& seg : index.segments) out << ' ' << seg.offset << '/' << seg.length << '/' << seg.mode;
    }
    return out.str();
}

std::optional<FileDef> ParseLayoutText(std::string_view text) {
    FileDef def;
    std::istringstream head{std::string(text.substr(0, text.find(';')))};
    unsigned mode = 0, length = 0;
    if (!(head >> mode >> length)) return std::nullopt;
    def.fileMode = uint16_t(mode);
    def.recordLength = uint16_t(length);
    size_t at = text.find(';');
    while (at != std::string_view::npos) {
        size_t next = text.find(';', at + 1);
        std::string part(text.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1));
        for (char& c : part)
            if (c == '/') c = ' ';
        std::istringstream in(part);
        IndexDef index;
        unsigned dup = 0, keyLength = 0;
        if (!(in >> dup >> keyLength)) return std::nullopt;
        index.duplicates = dup != 0;
        index.keyLength = uint16_t(keyLength);
        unsigned off = 0, len = 0, segMode = 0;
        while (in >> off >> len >> segMode) index.segments.push_back({uint16_t(off), uint16_t(len), uint16_t(segMode)});
        def.indexes.push_back(index);
        at = next;
    }
    if (ValidateLayout(def) != kNoError) return std::nullopt;
    return def;
}

}  // namespace korvan::rec
