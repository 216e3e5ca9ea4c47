#pragma once
// One cell file of an analysed exchange set, and the support files (text, picture and HTML
// files) that belong to it or to the set.

#include <cstdint>
#include <string>
#include <vector>

#include "chartimport/S57Records.h"

namespace korvan::chartimport {

struct S63_PublicKey;

struct S63_SupportFile {
    std::string path;            // full path
    std::string implementation;  // the catalogue's IMPL, or "BIN"
    std::string crc;             // 8 hexadecimal digits, left-padded with "0"; empty when none is given
    uint8_t status = 0;          // 0 when listed; the import keeps its own values here
};

struct S63_Cell {
    bool signatureChecked = false;  // passed the file, edition and update tests of the signature check
    bool signatureValid = false;    // both signatures verified
    bool plainS57 = false;          // the set is taken as unencrypted S-57 data
    std::string fileName;           // with extension, such as GB100001.000; the key in the set
    int32_t edition = -1;
    int32_t update = -1;
    std::string filePath;           // full path
    std::string implementation;     // the catalogue's IMPL ("BIN" for cells found without one)
    float southLat = 0, westLon = 0, northLat = 0, eastLon = 0;  // coverage, degrees
    std::string crc = "0";          // 8 hexadecimal digits
    std::string comment;            // the catalogue's COMT
    std::string signaturePath;      // full path of the ENC signature file
    std::string signatureCrc = "0";
    double issueDate = kDateNotSet;
    double updateDate = kDateNotSet;
    bool noIssueDate = true;
    bool noUpdateDate = true;
    std::vector<S63_SupportFile> supportFiles;
    bool deselected = false;        // the operator left the cell out of the load

    // Authenticates the cell with the certificate `key`: the key may be used, `key` signed the
    // data server key in the signature file, and that key signed the cell file. 0 when both
    // signatures verify (sets signatureValid); otherwise the code of the first test that
    // failed (key state, cell file, edition, update, signature file, the signatures).
    int32_t VerifySignature(const S63_PublicKey* key);
};

}  // namespace korvan::chartimport
