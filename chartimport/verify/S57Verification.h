#pragma once
// The rules by which a new S-57 base cell, re-issue or update may follow the cell that is
// installed (after IHO S-58, whose check numbers the texts carry), with their result codes.
// Dates are compared as "yyyymmdd" texts; a missing date is the empty text, which sorts before
// every date.

#include <cstdint>
#include <string>

namespace korvan::chartimport {

enum S57VerifyResult : int32_t {
    kVerifySuccess = 0,
    kVerifyNewEdition = 1,         // an update that announces a new edition
    kVerifyCancellation = 2,       // a cell cancellation update
    kVerifyUndefined = -1,
    kVerifyException = -2,
    kVerifyInvalidArgument = -3,
    kVerifyNewCellMissing = -4,
    kVerifyPresentCellMissing = -5,
    kS58ExtensionOutOfSequence = -1000,
    kS58UpdateOutOfSequence = -1001,
    kS58ImproperUsage = -1002,
    kS58EditionOutOfSequence = -1003,
    kS58NamesDiffer = -1004,
    kS58UpdateEditionOutOfSequence = -1103,
    kAlreadyNewerLoaded = -2000,
    kAlreadyNewerUpdateLoaded = -2001,
    kAlreadyNewerEditionLoaded = -2003,
    kLoadedPreviously = -3000,
};

// Codes from -2000 down: the cell is loaded already in the same or a newer state.
constexpr bool IsAlreadyLoaded(int32_t code) { return code <= kAlreadyNewerLoaded; }

// The text of a verification result; "Uknown error" for any other code.
std::string GetS57VerifyResultText(int32_t code);

// The S-58 sequence rules, the first that fails giving the result; without a present cell its
// texts are empty and its numbers 0.
int32_t CheckS58Sequence(const std::string& presentName, const std::string& presentExtension,
                         int32_t presentBaseEdition, int32_t presentBaseUpdate, int32_t presentEdition,
                         int32_t presentUpdate, const std::string& presentIssueDate,
                         const std::string& presentUpdateDate, const std::string& newName,
                         const std::string& newExtension, int32_t newEdition, int32_t newUpdate,
                         const std::string& newIssueDate, const std::string& newUpdateDate, bool skipDateOrder);

}  // namespace korvan::chartimport
