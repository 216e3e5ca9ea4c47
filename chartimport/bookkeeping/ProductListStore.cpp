// The product list store: the serial file and product list of the last medium of each data
// server, kept in S63SYS\Products\<data server code> for the parts that show the installed
// service without the medium.
#include <cctype>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/text/TextLines.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

// A file of the medium itself: a regular file, not a link leading elsewhere.
bool IsMediumFile(const fs::path& file)
{
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(fs::symlink_status(file, ec));
}

// A data server code names a folder of the store: two letters or digits.
bool IsStoreCode(const std::string& code)
{
    return code.size() == 2 && std::isalnum(static_cast<unsigned char>(code[0])) &&
           std::isalnum(static_cast<unsigned char>(code[1]));
}

bool CopyInto(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(from, ec);
    if (ec || size > kMaxMediaTextFileBytes) return false;
    std::ifstream in(from, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    const win::WriteResult written = win::AtomicWriteFile(to, bytes);
    if (!written) win::LogError("S63Manager::SaveProductList", written.error);
    return bool(written);
}

}  // namespace

int32_t S63Manager::SaveProductList() const
{
    try {
        fs::path products, serial;
        std::string code;
        if (mediaListing.readOk) {
            if (mediaListing.entries.empty()) return kNoValidChartData;
            products = win::ResolveNoCase(mediaListing.folder, "INFO/PRODUCTS.TXT");
            const S63_MediaListingEntry* chosen = &mediaListing.entries.front();
            for (const S63_MediaListingEntry& entry : mediaListing.entries)
                if (entry.selected) {
                    if (!entry.exchangeSet.serialPath.empty()) chosen = &entry;
                    break;
                }
            serial = chosen->exchangeSet.serialPath;
            code = chosen->exchangeSet.dataServerCode;
        } else {
            if (currentSet.plainS57 || !currentSet.analysed) return kSkipped;
            products = win::ResolveNoCase(currentSet.path, "INFO/PRODUCTS.TXT");
            serial = currentSet.serialPath;
            code = currentSet.dataServerCode;
        }
        if (!IsMediumFile(products) || !IsMediumFile(serial) || !IsStoreCode(code)) return kNoValidChartData;
        const fs::path store = SystemPath("Products") / code;
        std::error_code ec;
        for (const fs::path& folder : {store / "INFO", store / "ENC_ROOT"}) {
            fs::create_directories(folder, ec);
            if (!fs::is_directory(folder, ec)) {
                win::LogError("S63Manager::SaveProductList", "cannot make " + folder.string());
                return kUnspecifiedError;
            }
        }
        if (!CopyInto(serial, store / "SERIAL.ENC") || !CopyInto(products, store / "INFO" / "PRODUCTS.TXT"))
            return kUnspecifiedError;
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::SaveProductList", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
