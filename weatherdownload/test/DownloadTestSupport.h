#pragma once
// Test support of the weather download: the chart engine version in force, a program folder
// with the engine's registry keys, a stopped clock, and the stand-in data centre's answers.

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/Com.h"
#include "tests/TestSupport.h"
#include "tools/wxcentre/CentreReplies.h"
#include "viewinggroups/ComponentVersions.h"
#include "weatherdownload/DownloadDates.h"

namespace korvan::weatherdownload::test {

namespace fs = std::filesystem;
using korvan::test::readFile;
using korvan::test::TempProgramFolder;

// Sets the chart engine version for the life of the object.
class EngineVersion {
public:
    explicit EngineVersion(int32_t version) : old_(viewinggroups::CMapEngineVersion)
    {
        viewinggroups::CMapEngineVersion = version;
    }
    ~EngineVersion() { viewinggroups::CMapEngineVersion = old_; }

private:
    int32_t old_;
};

// The registry of a program folder whose chart engine of `version` has made its first start.
inline void RegisterEngine(const TempProgramFolder& home, int32_t version, const std::string& systemId = "7F3A-SYSTEM")
{
    home.write("registry-hklm.reg", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\C-Map\\CM93v3]\n\"VersionMajor\"=\"" +
                                        std::to_string(version / 100) + "\"\n\"VersionMinor\"=\"" +
                                        std::to_string(version % 100) +
                                        "\"\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\C-Map\\CM93v3\\Enum]\n\"SystemID\"=\"" +
                                        systemId + "\"\n");
}

// A clock that stands still at the given UTC date-time.
class StoppedClock final : public DownloadClock {
public:
    explicit StoppedClock(double utcDays) : at_(win::TimeFromOleDate(utcDays)) { UseDownloadClock(this); }
    ~StoppedClock() override { UseDownloadClock(nullptr); }
    std::chrono::system_clock::time_point Now() const override { return at_; }
    void Set(double utcDays) { at_ = win::TimeFromOleDate(utcDays); }

private:
    std::chrono::system_clock::time_point at_;
};

inline double Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return win::EncodeOleDate({year, month, day, hour, minute, second, 0}).value();
}

// A file's text, whatever its byte-order mark.
inline std::string FileText(const fs::path& file)
{
    const std::string bytes = readFile(file);
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder(QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8));
    return QString(decoder.decode(data)).toStdString();
}

// The names in a folder, sorted; none when it does not exist.
inline std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The stand-in data centre's reply to a request file.
inline fs::path CentreReply(const fs::path& requestFile, const fs::path& replyFile,
                            wxcentre::CentreMode mode = wxcentre::CentreMode::Normal, int exchange = 0)
{
    std::string error;
    const auto catalogue = wxcentre::LoadCatalogue(WXCENTRE_FIXTURE, error);
    EXPECT_TRUE(catalogue) << error;
    const auto request = wxcentre::ReadCentreRequest(QString::fromStdString(FileText(requestFile)), error);
    EXPECT_TRUE(request) << requestFile << ": " << error;
    if (catalogue && request) {
        EXPECT_TRUE(wxcentre::WriteReply(*request, *catalogue, mode, exchange, 1000, replyFile, error)) << error;
    }
    return replyFile;
}

}  // namespace korvan::weatherdownload::test
