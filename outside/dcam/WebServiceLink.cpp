/*
 * Carries one call at a time to the data centre, a POST that submits a request or a GET that asks
 * after it. Start drops the call before it, OnReadyRead gathers the answer under a size limit, and
 * OnFinished sorts the result into an error code. Both finish through End, which stores the
 * outcome and then signals it for TakeOutcome to collect.
 */
#include "outside/dcam/WebServiceLink.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include "outside/dcam/DcamCodes.h"
#include "outside/dcam/ReplyFile.h"

namespace korvan::dcam {

namespace {

std::string HostOf(const QUrl& url)
{
    std::string host = url.host().toStdString();
    // QUrl gives -1 when the URL names no port, and the host then stands alone.
    if (url.port() > 0) host += ":" + std::to_string(url.port());
    return host;
}

}  // namespace

// A redirection thus arrives as an ordinary finished reply with a 3xx status, which OnFinished
// turns into an error.
WebServiceLink::WebServiceLink() { network_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy); }

WebServiceLink::~WebServiceLink() { Abort(); }

void WebServiceLink::Submit(const WebServiceCall& call, const QByteArray& requestFile)
{
    Start(call, true, &requestFile);
}

void WebServiceLink::Query(const WebServiceCall& call) { Start(call, false, nullptr); }

void WebServiceLink::Start(const WebServiceCall& call, bool submit, const QByteArray* body)
{
    Abort();
    // An outcome not yet collected is lost here, so it has to be taken before the next call
    // starts.
    outcome_.reset();
    body_.clear();
    submit_ = submit;
    timeoutMs_ = call.timeoutMs;
    host_ = HostOf(call.url);
    QUrl url = call.url;
    if (!submit) {
        // Built from the URL's own query to keep its items: "v=2" with transfer "ab" becomes
        // "v=2&transfer=ab".
        QUrlQuery query(url);
        query.addQueryItem("transfer", QString::fromLatin1(call.transferId));
        url.setQuery(query);
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(call.timeoutMs);
    request.setRawHeader("X-DCAM-Transfer", call.transferId);
    request.setRawHeader("X-DCAM-System", call.systemId);
    request.setRawHeader("X-DCAM-Product", call.product);
    network_.setProxy(call.proxy);
    if (submit) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=utf-16");
        reply_ = network_.post(request, *body);
    } else {
        reply_ = network_.get(request);
    }
    connect(reply_, &QNetworkReply::readyRead, this, &WebServiceLink::OnReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &WebServiceLink::OnFinished);
}

void WebServiceLink::Abort()
{
    if (reply_.isNull()) return;
    QNetworkReply* reply = reply_;
    // Cleared and disconnected before the abort, so that a cancelled call never reaches OnFinished
    // and is not reported as a timeout.
    reply_.clear();
    reply->disconnect(this);
    // Not from inside the reply's own signal: the abort comes back on the event loop.
    if (reply->isRunning()) QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    reply->deleteLater();
}

std::optional<WebServiceOutcome> WebServiceLink::TakeOutcome() { return std::exchange(outcome_, std::nullopt); }

void WebServiceLink::OnReadyRead()
{
    if (reply_.isNull()) return;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    // An announced length over the limit is refused at once; without one, the bytes held plus
    // those waiting are counted before they are read.
    if ((length.isValid() && length.toULongLong() > kMaxReplyBytes) ||
        static_cast<quint64>(body_.size() + reply_->bytesAvailable()) > kMaxReplyBytes) {
        End(INET_E_DOWNLOAD_FAILURE, "The data centre at " + host_ + " answered with more than " +
                                         std::to_string(kMaxReplyBytes >> 20) + " MB; the answer is refused.");
        return;
    }
    if (reply_->isOpen()) body_ += reply_->readAll();
}

void WebServiceLink::OnFinished()
{
    if (reply_.isNull()) return;
    // Fetches what is left of the body. This may exceed the limit and end the call, which clears
    // reply_, hence the second check.
    OnReadyRead();
    if (reply_.isNull()) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply_->error();
    const std::string at = "The data centre at " + host_;
    // The order matters. An HTTP 503 also sets a network error, and testing the status before the
    // general error lets the message name the code. A 200 whose connection drops falls through to
    // "broke off".
    if (status >= 300 && status < 400) {
        End(INET_E_REDIRECT_FAILED, at + " redirected the request elsewhere; redirections are not followed.");
    } else if (error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError) {
        End(INET_E_CONNECTION_TIMEOUT, at + " did not answer within " + std::to_string(timeoutMs_ / 1000) + " s.");
    } else if (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
               error == QNetworkReply::ProxyConnectionRefusedError || error == QNetworkReply::ProxyNotFoundError) {
        End(INET_E_CANNOT_CONNECT, at + " cannot be reached.");
    } else if (status != 200 && status != 0) {
        End(INET_E_DOWNLOAD_FAILURE, at + " refused the request (HTTP " + std::to_string(status) + ").");
    } else if (error != QNetworkReply::NoError || status == 0) {
        End(INET_E_DOWNLOAD_FAILURE, at + " broke off its answer.");
    } else {
        End(win::S_OK, {});
    }
}

void WebServiceLink::End(HRESULT hr, std::string error)
{
    WebServiceOutcome outcome;
    outcome.submit = submit_;
    outcome.hr = hr;
    outcome.error = std::move(error);
    if (hr == win::S_OK) outcome.reply = std::move(body_);
    body_.clear();
    Abort();
    // Stored after the reply is let go and before the signal, so a slot can take the outcome and
    // start another call at once.
    outcome_ = std::move(outcome);
    emit OutcomeReady();
}

}  // namespace korvan::dcam
