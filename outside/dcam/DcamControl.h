#pragma once
// The download control of this system (see README.md): one pending request at a time, carried
// on the transport its configuration names.

#include <QElapsedTimer>

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "outside/dcam/DCAMControl.h"
#include "outside/dcam/DataCentre.h"
#include "outside/dcam/DcamConfiguration.h"
#include "outside/dcam/PendingTransfer.h"
#include "outside/dcam/ReplyTakeOver.h"

namespace korvan::dcam {

class WebServiceLink;

class DcamControl final : public IDCAMControl {
public:
    explicit DcamControl(DataCentre centre);
    ~DcamControl() override;

    HRESULT Initialize(const BStr& systemId, const BStr& dcamFolder, const BStr& productName,
                       const BStr& productVersion) override;
    HRESULT SetConfiguration(const BStr& configuration) override;
    HRESULT GetDefaultConfiguration(BStr& configuration) override;
    HRESULT SendRequest(const BStr& request) override;
    HRESULT PeekResponse(BStr& response) override;
    HRESULT GetResponse(BStr& response, const BStr& folder) override;
    HRESULT ImportResponseFile(const BStr& path) override;
    HRESULT ContinueTransfer() override;
    HRESULT Advise(IDCAMControlEvents* sink, uint32_t& cookie) override;
    HRESULT Unadvise(uint32_t cookie) override;

private:
    HRESULT Ready() const;
    HRESULT Pending() const;
    // Asks the program for a folder through a by-reference event; `fallback` when no sink answers.
    std::filesystem::path AskFolder(DcamEvent event, const std::filesystem::path& fallback);
    void Raise(DcamEvent event, std::span<const EventArgument> arguments);

    std::filesystem::path SendFolder() const;
    std::filesystem::path ReceiveFolder() const;
    std::filesystem::path Staging() const;
    std::filesystem::path AccompanyingFolder() const;
    bool Generation2() const { return engineVersion_ >= 405; }
    BStr ResponseText(const QString& status) const;

    HRESULT SendOverWebService();
    HRESULT SendToSharedFolder();
    HRESULT SaveRequestFile();
    // Takes what has come in for the pending request: the web service's answer, a reply file
    // in the receive folder. A web service reply still being taken over is waited for only
    // when `waitForTakeOver`; otherwise it is collected at a later call.
    HRESULT Collect(bool waitForTakeOver = false);
    // Starts taking over the web service's reply, when one has come and none is being taken.
    void StartTakeOver();
    // Waits for a take-over in progress and forgets it.
    void AwaitTakeOver();
    void QueryWebService();
    struct WebServiceCall MakeCall() const;
    HRESULT TakeReplyFile(const std::filesystem::path& replyFile, bool removeAfter);
    void DropTransfer();

    DataCentre centre_;
    bool initialized_ = false;
    std::string systemId_;
    std::filesystem::path dcamFolder_;
    std::string product_;
    int32_t engineVersion_ = 402;
    DcamConfiguration config_;
    std::filesystem::path sendFolder_;
    std::filesystem::path receivedFolder_;
    std::map<uint32_t, IDCAMControlEvents*> sinks_;
    uint32_t nextCookie_ = 1;
    std::optional<PendingTransfer> transfer_;
    std::unique_ptr<WebServiceLink> web_;
    std::future<ReplyTakeOverOutcome> takeOver_;
    QElapsedTimer sinceAnswer_;
};

}  // namespace korvan::dcam
