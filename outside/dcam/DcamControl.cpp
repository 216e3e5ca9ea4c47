/*
 * Carries one pending request at a time over the configured transport and hands its reply to the
 * program. SendRequest records the request in transfer_, sends it and saves it; PeekResponse
 * collects what has come, asks the web service again when due and reads the status from the
 * staging folder; GetResponse delivers the staged files and lets the transfer go. Web service
 * replies are taken over off the calling thread through takeOver_, and old files are removed
 * through the bookkeeping queue, so the order of the waits matters. Initialize must succeed before
 * requests are accepted.
 */
#include "outside/dcam/DcamControl.h"

#include <QDateTime>
#include <QUuid>

#include <chrono>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>

#include "outside/dcam/BookkeepingWork.h"
#include "outside/dcam/DcamCodes.h"
#include "outside/dcam/ReplyFile.h"
#include "outside/dcam/WebServiceLink.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/RegistryStore.h"

namespace korvan::dcam {

namespace fs = std::filesystem;
using win::S_FALSE;
using win::S_OK;

namespace {

constexpr const char* kEngineKey = "SOFTWARE\\C-Map\\CM93v3";
constexpr const char* kConfigurationFile = "configuration.xml";
constexpr const char* kAccompanyingSubscription = "Subscription.xml";

fs::path PathOf(const BStr& text) { return fs::path(FromBStr(text)); }

QString QStringOf(const BStr& text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

BStr BStrOf(const QString& text) { return BStr(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())); }

// The chart engine this control is installed beside: major * 100 + minor, 402 when unknown.
int32_t InstalledEngineVersion()
{
    win::HKEY key = 0;
    if (win::RegOpenKeyEx(win::HKEY_LOCAL_MACHINE, kEngineKey, win::KEY_READ, &key) != win::ERROR_SUCCESS) return 402;
    // A DWORD is taken as it is; a text must be a number to its last character, so "4" gives 4 and
    // "4a" nothing.
    auto number = [&](std::string_view name) -> std::optional<int> {
        win::RegValue value;
        if (win::RegQueryValueEx(key, name, &value) != win::ERROR_SUCCESS) return std::nullopt;
        if (value.type == win::REG_DWORD) return static_cast<int>(value.number);
        int parsed = 0;
        const auto [end, ec] = std::from_chars(value.text.data(), value.text.data() + value.text.size(), parsed);
        if (ec != std::errc() || end != value.text.data() + value.text.size()) return std::nullopt;
        return parsed;
    };
    const auto major = number("VersionMajor"), minor = number("VersionMinor");
    win::RegCloseKey(key);
    return major && minor ? *major * 100 + *minor : 402;
}

std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The error info of an earlier call is not this call's.
void Enter() { win::GetErrorInfo(); }

}  // namespace

DcamControl::DcamControl(DataCentre centre) : centre_(std::move(centre)) {}

// Waits for a running take-over and the posted removals, but does not drop the transfer: a saved
// request stays in the folder for a later Initialize to load.
DcamControl::~DcamControl()
{
    AwaitTakeOver();
    Bookkeeping().Drain();
}

HRESULT DcamControl::Ready() const
{
    return initialized_ ? S_OK : Fail(win::E_UNEXPECTED, "The download control has not been initialised.");
}

// Checks Ready first, so S_OK means both that the control is initialised and that transfer_ holds
// a value; callers dereference it on that ground.
HRESULT DcamControl::Pending() const
{
    if (const HRESULT hr = Ready(); hr != S_OK) return hr;
    return transfer_ ? S_OK : Fail(win::E_UNEXPECTED, "No request is pending in the download control.");
}

void DcamControl::Raise(DcamEvent event, std::span<const EventArgument> arguments)
{
    const auto sinks = sinks_;  // a sink may unadvise while it is called
    for (const auto& [cookie, sink] : sinks) sink->Invoke(static_cast<int32_t>(event), arguments, nullptr);
}

// The sinks write their answer into the local string through the reference. When none answers it
// stays empty and the fallback is used; with several, the last text written stands.
fs::path DcamControl::AskFolder(DcamEvent event, const fs::path& fallback)
{
    BStr answer;
    const EventArgument argument{VT_BSTR | VT_BYREF, {}, &answer};
    Raise(event, {&argument, 1});
    return answer.empty() ? fallback : PathOf(answer);
}

fs::path DcamControl::SendFolder() const { return config_.sendPath.empty() ? sendFolder_ : fs::path(config_.sendPath); }

fs::path DcamControl::ReceiveFolder() const
{
    return config_.receivePath.empty() ? receivedFolder_ : fs::path(config_.receivePath);
}

// Needs a pending transfer. Lies under the folder the program named, not under ReceiveFolder(),
// which a configured ReceivePath can move and where Collect looks for reply files.
fs::path DcamControl::Staging() const { return receivedFolder_ / transfer_->id; }

fs::path DcamControl::AccompanyingFolder() const { return receivedFolder_ / "accompanying"; }

BStr DcamControl::ResponseText(const QString& status) const
{
    return Generation2() ? u"\uFEFF" + BStrOf(status) : BStrOf(status);
}

// Events are raised in here, so a sink must be advised beforehand, or both folders fall back to
// subfolders of dcamFolder. initialized_ is set last: a first call that fails leaves Ready
// refusing.
HRESULT DcamControl::Initialize(const BStr& systemId, const BStr& dcamFolder, const BStr& productName,
                                const BStr& productVersion)
{
    Enter();
    if (systemId.empty()) return Fail(win::E_INVALIDARG, "No system identity was given to the download control.");
    if (dcamFolder.empty()) return Fail(win::E_INVALIDARG, "No folder was given to the download control.");
    systemId_ = FromBStr(systemId);
    dcamFolder_ = PathOf(dcamFolder);
    product_ = FromBStr(productName) + " " + FromBStr(productVersion);
    engineVersion_ = InstalledEngineVersion();
    std::error_code ec;
    fs::create_directories(dcamFolder_, ec);
    if (ec) return Fail(DCAM_E_WRITE_FAULT, "The download control's folder " + dcamFolder_.string() + " cannot be made.");
    config_ = DcamConfiguration{};
    if (const std::string saved = ReadFile(dcamFolder_ / kConfigurationFile); !saved.empty()) {
        std::string ignored;
        ReadDcamConfiguration(TextOfFileBytes(saved), config_, ignored);  // a damaged file leaves the defaults
    }
    sendFolder_ = AskFolder(DcamEvent::SendFolder, dcamFolder_ / "Send");
    receivedFolder_ = AskFolder(DcamEvent::ReceivedFolder, dcamFolder_ / "Received");
    // A take-over begun under an earlier Initialize must end before the link is replaced and a
    // transfer loaded.
    AwaitTakeOver();
    web_ = std::make_unique<WebServiceLink>();
    // A reply is taken over as it comes, off this thread, and collected by the next poll.
    QObject::connect(web_.get(), &WebServiceLink::OutcomeReady, web_.get(), [this] { StartTakeOver(); });
    Bookkeeping().Drain();  // a transfer let go before is removed first
    transfer_ = PendingTransfer::Load(dcamFolder_);
    // An invalid timer makes the first PeekResponse due for a query at once.
    sinceAnswer_.invalidate();
    initialized_ = true;
    return S_OK;
}

// The document replaces the whole configuration, with defaults for the fields it lacks; a refused
// one leaves the old in force. It is not written to configuration.xml, and a pending transfer
// keeps the transport it was sent with.
HRESULT DcamControl::SetConfiguration(const BStr& configuration)
{
    Enter();
    if (const HRESULT hr = Ready(); hr != S_OK) return hr;
    DcamConfiguration read;
    std::string error;
    if (!ReadDcamConfiguration(QStringOf(configuration), read, error))
        return Fail(win::E_INVALIDARG, "The configuration is not a configuration document: " + error + ".");
    config_ = std::move(read);
    return S_OK;
}

HRESULT DcamControl::GetDefaultConfiguration(BStr& configuration)
{
    Enter();
    if (const HRESULT hr = Ready(); hr != S_OK) return hr;
    configuration = u"\uFEFF" + ToBStr(DefaultConfigurationDocument(engineVersion_, centre_));
    return S_OK;
}

// The document and the transport are checked before DropTransfer, so refusing either leaves the
// earlier request pending. After that point the earlier one is gone, even when sending the new one
// fails.
HRESULT DcamControl::SendRequest(const BStr& request)
{
    Enter();
    if (const HRESULT hr = Ready(); hr != S_OK) return hr;
    const QString text = QStringOf(request);
    const auto document = ClassifyRequest(text);
    if (!document) return Fail(win::E_INVALIDARG, "The request is not a weather request document.");
    const auto transport = static_cast<Transport>(config_.protocolType);
    if (transport != Transport::WebService && transport != Transport::SharedFolders && transport != Transport::RequestFiles)
        return Fail(win::E_NOTIMPL, "Transport " + std::to_string(config_.protocolType) +
                                        " is not available; the web service, shared folders and request files are.");
    DropTransfer();
    PendingTransfer next;
    next.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    next.kind = document->kind;
    next.protocolType = config_.protocolType;
    next.request = text;
    // Set before sending, because the send methods take the id and the text from transfer_.
    transfer_ = std::move(next);
    HRESULT hr = S_OK;
    switch (transport) {
    case Transport::WebService: hr = SendOverWebService(); break;
    case Transport::SharedFolders: hr = SendToSharedFolder(); break;
    case Transport::RequestFiles: hr = SaveRequestFile(); break;
    }
    std::string error;
    Bookkeeping().Drain();  // the files of the transfer let go above are removed before these are written
    if (hr == S_OK && !transfer_->Save(dcamFolder_, error)) hr = Fail(DCAM_E_WRITE_FAULT, "The request cannot be kept: " + error);
    if (hr != S_OK) {
        // The failure's text is taken out and set again after the cleanup, so that the caller
        // finds it whatever DropTransfer leaves there.
        const auto info = win::GetErrorInfo();
        DropTransfer();
        win::SetErrorInfo(info.value_or(""));
    }
    return hr;
}

// Uses transfer_ without a check, so a transfer must be pending. Configured seconds become
// milliseconds: 30 gives 30000.
WebServiceCall DcamControl::MakeCall() const
{
    WebServiceCall call;
    call.url = QUrl(QString::fromStdString(config_.webServiceUrl.empty() ? centre_.WebServiceUrl() : config_.webServiceUrl));
    call.timeoutMs = config_.timeoutSeconds * 1000;
    switch (config_.proxyType) {
    case ProxyType::Direct: call.proxy = QNetworkProxy(QNetworkProxy::NoProxy); break;
    case ProxyType::Manual:
        call.proxy = QNetworkProxy(QNetworkProxy::HttpProxy, QString::fromStdString(config_.proxyServer),
                                   static_cast<quint16>(config_.proxyPort));
        if (config_.proxyLogin) {
            call.proxy.setUser(QString::fromStdString(config_.proxyUser));
            call.proxy.setPassword(QString::fromStdString(config_.proxyPassword));
        }
        break;
    case ProxyType::Auto: {
        // The system's choice depends on the address, so call.url has to be set by now. The first
        // proposal is taken, and none means a direct connection.
        const auto proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(call.url));
        call.proxy = proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first();
        break;
    }
    }
    call.transferId = QByteArray::fromStdString(transfer_->id);
    call.systemId = QByteArray::fromStdString(systemId_);
    call.product = QByteArray::fromStdString(product_);
    return call;
}

// S_OK says only that the call was handed to the link; its outcome is picked up later by
// StartTakeOver or Collect. QueryWebService also comes here to send an unconfirmed request again,
// under the same transfer id.
HRESULT DcamControl::SendOverWebService()
{
    const WebServiceCall call = MakeCall();
    if (!call.url.isValid() || call.url.scheme() != "http" || call.url.host().isEmpty())
        return Fail(win::E_INVALIDARG, "The web service address is not an http address.");
    const std::string file = Utf16FileBytes(transfer_->request);
    web_->Submit(call, QByteArray(file.data(), static_cast<qsizetype>(file.size())));
    return S_OK;
}

// For the id X the request file is X.request.xml, and Collect later looks for X.reply.zip. Failing
// to make the folder is not reported by itself; it shows when the write fails.
HRESULT DcamControl::SendToSharedFolder()
{
    const fs::path folder = SendFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = folder / (transfer_->id + ".request.xml");
    if (const auto written = win::AtomicWriteFile(file, Utf16FileBytes(transfer_->request)); !written)
        return Fail(DCAM_E_WRITE_FAULT, "The request file cannot be put into the send folder: " + written.error);
    return S_OK;
}

// Proposes a path, lets the sinks replace it, and writes to what the string then holds; without an
// answer the proposal is used. RequestFileSaved is raised only after the write has succeeded.
HRESULT DcamControl::SaveRequestFile()
{
    const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss").toStdString();
    BStr path = ToBStr((SendFolder() / ("WeatherRequest-" + stamp + ".xml")).string());
    const EventArgument proposal{VT_BSTR | VT_BYREF, {}, &path};
    Raise(DcamEvent::RequestFileName, {&proposal, 1});
    const fs::path file = PathOf(path);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (const auto written = win::AtomicWriteFile(file, Utf16FileBytes(transfer_->request)); !written)
        return Fail(DCAM_E_WRITE_FAULT, "The request file cannot be saved: " + written.error);
    transfer_->requestFile = file;
    // Arguments of a dispatch call come last declared first.
    const EventArgument saved[] = {{VT_BSTR, ToBStr(transfer_->id), nullptr}, {VT_BSTR, path, nullptr}};
    Raise(DcamEvent::RequestFileSaved, saved);
    return S_OK;
}

// Does nothing while a call is in flight or a take-over is not yet collected. Until a reply has
// confirmed the submission, the request itself is sent again instead of a query.
void DcamControl::QueryWebService()
{
    if (web_->InFlight() || takeOver_.valid()) return;
    if (transfer_->submitted) web_->Query(MakeCall());
    else SendOverWebService();
}

// The event follows only a successful unpacking, so the sinks are not told of a reply that failed.
// With removeAfter the reply file goes in either case; otherwise each poll would meet a bad one
// again.
HRESULT DcamControl::TakeReplyFile(const fs::path& replyFile, bool removeAfter)
{
    const HRESULT hr = UnpackReply(replyFile, Staging());
    std::error_code ec;
    if (removeAfter) fs::remove(replyFile, ec);
    if (hr == S_OK) Raise(DcamEvent::ResponseArrived, {});
    return hr;
}

// Called on the link's signal and from Collect; the checks let a second call pass without effect
// while a take-over is unfinished or uncollected. Taking the outcome out of the link keeps a reply
// from being taken over twice.
void DcamControl::StartTakeOver()
{
    if (takeOver_.valid() || !transfer_ || !web_ || !web_->HoldsReply()) return;
    auto outcome = web_->TakeOutcome();
    sinceAnswer_.start();
    ReplyTakeOverJob job{std::move(outcome->reply), receivedFolder_ / (transfer_->id + ".reply.zip"), Staging(), std::nullopt,
                         dcamFolder_};
    if (outcome->submit && !transfer_->submitted) {
        // The job saves a copy marked as submitted; transfer_ itself is marked in Collect, once
        // the job has succeeded.
        job.save = *transfer_;
        job.save->submitted = true;
    }
    takeOver_ = StartReplyTakeOver(std::move(job));
}

void DcamControl::AwaitTakeOver()
{
    if (takeOver_.valid()) takeOver_.wait();
    takeOver_ = {};
}

// S_OK also when nothing has come. waitForTakeOver decides whether an unfinished take-over is
// waited for, as GetResponse asks, or left for a later call.
HRESULT DcamControl::Collect(bool waitForTakeOver)
{
    switch (static_cast<Transport>(transfer_->protocolType)) {
    case Transport::WebService: {
        StartTakeOver();
        if (takeOver_.valid()) {
            if (!waitForTakeOver && takeOver_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) break;
            const ReplyTakeOverOutcome taken = takeOver_.get();
            if (taken.hr != S_OK) return Fail(taken.hr, taken.error);
            if (taken.submitted) transfer_->submitted = true;
            Raise(DcamEvent::ResponseArrived, {});
            break;
        }
        // What is left in the link is a failure: a reply is always taken over.
        auto outcome = web_->TakeOutcome();
        if (!outcome) break;
        // A failure counts as an answer too: PeekResponse lets a full check interval pass before
        // it queries again.
        sinceAnswer_.start();
        return Fail(outcome->hr, outcome->error);
    }
    case Transport::SharedFolders: {
        const fs::path replyFile = ReceiveFolder() / (transfer_->id + ".reply.zip");
        std::error_code ec;
        if (fs::is_regular_file(replyFile, ec)) return TakeReplyFile(replyFile, true);
        break;
    }
    case Transport::RequestFiles: break;
    }
    return S_OK;
}

// The status is read from the staging folder each time, so the program can be given the same one
// at several polls. What a query started here brings is collected by a later call.
HRESULT DcamControl::PeekResponse(BStr& response)
{
    Enter();
    if (const HRESULT hr = Pending(); hr != S_OK) return hr;
    if (const HRESULT hr = Collect(); hr != S_OK) return hr;
    if (static_cast<Transport>(transfer_->protocolType) == Transport::WebService) {
        // With an interval of 20 s, a poll 15 s after the last answer does not query and one at 20
        // s does. The product is taken in 64 bits, so a long interval does not overflow.
        const bool due = !sinceAnswer_.isValid() || sinceAnswer_.elapsed() >= qint64(config_.checkIntervalSeconds) * 1000;
        if (due) QueryWebService();
    }
    const QString status = StagedStatus(Staging());
    if (status.isEmpty()) return S_FALSE;
    response = ResponseText(status);
    return S_OK;
}

// Three cases: no folder drops the transfer, a folder without a pending transfer asks for the held
// subscription, and a folder with one delivers its files. response is set in the last case alone.
HRESULT DcamControl::GetResponse(BStr& response, const BStr& folder)
{
    Enter();
    if (const HRESULT hr = Ready(); hr != S_OK) return hr;
    if (folder.empty()) {
        DropTransfer();
        return S_OK;
    }
    const fs::path target = PathOf(folder);
    std::string error;
    if (!transfer_) {
        // The subscription that came with the last data reply of a generation 1 engine.
        const fs::path held = AccompanyingFolder();
        std::error_code ec;
        if (!fs::is_regular_file(held / kAccompanyingSubscription, ec)) return S_FALSE;
        if (!DeliverStagedFile(held, kAccompanyingSubscription, target, error)) return Fail(DCAM_E_WRITE_FAULT, error);
        return S_OK;
    }
    if (const HRESULT hr = Collect(true); hr != S_OK) return hr;
    const QString status = StagedStatus(Staging());
    if (status.isEmpty()) return Fail(win::E_UNEXPECTED, "No response to the pending request has arrived yet.");
    // For a data request of a generation 1 engine the subscription is kept back; the program
    // fetches it with a further call, once this one has dropped the transfer.
    const bool holdSubscription = transfer_->kind == RequestKind::Data && !Generation2();
    for (const std::string& name : StagedFiles(Staging())) {
        const bool held = holdSubscription && name == kAccompanyingSubscription;
        if (!DeliverStagedFile(Staging(), name, held ? AccompanyingFolder() : target, error))
            return Fail(DCAM_E_WRITE_FAULT, error);
    }
    response = ResponseText(status);
    // Comes after the last delivery, since it also has the staging folder removed; a file that
    // cannot be delivered leaves the transfer pending.
    DropTransfer();
    return S_OK;
}

HRESULT DcamControl::ImportResponseFile(const BStr& path)
{
    Enter();
    if (const HRESULT hr = Pending(); hr != S_OK) return hr;
    const fs::path file = PathOf(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return Fail(DCAM_E_FILE_NOT_FOUND, "The reply file " + file.string() + " does not exist.");
    return TakeReplyFile(file, false);
}

HRESULT DcamControl::ContinueTransfer()
{
    Enter();
    if (const HRESULT hr = Pending(); hr != S_OK) return hr;
    if (static_cast<Transport>(transfer_->protocolType) == Transport::WebService) {
        // A call in flight would make QueryWebService return at once, so it is ended first; the
        // check interval is not waited for.
        web_->Abort();
        QueryWebService();
    }
    return S_OK;
}

// The link is stopped and the take-over awaited before the removal is posted; a job still running
// could otherwise write files after they were removed.
void DcamControl::DropTransfer()
{
    if (web_) web_->Abort();
    AwaitTakeOver();
    if (!transfer_) return;
    // The staging folder and the transfer's files go off this thread, in order with the other
    // bookkeeping of the download.
    Bookkeeping().Post([staging = Staging(), folder = dcamFolder_] {
        // Works on copies of the two paths, since transfer_ may be reset before this runs.
        std::error_code ec;
        fs::remove_all(staging, ec);
        PendingTransfer::Forget(folder);
        return std::string();
    });
    transfer_.reset();
}

// Does not ask for Ready, so that a sink can be connected before Initialize raises its first
// events.
HRESULT DcamControl::Advise(IDCAMControlEvents* sink, uint32_t& cookie)
{
    Enter();
    if (!sink) return win::E_POINTER;
    cookie = nextCookie_++;
    sinks_[cookie] = sink;
    return S_OK;
}

HRESULT DcamControl::Unadvise(uint32_t cookie)
{
    Enter();
    return sinks_.erase(cookie) ? S_OK : Fail(win::E_INVALIDARG, "No events sink is connected with that cookie.");
}

}  // namespace korvan::dcam
