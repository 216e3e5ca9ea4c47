#pragma once
// The control's link to the data centre's web service: one HTTP exchange at a time on the
// thread's event loop. A request is submitted by POST (the request document as the body) and
// its status asked for by GET with the transfer's identifier; either answer is a reply file
// (HTTP 200, at most kMaxReplyBytes). Redirections are not followed; an answer that does not
// come within the time-out, is cut off, too large or anything but 200 is a failure. Texts of
// failures name the host, never a user name or password.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>
#include <string>

#include "platform/win/Com.h"

class QNetworkReply;

namespace korvan::dcam {

using win::HRESULT;

struct WebServiceCall {
    QUrl url;
    int timeoutMs = 30000;
    QNetworkProxy proxy;
    QByteArray transferId;
    QByteArray systemId;
    QByteArray product;  // "name version"
};

// What one exchange ended with: a reply file's bytes, or a failure.
struct WebServiceOutcome {
    bool submit = false;  // the answer to a POST
    HRESULT hr = win::S_OK;
    std::string error;
    QByteArray reply;
};

class WebServiceLink : public QObject {
    Q_OBJECT
public:
    WebServiceLink();
    ~WebServiceLink() override;

    void Submit(const WebServiceCall& call, const QByteArray& requestFile);
    void Query(const WebServiceCall& call);
    bool InFlight() const { return !reply_.isNull(); }
    // Ends the exchange in flight, if any; it leaves no outcome.
    void Abort();
    // The outcome of the last exchange once it has ended; taking it clears it.
    std::optional<WebServiceOutcome> TakeOutcome();
    // The last exchange ended with a reply file, not yet taken.
    bool HoldsReply() const { return outcome_ && outcome_->hr == win::S_OK; }

signals:
    // An exchange has ended: its outcome can be taken.
    void OutcomeReady();

private:
    void Start(const WebServiceCall& call, bool submit, const QByteArray* body);
    void OnReadyRead();
    void OnFinished();
    void End(HRESULT hr, std::string error);

    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    std::string host_;
    bool submit_ = false;
    int timeoutMs_ = 0;
    std::optional<WebServiceOutcome> outcome_;
};

}  // namespace korvan::dcam
