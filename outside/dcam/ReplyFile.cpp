/*
 * Turns a reply archive into a staging folder and hands its files on from there. UnpackReply must
 * succeed before StagedStatus and StagedFiles have anything to report, and DeliverStagedFile then
 * takes files out of staging one at a time. The folder on disk is the only state these functions
 * share.
 */
#include "outside/dcam/ReplyFile.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "outside/dcam/DcamCodes.h"
#include "outside/dcam/PendingTransfer.h"
#include "platform/win/Zip.h"

namespace korvan::dcam {

namespace fs = std::filesystem;

HRESULT UnpackReply(const fs::path& replyFile, const fs::path& staging)
{
    std::error_code ec;
    const auto size = fs::file_size(replyFile, ec);
    if (ec) return Fail(DCAM_E_FILE_NOT_FOUND, "The reply file " + replyFile.string() + " cannot be read.");
    // The packed size is checked before anything is unpacked; the same limit goes to SafeUnzip. In
    // the message 67108864 >> 20 gives 64.
    if (size > kMaxReplyBytes)
        return Fail(DCAM_E_BAD_FORMAT, "The reply file " + replyFile.string() + " is larger than " +
                                           std::to_string(kMaxReplyBytes >> 20) + " MB.");
    // Unpacking goes into a sibling folder, "x" into "x.new", so a bad archive leaves the earlier
    // staged reply untouched. Remains of an interrupted run are cleared first.
    fs::path fresh = staging;
    fresh += ".new";
    fs::remove_all(fresh, ec);
    const win::ZipResult unpacked = win::SafeUnzip(replyFile, fresh, kMaxReplyBytes);
    if (!unpacked) {
        fs::remove_all(fresh, ec);
        return Fail(DCAM_E_BAD_FORMAT, "The reply is not a reply file of the data centre: " + unpacked.error);
    }
    if (StagedStatus(fresh).isEmpty()) {
        fs::remove_all(fresh, ec);
        return Fail(DCAM_E_BAD_FORMAT, "The reply file " + replyFile.filename().string() + " holds no status document.");
    }
    // The old folder has to go before the rename, which does not replace a directory that still
    // holds files. The rename overwrites ec, so only its own result is tested.
    fs::remove_all(staging, ec);
    fs::rename(fresh, staging, ec);
    if (ec) {
        fs::remove_all(fresh, ec);
        return Fail(DCAM_E_WRITE_FAULT, "The reply cannot be kept in " + staging.string() + ".");
    }
    return win::S_OK;
}

QString StagedStatus(const fs::path& staging)
{
    std::ifstream in(staging / kStatusEntry, std::ios::binary);
    if (!in) return {};
    return TextOfFileBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::vector<std::string> StagedFiles(const fs::path& staging)
{
    std::vector<std::string> names;
    std::error_code ec;
    // A staging folder that cannot be opened sets ec and gives an empty list.
    for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != kStatusEntry && it->is_regular_file(ec)) names.push_back(name);
    }
    return names;
}

bool DeliverStagedFile(const fs::path& staging, const std::string& name, const fs::path& folder, std::string& error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path target = folder / name;
    fs::rename(staging / name, target, ec);
    if (ec) {
        // Another file system: a copy, never written through a link that stands at the target.
        ec.clear();
        fs::remove(target, ec);
        if (!ec) fs::copy_file(staging / name, target, ec);
        // The staged file goes only after the copy has succeeded, so a failed copy leaves it in
        // staging.
        if (!ec) fs::remove(staging / name, ec);
    }
    if (ec) {
        error = "The delivered file " + name + " cannot be stored in " + folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace korvan::dcam
