// Pretty printing of written RTZ text through HTML Tidy: two-space indentation, wrap margin
// 1000, XML in and out, entities kept; every other Tidy setting is the library's default.
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Trace.h"
#include "routefiles/RtzManager.h"
#include "routefiles/RtzText.h"

namespace korvan::routefiles {

namespace {

// Frees Tidy's buffers and document on every path.
struct TidySession {
    TidyDoc doc = tidyCreate();
    TidyBuffer output{};
    TidyBuffer errors{};
    TidySession()
    {
        tidyBufInit(&output);
        tidyBufInit(&errors);
    }
    ~TidySession()
    {
        tidyBufFree(&output);
        tidyBufFree(&errors);
        tidyRelease(doc);
    }
    TidySession(const TidySession&) = delete;
    TidySession& operator=(const TidySession&) = delete;
};

std::string BufferText(const TidyBuffer& buffer)
{
    if (!buffer.bp || buffer.size == 0) return {};
    return std::string(reinterpret_cast<const char*>(buffer.bp), buffer.size);
}

}  // namespace

bool RTZManager::PrettyPrint(const std::string& raw, const std::filesystem::path& diagFile, std::string& out)
{
    static constexpr std::string_view kOp = "SaveRTZ";
    TidySession tidy;
    if (!tidyOptSetBool(tidy.doc, TidyXmlTags, yes)) return Fail(kOp, "Failed to set tidylib XmlTags"), false;
    if (!tidyOptSetBool(tidy.doc, TidyXmlOut, yes)) return Fail(kOp, "Failed to set tidylib XmlOut"), false;
    if (!tidyOptSetInt(tidy.doc, TidyWrapLen, 1000)) return Fail(kOp, "Failed to set tidylib WrapLen"), false;
    if (!tidyOptParseValue(tidy.doc, "indent", "yes")) return Fail(kOp, "Failed to set tidylib indent"), false;
    if (!tidyOptSetInt(tidy.doc, TidyIndentSpaces, 2)) return Fail(kOp, "Failed to set tidylib IndentSpaces"), false;
    // Entities stay as written: Tidy would otherwise turn the "&#13;&#10;" line breaks of a
    // value into raw characters (which XML readers read as blanks) and drop trailing ones.
    if (!tidyOptSetBool(tidy.doc, TidyPreserveEntities, yes))
        return Fail(kOp, "Failed to set tidylib PreserveEntities"), false;
    int rc = tidySetErrorBuffer(tidy.doc, &tidy.errors);
    if (rc < 0) return Fail(kOp, Format("Failed to set tidylib ErrorBuffer (%d)", rc)), false;
    rc = tidyParseString(tidy.doc, raw.c_str());
    if (rc < 0) return Fail(kOp, Format("tidylib ParseString failed (%d)", rc)), false;
    rc = tidyCleanAndRepair(tidy.doc);
    if (rc < 0) return Fail(kOp, Format("tidylib CleanAndRepair failed (%d)", rc)), false;
    rc = tidyRunDiagnostics(tidy.doc);
    if (rc < 0) return Fail(kOp, Format("tidylib RunDiagnostics failed (%d)", rc)), false;
    if (!tidyOptSetBool(tidy.doc, TidyForceOutput, yes))
        return Fail(kOp, Format("Failed to set tidylib ForceOutput (%d)", -1)), false;
    rc = tidySaveBuffer(tidy.doc, &tidy.output);
    if (rc < 0) return Fail(kOp, Format("tidylib SaveBuffer failed (%d)", rc)), false;

    if (rc > 0) {
        // Tidy found something to warn about: keep its report beside the file.
        const std::string report = "\nDiagnostics:\n\n" + BufferText(tidy.errors);
        // A report that cannot be kept ends the save as any other write failure does.
        if (const win::WriteResult written = win::AtomicWriteFile(diagFile, report); !written) {
            win::LogError("RTZManager::SaveRTZ", written.error);
            return Fail(kOp, Format("exception occurred (%s)", written.error.c_str())), false;
        }
    }
    out = BufferText(tidy.output);
    return true;
}

}  // namespace korvan::routefiles
