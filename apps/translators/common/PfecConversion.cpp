#include "apps/translators/common/PfecConversion.h"

#include <cstring>
#include <string>

#include "sentences/validation/StrTok.h"
#include "sentences/validation/ValidateSentence.h"

namespace korvan::translators {

namespace {
constexpr int kVrField = 2;  // the field index after the address field that may hold "VR"
}

bool ConvertPfecToOld(char* source, char* destination, std::size_t size) {
    if (source == nullptr || destination == nullptr) return false;
    const std::size_t n = std::strlen(source);
    const bool lineEnd = n >= 2 && source[n - 2] == '\r' && source[n - 1] == '\n';
    const std::size_t tail = lineEnd ? 5 : 3;
    if (n < tail) return false;
    const std::size_t cut = n - tail;
    const char kept = source[cut];
    source[cut] = 0;

    std::string result;
    sentences::CStrTok fields;
    fields.keepEmpty = true;
    const char* field = fields.FirstToken(source, ",");
    bool isPfec = field != nullptr && std::strcmp(field, "$PFEC") == 0;
    if (isPfec) {
        result = "$PFEC";
        int index = 1;
        for (field = fields.NextToken(","); field != nullptr; field = fields.NextToken(","), ++index) {
            result += ',';
            result += (index == kVrField && std::strcmp(field, "VR") == 0) ? "0" : field;
        }
    }
    fields.Reset();
    source[cut] = kept;
    if (!isPfec) return false;

    result += "*hh";
    if (result.size() + 3 > size) return false;
    if (!sentences::FillChecksum(result.c_str(), destination, size)) return false;
    std::strcat(destination, "\r\n");
    return true;
}

}  // namespace korvan::translators
