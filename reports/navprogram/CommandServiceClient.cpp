/*
 * Get opens a request and reply_ marks it as open; the reply's signals then drive Read, which
 * gathers bytes in body_, and Finished, which works out the result and calls the handlers. A
 * time-out or an oversized body sets failure_ and aborts the reply. The abort itself brings on
 * Finished, so these cases end on the same path as an ordinary reply.
 */
#include "reports/navprogram/CommandServiceClient.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace korvan::reports::navprogram {

CommandServiceClient::CommandServiceClient(DataHandler onDocData, DoneHandler onRequestDone)
    : network_(std::make_unique<QNetworkAccessManager>()), deadline_(new QTimer(this)),
      onDocData_(std::move(onDocData)), onRequestDone_(std::move(onRequestDone))
{
    network_->setProxy(QNetworkProxy::NoProxy);  // the service is on this computer's network
    deadline_->setSingleShot(true);
    deadline_->setInterval(int(kRequestTimeout.count()));
    connect(deadline_, &QTimer::timeout, this, [this] {
        if (reply_ == nullptr) return;
        // Set before the abort, because abort() emits finished() and Finished must find this code
        // rather than Qt's own cancel error.
        failure_ = kRequestTimedOut;
        reply_->abort();
    });
}

CommandServiceClient::~CommandServiceClient()
{
    if (reply_ != nullptr) {
        // Cut off first: abort() would otherwise run Finished and call handlers whose owner may be
        // going away.
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

bool CommandServiceClient::Get(const std::string& url)
{
    if (reply_ != nullptr) return false;
    const QUrl target(QString::fromStdString(url), QUrl::StrictMode);
    if (!target.isValid() || target.scheme() != QLatin1String("http") || target.host().isEmpty()) return false;
    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kServiceUserAgent));
    request.setRawHeader("Accept", kServiceAccept);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);  // HTTP/1.1
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    body_.clear();
    failure_ = 0;
    reply_ = network_->get(request);
    reply_->setReadBufferSize(kMaxReplyBytes + 1);
    connect(reply_, &QNetworkReply::readyRead, this, [this] { Read(); });
    connect(reply_, &QNetworkReply::finished, this, [this] { Finished(); });
    deadline_->start();
    return true;
}

void CommandServiceClient::Read()
{
    if (reply_ == nullptr || failure_ != 0) return;
    // One byte above the limit is let in, so that a body of exactly 65536 bytes passes and one of
    // 65537 is seen to be too long.
    const QByteArray part = reply_->read(kMaxReplyBytes + 1 - std::int64_t(body_.size()));
    body_.append(part.constData(), std::size_t(part.size()));
    if (std::int64_t(body_.size()) > kMaxReplyBytes) {
        failure_ = kReplyTooLarge;
        reply_->abort();
    }
}

void CommandServiceClient::Finished()
{
    QNetworkReply* reply = reply_;
    if (reply == nullptr) return;
    Read();
    deadline_->stop();
    // Cleared before the handlers run, so that a handler may start the next Get; the block it was
    // given is a local that such a Get does not touch.
    reply_ = nullptr;
    int error = failure_;
    if (error == 0 && reply->error() != QNetworkReply::NoError) error = int(reply->error());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A Qt error goes before the status; a redirect has none, so a 302 completes with 302.
    if (error == 0 && (status < 200 || status > 299)) error = status != 0 ? status : int(QNetworkReply::ProtocolFailure);
    reply->deleteLater();
    const std::string body = std::move(body_);
    body_.clear();
    if (error == 0) onDocData_(body);
    onRequestDone_(error);
}

}  // namespace korvan::reports::navprogram
