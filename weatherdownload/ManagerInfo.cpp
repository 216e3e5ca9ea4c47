// Describing the forecasts of a completed data download by info files, in the three delivery
// generations of the chart engine.

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <system_error>

#include "outside/dcam/BookkeepingWork.h"
#include "platform/win/Com.h"
#include "weatherdownload/DownloadDates.h"
#include "weatherdownload/WeatherDLManager.h"
#include "weatherdownload/WeatherDocumentText.h"

namespace korvan::weatherdownload {

namespace fs = std::filesystem;
using win::E_FAIL;
using win::S_OK;

namespace {

// A data file's name: a 19-character time stamp, a separator, then the product (model) name.
constexpr size_t kStampLength = 19;
// The separator is at index 19, so the model begins at 20: in 2024-01-02_03-04-05_WAVE the stamp
// takes indexes 0 to 18 and the model is WAVE.
constexpr size_t kModelStart = 20;
// Shorter names are skipped, which leaves at least two characters for the model and keeps
// substr(kModelStart) within the name.
constexpr size_t kShortestBaseName = 22;
// How much earlier than the request's send time a generation 1 file may be stamped.
constexpr double kStampTolerance = 0.00069444444;

constexpr const char* kInfoFileFailed = "Failed to generate .winfo file xml data for downloaded model.";

// One data file found in the weather folder.
struct WeatherDataFile {
    // The full path, which becomes the FileName of the info and is the key by which a described
    // file is recognised.
    std::string FileName;
    // Local date of the last write, used to put the files in order of age.
    double FileDate = 1.0;
    std::string Model;
    std::string BaseName;
    double Stamp = 1.0;
};

std::string BaseNameOf(std::string_view name)
{
    return ReplaceAll(ReplaceAll(name, kForecastSuffix, ""), kCycloneSuffix, "");
}

// Reads the numbers at fixed positions: year at 0, month at 5, day at 8, hour at 11, minute at 14
// and second at 17. The characters between them are not checked, so any separator will do.
std::optional<double> StampOf(std::string_view name)
{
    // The last number ends at index 18, so this length keeps every read inside the name.
    if (name.size() < kStampLength) return std::nullopt;
    auto number = [&](size_t from, size_t count) -> std::optional<int> {
        int value = 0;
        const char* begin = name.data() + from;
        const auto [end, ec] = std::from_chars(begin, begin + count, value);
        // The number must fill its whole width: 1x in a two-digit place is refused although
        // from_chars reads the 1.
        if (ec != std::errc() || end != begin + count) return std::nullopt;
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2), hour = number(11, 2),
               minute = number(14, 2), second = number(17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    return win::EncodeOleDate({*year, *month, *day, *hour, *minute, *second, 0});
}

double LastWriteDate(const fs::path& file)
{
    struct stat st {};
    // A file whose status cannot be read gets 1.0, a date so early that it sorts as the oldest.
    if (::stat(file.c_str(), &st) != 0) return 1.0;
    // The nanoseconds are kept so that files written within the same second still sort in order.
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec) +
                                                            std::chrono::nanoseconds(st.st_mtim.tv_nsec));
    return LocalDate(std::chrono::time_point_cast<std::chrono::system_clock::duration>(when));
}

}  // namespace

// The entries of the weather folder that are data files of a download not described yet.
static std::vector<fs::directory_entry> NewDataFiles(const std::string& weatherFolder,
                                                     const std::vector<WeatherFileInfo>& described, bool& listed)
{
    std::vector<fs::directory_entry> found;
    std::error_code ec;
    fs::directory_iterator it(weatherFolder, ec);
    // Tells only whether the folder could be opened. An error while stepping through it ends the
    // loop and keeps the files found so far.
    listed = !ec;
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsDataFileName(name) || BaseNameOf(name).size() < kShortestBaseName) continue;
        const std::string path = it->path().string();
        // Described files are recognised by their full path, so the list passed in must already
        // hold the results of earlier info writes.
        if (std::any_of(described.begin(), described.end(), [&](const WeatherFileInfo& i) { return i.FileName == path; }))
            continue;
        found.push_back(*it);
    }
    return found;
}

// An info of a request product and its subscription product.
static WeatherFileInfo InfoOf(const WeatherRequestProduct& requested, const WeatherSub_Product& subscribed,
                              const WeatherRequest& response)
{
    // Times come from the response, names and descriptions from the subscription, and period, step
    // and area from the request.
    WeatherFileInfo info;
    info.SendTime = response.SendTime;
    info.StartDate = response.StartDate;
    info.Name = subscribed.Name;
    info.Description = subscribed.Description;
    info.Period = requested.Period;
    info.TimeStep = requested.TimeStep;
    info.North = requested.North;
    info.South = requested.South;
    info.West = requested.West;
    info.East = requested.East;
    // Objects are requested by id and stored with their subscription data. An id the subscription
    // does not know is left out.
    for (int32_t id : requested.Objects)
        if (const auto it = subscribed.Objects.find(id); it != subscribed.Objects.end()) info.Objects.push_back(it->second);
    return info;
}

// Called once an info file is on disk, so both lists name only described forecasts. InfoList is
// out of order until FinishInfos runs.
void WeatherDLManager::RegisterInfo(const WeatherFileInfo& info)
{
    InfoList.push_back(info);
    LatestDownloads.push_back(info);
}

void WeatherDLManager::FinishInfos() { std::sort(InfoList.begin(), InfoList.end(), std::greater<>()); }

// Only remembers the pair. Nothing is written before PostInfoWrites, and CollectInfoWrites later
// finds the infos by their position in this list.
void WeatherDLManager::QueueInfo(const WeatherFileInfo& info, const fs::path& file) { infoWrites_.push_back({info, file}); }

// Hands the queued writes to the bookkeeping worker and returns at once. The job works on its own
// copy of the list and shares only the counter, so it does not touch the manager. An empty text
// from it means success.
void WeatherDLManager::PostInfoWrites(bool allOrNothing)
{
    infoWritesAllOrNothing_ = allOrNothing;
    // Each batch gets a new counter, held by both the job and the manager, so it lives as long as
    // either needs it.
    infoWritten_ = std::make_shared<size_t>(0);
    // In order, up to the first that cannot be written.
    infoWriting_ = dcam::Bookkeeping().Post([writes = infoWrites_, written = infoWritten_]() -> std::string {
        try {
            for (const InfoWrite& w : writes) {
                std::error_code ec;
                // The error is not looked at here: if the folder is missing, saving the file fails
                // and reports it.
                fs::create_directories(w.file.parent_path(), ec);
                if (!SaveInfoFile(w.info, w.file)) return "cannot write " + w.file.string();
                // Raised only after a successful save, so the count is also the length of the
                // written front part of the list.
                ++*written;
            }
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    });
}

void WeatherDLManager::BeginInfos()
{
    // Earlier writes must be registered before the queue is cleared and before NewDataFiles
    // compares with InfoList, or files just described would be taken for new ones.
    AwaitInfoFiles();
    infoWrites_.clear();
}

// Blocks until pending info writes are done and registered. With none pending it returns S_OK at
// once.
HRESULT WeatherDLManager::AwaitInfoFiles()
{
    if (!infoWriting_.valid()) return S_OK;
    bool pollAgain = false;
    return CollectInfoWrites(true, pollAgain);
}

// Takes over the result of the posted writes. Without wait it only looks, and while the job runs
// it returns kNothingToDo with pollAgain true. Must be called only while infoWriting_ is valid.
HRESULT WeatherDLManager::CollectInfoWrites(bool wait, bool& pollAgain)
{
    if (!wait && infoWriting_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        pollAgain = true;
        return kNothingToDo;
    }
    const std::string error = infoWriting_.get();
    // An invalid future is the sign that no writes are pending; TimerMethod, CancelRequest and
    // Close all test for it.
    infoWriting_ = {};
    // Read after get has returned, when the job no longer changes the counter.
    const size_t written = *infoWritten_;
    // What was written is registered even if a later write failed. With three writes and the
    // second failing, written is 1 and the first forecast is listed; the result is then E_FAIL for
    // all-or-nothing, otherwise S_OK with a message.
    for (size_t i = 0; i < written; ++i) RegisterInfo(infoWrites_[i].info);
    infoWrites_.clear();
    FinishInfos();
    pollAgain = false;
    if (error.empty()) return S_OK;
    if (infoWritesAllOrNothing_ || written == 0) {
        LastError = "Error creating .winfo for downloaded weather files.";
        return E_FAIL;
    }
    // The forecasts described before the failure are there; the failure is told beside them.
    LastError = kInfoFileFailed;
    return S_OK;
}

// Goes through the new files and looks for a request product for each, so several files may belong
// to one product. S_OK means the writes were posted, not that they are done.
HRESULT WeatherDLManager::CreateInfoFromRequest42()
{
    if (!Ready()) return NotReady();
    BeginInfos();
    HRESULT result = E_FAIL;
    try {
        bool listed = false;
        int written = 0;
        for (const fs::directory_entry& candidate : NewDataFiles(WeatherFolder, InfoList, listed)) {
            const std::string base = BaseNameOf(candidate.path().filename().string());
            const std::string model = base.substr(kModelStart);
            // A stamp that cannot be read becomes -1, far before any real send time, so the
            // tolerance test below rejects the file.
            const double stamp = StampOf(base).value_or(-1.0);
            const WeatherRequestProduct* match = nullptr;
            for (const WeatherRequestProduct& product : DataRequest.Products) {
                const auto subscribed = Subscription.Products.find(product.Id);
                if (subscribed == Subscription.Products.end() || subscribed->second.Name != model) continue;
                // The tolerance is one minute as a fraction of a day. A stamp 30 seconds before
                // the send time differs by 0.000347 and passes; one 2 minutes before differs by
                // 0.00139 and does not. Later stamps pass, however late.
                if (DataResponse.SendTime - stamp > kStampTolerance) continue;
                match = &product;
                break;
            }
            if (!match) continue;
            WeatherFileInfo info = InfoOf(*match, Subscription.Products.at(match->Id), DataResponse);
            info.FileName = candidate.path().string();
            QueueInfo(info, InWeatherFolder("winfo/" + base + ".winfo"));
            ++written;
        }
        // With no match the result stays E_FAIL and no message is set here; ProcessDataStatus
        // supplies it.
        if (written > 0) {
            PostInfoWrites(true);
            result = S_OK;
        }
    } catch (...) {
        LastError = "Exception occurred in CreateInfoFromRequest42.";
        result = E_FAIL;
    }
    return result;
}

// Goes through the request products and gives each the newest file of its model that is not taken
// yet. Writes that succeed before a failing one are kept, unlike in the generation before.
HRESULT WeatherDLManager::CreateInfoFromRequest45()
{
    if (!Ready()) return NotReady();
    BeginInfos();
    try {
        bool listed = false;
        std::vector<WeatherDataFile> files;
        for (const fs::directory_entry& candidate : NewDataFiles(WeatherFolder, InfoList, listed)) {
            WeatherDataFile file;
            file.FileName = candidate.path().string();
            file.FileDate = LastWriteDate(candidate.path());
            file.BaseName = BaseNameOf(candidate.path().filename().string());
            file.Model = file.BaseName.substr(kModelStart);
            const auto stamp = StampOf(file.BaseName);
            if (!stamp) continue;
            file.Stamp = *stamp;
            files.push_back(std::move(file));
        }
        if (!listed || files.empty()) return E_FAIL;
        // Oldest first, so that the search from the back meets the newest file first.
        std::sort(files.begin(), files.end(), [](const WeatherDataFile& a, const WeatherDataFile& b) { return a.FileDate < b.FileDate; });
        int registered = 0;
        for (const WeatherRequestProduct& product : DataRequest.Products) {
            const auto subscribed = Subscription.Products.find(product.Id);
            if (subscribed == Subscription.Products.end()) continue;
            WeatherFileInfo info = InfoOf(product, subscribed->second, DataResponse);
            const auto newest = std::find_if(files.rbegin(), files.rend(),
                                             [&](const WeatherDataFile& f) { return f.Model == subscribed->second.Name; });
            // A product without a file of its own is passed over; the others are still described.
            if (newest == files.rend()) continue;
            try {
                info.FileName = newest->FileName;
                const fs::path infoFile = InWeatherFolder("winfo/" + newest->BaseName + ".winfo");
                // The base of a reverse iterator lies one past its element, so it takes the next
                // one's base to erase the file itself. It is taken out so that a second product of
                // the same model gets another file. newest is invalid from here on, which is why
                // its names are read before.
                files.erase(std::next(newest).base());
                QueueInfo(info, infoFile);
                ++registered;
            } catch (...) {
                LastError = kInfoFileFailed;
                break;
            }
        }
        if (registered == 0) return E_FAIL;
        PostInfoWrites(false);
        return S_OK;
    } catch (...) {
        LastError = "Exception occurred in CreateInfoFromRequest45.";
        return E_FAIL;
    }
}

// Makes a single info for the whole folder of the request. The first known product supplies times,
// area and description, and the later ones add their names and objects: Wind with two objects and
// Wave with one give the name Wind, Wave and three objects.
HRESULT WeatherDLManager::CreateInfoFromRequest50()
{
    if (!Ready()) return NotReady();
    BeginInfos();
    try {
        WeatherFileInfo info;
        // ProcessDataStatus had the data delivered to this folder, after checking that the ids of
        // request and response agree.
        const fs::path folder = InWeatherFolder("WeatherGeoDBs/" + DataRequest.Id);
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return E_FAIL;
        info.FileName = folder.string();
        bool first = true;
        for (const WeatherRequestProduct& product : DataRequest.Products) {
            const auto subscribed = Subscription.Products.find(product.Id);
            if (subscribed == Subscription.Products.end()) continue;
            const WeatherFileInfo found = InfoOf(product, subscribed->second, DataResponse);
            if (first) {
                // The assignment below overwrites the whole info, so path and object list are put
                // aside and restored. Keeping the objects of found instead would list them twice,
                // because they are appended after the branch.
                std::vector<WeatherSub_Object> objects = std::move(info.Objects);
                const std::string fileName = info.FileName;
                info = found;
                info.FileName = fileName;
                info.Objects = std::move(objects);
                first = false;
            } else {
                info.Name += ", " + found.Name;
            }
            info.Objects.insert(info.Objects.end(), found.Objects.begin(), found.Objects.end());
        }
        try {
            QueueInfo(info, InWeatherFolder("winfo/" + DataRequest.Id + ".winfo"));
            PostInfoWrites(true);
            return S_OK;
        } catch (...) {
            LastError = kInfoFileFailed;
            return E_FAIL;
        }
    } catch (...) {
        LastError = "Exception occurred in CreateInfoFromRequest50.";
        return E_FAIL;
    }
}

}  // namespace korvan::weatherdownload
