#pragma once
// One asynchronous HTTP GET at a time to the navigation program's command service, on Qt
// Network in the main thread's event loop: the body comes as one block when the reply is
// complete, then the completion with 0 or an error code. A reply that does not complete within
// the time-out, a body above the size limit, a redirect (not followed) and any status other
// than 2xx complete with an error, so the main thread never waits on the service.

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace korvan::reports::navprogram {

// A request still open after this completes with kRequestTimedOut.
inline constexpr std::chrono::milliseconds kRequestTimeout{3000};
// The service answers a word in a line of HTML; a longer body is refused.
inline constexpr std::int64_t kMaxReplyBytes = 64 * 1024;
// Error codes beside Qt's network errors (QNetworkReply::NetworkError, 1..499) and the HTTP
// status of a reply that is not 2xx.
inline constexpr int kRequestTimedOut = 1001;
inline constexpr int kReplyTooLarge = 1002;

inline constexpr const char* kServiceUserAgent = "Mozilla/4.0 (compatible; ICS)";
inline constexpr const char* kServiceAccept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

class CommandServiceClient : public QObject {
public:
    using DataHandler = std::function<void(std::string_view block)>;
    using DoneHandler = std::function<void(int errorCode)>;
    CommandServiceClient(DataHandler onDocData, DoneHandler onRequestDone);
    ~CommandServiceClient() override;

    // Starts the GET; false (and no completion) when the URL is not an http URL or a request
    // is still open.
    bool Get(const std::string& url);
    bool RequestOpen() const { return reply_ != nullptr; }

private:
    void Finished();
    void Read();
    std::unique_ptr<QNetworkAccessManager> network_;
    QNetworkReply* reply_ = nullptr;
    QTimer* deadline_ = nullptr;
    std::string body_;
    int failure_ = 0;  // kRequestTimedOut or kReplyTooLarge once the reply was aborted for it
    DataHandler onDocData_;
    DoneHandler onRequestDone_;
};

}  // namespace korvan::reports::navprogram
