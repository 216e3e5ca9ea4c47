#pragma once
// The media listing MEDIA.TXT of a medium of a multi-volume S-63 service: the medium, its series
// and every exchange set of the series with the medium it lies on; the sets of the medium at
// hand analysed, the operator's choice of sets kept, and the bases an UPDATE medium requires.
//
//   line 1: fixed columns: 1-2 data server, 3-12 series name, 13-20 yyyymmdd, 21-30 type
//           (BASE or UPDATE), 31 "M", 32-33 medium number, 34 "X", 35-36 number of media
//   line 2: medium id, 'title', 'comment'
//   then:   medium id;set id,yyyymmdd,'title','description',text,text
// Lines end at LF (a CR before it is dropped); the texts are Windows-1252.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chartimport/S57Records.h"
#include "chartimport/bases/S63BaseListing.h"
#include "chartimport/media/S63CD.h"

namespace korvan::chartimport {

class S63Manager;

struct S63_MediaListingEntry {
    bool selected = true;       // chosen for loading
    std::string mediumId;       // the medium holding the set: "M" or "U" and one or two characters
    std::string exchangeSetId;  // "B" or "U" and one or two characters; the set's folder on its medium
    double issueDate = kDateNotSet;
    std::string title;          // also what keeps the operator's choice
    std::string description;
    std::string extraText1;
    std::string extraText2;
    std::string key;            // "%s;%s" of mediumId and exchangeSetId
    S63_CD exchangeSet;         // the analysis of the set's folder; its productCount counts the products in it
};

class S63_MediaListing {
public:
    std::string dataServerCode;
    std::string mediaName;      // "_" as "-"
    double issueDate = kDateNotSet;
    std::string mediaType;      // contains BASE or UPDATE
    int32_t mediaNumber = 0;
    int32_t mediaCount = 0;
    std::string mediumId;
    std::string mediumTitle;
    std::string mediumComment;
    S63Manager* manager = nullptr;  // the owner (not owned)
    std::string folder;             // the medium's root, without a trailing separator
    std::string listingPath;        // folder/MEDIA.TXT
    bool readOk = false;
    std::vector<S63_MediaListingEntry> entries;          // the sets of the listing, in file order
    std::vector<S63_MediaListingEntry> otherSetEntries;  // of an UPDATE listing: sets of other ids
    S63_BaseListing requiredBases;                       // INFO/STATUS.LST of an UPDATE medium

    // Everything but the manager emptied.
    void Clear();

    // Reads the medium in `path` and analyses its sets (`layoutOnly`: layout, serial file and
    // certificates only, with the product counts); `keepSelection`: the operator's earlier
    // choice is kept when the same medium is read again. 0; kUnspecifiedError without a
    // manager; kInvalidArgument when `path` is empty or no folder; kNoValidChartData; the last
    // analysis's code when no set could be used; the product list's code; kExceptionOccurred.
    int32_t Read(const std::string& path, bool layoutOnly, bool keepSelection);

    // Parses MEDIA.TXT into the listing. 0 when the header and medium line are good and at
    // least one entry was taken; kNoValidChartData otherwise or for a missing file;
    // kInvalidArgument for an empty path; kExceptionOccurred (also for an entry date that is
    // no day of the calendar).
    int32_t ReadMediaFile(const std::string& path);

    // The products of the medium's INFO/PRODUCTS.TXT counted into the entries they lie in.
    // 0 or the product list's code.
    int32_t CountProducts();

    // The installed-media record of the medium: type "M" for a BASE medium, "U" otherwise.
    S63_BaseEntry MakeBaseEntry() const;

    // Compares the medium's product list with a chart database's contents (cell name to
    // record): cells new to it, newer than installed, and cancelled. True when the list was
    // read and one count is 1 or more.
    bool CountUpdates(int32_t& newCount, int32_t& updatedCount, int32_t& cancelledCount,
                      const std::map<std::string, S57_VerifyData>& contents) const;
};

}  // namespace korvan::chartimport
