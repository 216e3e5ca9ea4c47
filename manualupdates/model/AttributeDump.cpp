/*
 * Writes an attribute as readable lines to a stream and checks its value for faults. Dump picks a
 * format by the type the value holds and sends each line through Lines, which formats, ends and
 * counts it. Validate looks at the same value but writes nothing: it reports to an error list, if
 * there is one, and returns a number.
 */
#include <QString>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "manualupdates/model/AttributeEntry.h"
#include "outside/chartengine/store/DataSet.h"

namespace korvan::manualupdates {

using namespace korvan::win;

namespace {

constexpr const char* kSource = "IntGeoObject::CAttributeEntry";
// The source key of the faults: {00000000-0000-0000-496E-7465726E616C}.
constexpr ce::GeoId kSourceKey{{0, 0, 0, 0, 0, 0, 0, 0, 'I', 'n', 't', 'e', 'r', 'n', 'a', 'l'}};
// Texts of more characters are dumped as "long string".
constexpr size_t kLongText = 128;
// A line is formatted into this many characters; one shorter than kLineEnd gets "\r\n".
constexpr size_t kLineBuffer = 256;
// Leaves room for the line end: a text of 252 characters grows to 254 and still fits the buffer,
// while one of 253 or more is written without "\r\n".
constexpr size_t kLineEnd = 253;

// VARIANT types of the values, as the dump names them.
constexpr unsigned kVtI4 = 0x3, kVtR8 = 0x5, kVtBstr = 0x8, kVtBool = 0xB, kVtArrayOfI4 = 0x2003;

class Lines {
public:
    explicit Lines(std::ostream& out) : out_(out) {}
    void operator()(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[kLineBuffer];
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        // vsnprintf returns the length the whole text would have had, so it is capped at the 255
        // characters really stored; a negative result counts as an empty line.
        size_t length = n < 0 ? 0 : std::min(size_t(n), sizeof line - 1);
        if (length < kLineEnd) {
            line[length++] = '\r';
            line[length++] = '\n';
        }
        out_.write(line, std::streamsize(length));
        // Bytes are counted only while the stream is good, so a failed write does not add to the
        // total.
        if (out_) written_ += uint32_t(length);
    }
    uint32_t written() const { return written_; }

private:
    std::ostream& out_;
    uint32_t written_ = 0;
};

}  // namespace

HRESULT CAttributeEntry::Dump(std::ostream* stream, uint32_t* written) const
{
    // Set before anything can fail, so the caller reads 0 after a null stream or an exception.
    if (written) *written = 0;
    if (!stream) return E_POINTER;
    try {
        Lines line(*stream);
        if (value.IsEmpty()) {
            line("  Code: %d Value: unknown", code);
        } else if (const int32_t* v = value.Get<int32_t>()) {
            line("  Code: %d  Type: %X Value: %d", code, kVtI4, *v);
        } else if (const double* v = value.Get<double>()) {
            line("  Code: %d  Type: %X Value: %f", code, kVtR8, *v);
        } else if (const std::string* v = value.Get<std::string>()) {
            // The length is counted in UTF-16 units, not bytes: 100 letters "é" take 200 bytes but
            // count as 100. An empty text writes no line.
            const qsizetype characters = QString::fromUtf8(v->data(), qsizetype(v->size())).size();
            if (characters >= qsizetype(kLongText)) line("  Code: %d  Type: %X Value: long string", code, kVtBstr);
            else if (characters > 0) line("  Code: %d  Type: %X Value: %s", code, kVtBstr, v->c_str());
        } else if (const std::vector<int32_t>* v = value.Get<std::vector<int32_t>>()) {
            line("  Code: %d  Type: %X Value: ", code, kVtArrayOfI4);
            for (size_t i = 0; i < v->size(); ++i) line("    %2d: %d", int(i), (*v)[i]);
        } else if (value.Is<bool>()) {
            line("  Code: %d Unknown attribute type: %X", code, kVtBool);
        }  // a date: nothing
        if (written) *written = line.written();
        return S_OK;
    } catch (const std::exception&) {
        return E_FAIL;
    }
}

int CAttributeEntry::Validate(const ce::ChartObject* object, CErrorList* errors) const
{
    const ce::GeoId objectKey = object ? object->id() : ce::GeoId{};
    const auto fault = [&](const char* message) {
        if (errors) errors->Push(new CErrorListEntry(1, 5, message, kSource, &objectKey, &kSourceKey));
    };
    if (const std::string* v = value.Get<std::string>()) {
        // An empty text is reported but still returns 0; only a truth value returns 1. Without an
        // error list the result is the same and nothing is reported.
        if (v->empty()) fault("Empty string attribute");
        return 0;
    }
    if (value.Is<bool>()) {
        fault("Invalid atrribute type");
        return 1;
    }
    return 0;  // empty, whole numbers, reals, dates and lists of whole numbers
}

}  // namespace korvan::manualupdates
