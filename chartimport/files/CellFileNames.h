#pragma once
// The naming of S-63 cell files and their ENC signature files. A cell file is named with eight
// characters and a three-digit extension (000 for a base cell, the update number otherwise);
// its third character is the navigational purpose. The signature file has the same name with
// that character replaced: 1-6, 8, 9 become I-N, P, Q. Letters are matched without regard to
// case, as media mounted on Linux may show their names in lower case.

#include <filesystem>
#include <string>
#include <string_view>

namespace korvan::chartimport {

// Longer than 11 characters, "." fourth from the end, a number in the last three, and a third
// character of I, J, K, L, M, N, P or Q.
bool IsSignatureFileName(std::string_view fileName);

// The same first three tests, then "80" as third and fourth character (an Admiralty Information
// Overlay cell) or P or Q as third (the signature file of such a cell).
bool IsAioFileName(std::string_view fileName);

// The signature name of an eight-character cell name and back; a third character without a
// counterpart stays as it is; empty text for a name of another length.
std::string CellToSignatureName(std::string_view name);
std::string SignatureToCellName(std::string_view name);

// A file name of 12 characters with a number in characters 10 to 12 (a cell or signature file).
bool IsCellOrSignatureFileName(std::string_view fileName);

// Whether the folder tree holds a cell file together with its signature file in one folder.
// Every file takes one from `fileBudget`; the search ends when it is used up. Links are never
// followed.
bool HasSignedCell(const std::filesystem::path& folder, int& fileBudget);

}  // namespace korvan::chartimport
