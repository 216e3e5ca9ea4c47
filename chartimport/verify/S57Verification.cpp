// The S-58 sequence rules of base cells, re-issues and updates.
#include "chartimport/verify/S57Verification.h"

#include <array>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "chartimport/S63Manager.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Com.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

// Decides whether a cell file may follow the installed cell and gives the text for the resulting
// code. S63Manager::VerifyCellSequence answers null, single-record and incomplete input itself,
// turns the dates into texts and passes the rest to CheckS58Sequence, which compares names,
// extensions, numbers and dates. Nothing is stored between calls. This table is searched from the
// top for a code's text.
constexpr std::array<std::pair<int32_t, const char*>, 18> kTexts = {{
    {kVerifySuccess, "Success"},
    {kVerifyNewEdition, "INFO: New edition is available"},
    {kVerifyCancellation, "This is a cell cancellation update"},
    {kVerifyUndefined, "Undefined verification error"},
    {kVerifyException, "An exception occured during S57 verification"},
    {kVerifyInvalidArgument, "Invalid argument"},
    {kVerifyNewCellMissing, "New cell information missing or incorrect"},
    {kVerifyPresentCellMissing, "Present cell information missing or incorrect"},
    {kS58ExtensionOutOfSequence, "[S58-1000] File extension is out of sequence"},
    {kS58UpdateOutOfSequence, "[S58-1001] Update number is out of sequence"},
    {kS58ImproperUsage, "[S58-1002] Improper usage of file extension, EDTN, UPDN, UADT and/or ISDT"},
    {kS58EditionOutOfSequence, "[S58-1003] Edition number is out of sequence"},
    {kS58NamesDiffer, "[S58-1004] File names of base set and re-issue are different"},
    {kS58UpdateEditionOutOfSequence,
     "[S58-1003] Update edition number is out of sequence. A newer edition of this ENC is available."},
    {kAlreadyNewerLoaded, "A more recent cell has already been loaded"},
    {kAlreadyNewerUpdateLoaded, "A more recent cell has already been loaded"},
    {kAlreadyNewerEditionLoaded, "A more recent cell has already been loaded"},
    {kLoadedPreviously, "The data set has been loaded previously"},
}};

constexpr std::string_view kBaseExtension = "000";

// Digits only, so a sign or an empty extension makes a cell incomplete.
bool IsNumber(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "yyyymmdd", or the empty text for a date that is not set.
std::string DateText(double date)
{
    if (date == kDateNotSet) return {};
    const std::optional<win::DateTimeParts> parts = win::DecodeOleDate(date);
    if (!parts) return {};
    char text[16];
    // Year first and zero padded, so comparing the texts as strings compares the dates: "20240308"
    // sorts before "20240401".
    std::snprintf(text, sizeof text, "%04d%02d%02d", parts->year, parts->month, parts->day);
    return text;
}

// The update date is not asked for, since an update file must not have one; CheckS58Sequence
// demands it of base files.
bool Complete(const S57_VerifyData& cell)
{
    return !cell.cellName.empty() && IsNumber(cell.extension) && cell.edition >= 0 && cell.update >= 0 &&
           cell.issueDate != kDateNotSet;
}

}  // namespace

std::string GetS57VerifyResultText(int32_t code)
{
    for (const auto& [number, text] : kTexts)
        if (number == code) return text;
    return "Uknown error";
}

// The order of the tests decides the code when several rules are broken: an older edition is
// reported as already loaded before a differing name is noticed. Dates must come as "yyyymmdd" or
// empty, because they are compared as strings.
int32_t CheckS58Sequence(const std::string& presentName, const std::string& presentExtension,
                         int32_t presentBaseEdition, int32_t presentBaseUpdate, int32_t presentEdition,
                         int32_t presentUpdate, const std::string& presentIssueDate,
                         const std::string& presentUpdateDate, const std::string& newName,
                         const std::string& newExtension, int32_t newEdition, int32_t newUpdate,
                         const std::string& newIssueDate, const std::string& newUpdateDate, bool skipDateOrder)
{
    if (newExtension == kBaseExtension) {
        // A base cell, a new edition or a re-issue.
        if (newEdition == 0 || newUpdateDate.empty()) return kS58ImproperUsage;
        // skipDateOrder lifts this one test; the date test for update files further down still
        // applies.
        if (!skipDateOrder && newIssueDate < newUpdateDate) return kS58ImproperUsage;
        if (!presentName.empty()) {
            if (newEdition < presentEdition) return kAlreadyNewerEditionLoaded;
            // A re-issue is measured against the base's update number, not the present one. With
            // presentBaseUpdate 5 and presentUpdate 7, a re-issue of the same edition at update 4
            // is refused and one at update 5 passes.
            if (newEdition == presentBaseEdition && newUpdate < presentBaseUpdate) return kAlreadyNewerUpdateLoaded;
            if (presentName != newName) return kS58NamesDiffer;
        }
    } else {
        // An update file.
        if (presentName.empty()) return kS58ExtensionOutOfSequence;
        if (newEdition < presentEdition) return kAlreadyNewerEditionLoaded;
        // Older editions have returned above, so this is a newer one: an update for edition 3
        // cannot go onto edition 2.
        if (newEdition != presentEdition) return kS58UpdateEditionOutOfSequence;
        // This test and the next leave just the following number. With update 3 installed, 3 gives
        // kAlreadyNewerUpdateLoaded, 5 gives kS58UpdateOutOfSequence and 4 goes on.
        if (presentUpdate >= newUpdate) return kAlreadyNewerUpdateLoaded;
        if (presentUpdate + 1 < newUpdate) return kS58UpdateOutOfSequence;
        // The file extension must give the same next number, "004" after update 3. An extension
        // too large for 32 bits becomes -1 and fails the test below.
        const int32_t extension = IntOr(newExtension, -1);
        if (presentUpdate >= extension || presentUpdate + 1 < extension) return kS58ExtensionOutOfSequence;
        if (!newUpdateDate.empty()) return kS58ImproperUsage;
        // Right after a base file the limit is its update date, after an update file that file's
        // issue date. The same day is accepted: with a limit of 20240301, 20240229 is refused and
        // 20240301 passes.
        if (newIssueDate < (presentExtension == kBaseExtension ? presentUpdateDate : presentIssueDate))
            return kS58ImproperUsage;
        if (presentName != newName) return kS58NamesDiffer;
    }
    // An update that gets this far is one number above the present cell, so only a base file can
    // be found the same here, when it is loaded a second time.
    const bool same = presentName == newName && presentExtension == newExtension && presentEdition == newEdition &&
                      presentUpdate == newUpdate && presentIssueDate == newIssueDate &&
                      presentUpdateDate == newUpdateDate;
    return same ? kLoadedPreviously : kVerifySuccess;
}

int32_t S63Manager::VerifyCellSequence(const S57_VerifyData* present, const S57_VerifyData* next, bool skipDateOrder)
{
    try {
        if (next == nullptr) return kVerifyInvalidArgument;
        // Answered before the completeness test, so missing fields do not hide the announcement.
        // Edition 0 is a cancellation; edition 4 over an installed 3 announces a new edition;
        // other single-record updates go through the full check.
        if (next->singleRecord && next->extension != kBaseExtension) {
            if (next->edition == 0) return kVerifyCancellation;
            if (present != nullptr && next->edition == present->edition + 1) return kVerifyNewEdition;
        }
        if (!Complete(*next)) return kVerifyNewCellMissing;
        const std::string newIssue = DateText(next->issueDate), newUpdate = DateText(next->updateDate);
        // With nothing installed a base file is judged by its own edition and dates, while an
        // update file gets kS58ExtensionOutOfSequence.
        if (present == nullptr)
            return CheckS58Sequence({}, {}, 0, 0, 0, 0, {}, {}, next->cellName, next->extension, next->edition,
                                    next->update, newIssue, newUpdate, skipDateOrder);
        // Tested after the new cell, so when both are incomplete the new one is reported.
        if (!Complete(*present)) return kVerifyPresentCellMissing;
        return CheckS58Sequence(present->cellName, present->extension, present->baseEdition, present->baseUpdate,
                                present->edition, present->update, DateText(present->issueDate),
                                DateText(present->updateDate), next->cellName, next->extension, next->edition,
                                next->update, newIssue, newUpdate, skipDateOrder);
    } catch (const std::exception& e) {
        // A standard exception is logged and becomes a result code, so callers handle it like a
        // refused cell.
        win::LogError("S63Manager::VerifyCellSequence", e.what());
        return kVerifyException;
    }
}

}  // namespace korvan::chartimport
