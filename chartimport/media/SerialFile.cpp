// The exchange set's serial file: one fixed-width record framed by 0x0B 0x0D 0x0A.
//   1-2 data server code, 3-12 exchange set name, 13-20 issue date (yyyymmdd), 21-30 type,
//   31-35 format version "01.00" or "02.00"; in 02.00 also 37-38 the set's number and 40-41
//   the number of sets.
#include <exception>
#include <fstream>
#include <optional>
#include <system_error>

#include "chartimport/DataServers.h"
#include "chartimport/ImportResults.h"
#include "chartimport/media/S63CD.h"
#include "chartimport/text/MediaText.h"
#include "chartimport/text/TextFields.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace {

// The shortest record ends with the format version at column 35; those 35 characters and the 3
// framing bytes make 38.
constexpr std::uintmax_t kMinSerialBytes = 38;
constexpr std::uintmax_t kMaxSerialBytes = 64 * 1024;  // a serial file is one short record

}  // namespace

// Fields are assigned as they are parsed, so a failing return leaves the earlier ones already
// changed; serialRead is set last and marks a complete read. A missing file gives
// kInvalidArgument, one of the wrong size or framing kSerialFileInvalid.
int32_t S63_CD::ReadSerialFile(const std::string& path)
{
    try {
        std::error_code ec;
        if (path.empty() || !std::filesystem::exists(path, ec)) return kInvalidArgument;
        std::ifstream in(path, std::ios::binary);
        if (!in) return kSerialFileInvalid;
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec || size < kMinSerialBytes || size > kMaxSerialBytes) return kSerialFileInvalid;
        std::string bytes(static_cast<size_t>(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        if (static_cast<std::uintmax_t>(in.gcount()) != size) return kSerialFileInvalid;
        if (bytes.compare(bytes.size() - 3, 3, "\x0b\x0d\x0a") != 0) return kSerialFileInvalid;
        std::string_view record(bytes.data(), bytes.size() - 3);
        // A NUL ends the record early, so from here on it can be shorter than the size check
        // promised. Without one, find gives npos and the whole record stays.
        record = record.substr(0, record.find('\0'));

        dataServerCode = FromMediaText(Columns(record, 1, 2));
        if (FindDataServerIndex(dataServerCode) >= 0) {
            knownDataServer = true;
            ++trustScore;
        }
        exchangeSetName = ReplaceAll(FromMediaText(Trim(Columns(record, 3, 10))), "_", "-");
        const auto [year, month, day] = DateParts(Columns(record, 13, 8), {9999, 13, 32});
        // 9999, 13 and 32 lie outside these limits, so a date with such a part is skipped and
        // issueDate keeps its value. A date within the limits that CalendarDate turns down fails
        // the read.
        if (year != 9999 && month <= 12 && day <= 31) {
            const std::optional<double> date = CalendarDate(year, month, day);
            if (!date) return kExceptionOccurred;
            issueDate = *date;
        }
        exchangeSetType = FromMediaText(Trim(Columns(record, 21, 10)));
        formatVersion = FromMediaText(Columns(record, 31, 5));
        if (formatVersion != "01.00" && formatVersion != "02.00") return kUnsupportedS63Version;
        // More than 40 characters means that column 41, the last one of the set count, is present.
        // A shorter 02.00 record is handled like 01.00, as set 1 of 1.
        if (formatVersion == "02.00" && record.size() > 40) {
            const int32_t number = IntOr(Columns(record, 37, 2), -1);
            const int32_t count = IntOr(Columns(record, 40, 2), -1);
            if (number < 0 || count < 0) return kSerialFileInvalid;
            exchangeSetNumber = number;
            exchangeSetCount = count;
        } else {
            exchangeSetNumber = 1;
            exchangeSetCount = 1;
            // Offset 35 is column 36, the first after the version. The size test also keeps substr
            // from throwing on a record cut short by a NUL.
            if (record.size() > 35) serialRemainder = FromMediaText(record.substr(35));
        }
        serialRead = true;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63_CD::ReadSerialFile", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
