#pragma once
// The one request the control carries at a time, kept in the control's folder so that it is
// taken up again after a restart: "Transfer.ini" says what it is, "Transfer.xml" holds the
// request document (UTF-16 little-endian with a byte-order mark).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <QString>

namespace korvan::dcam {

enum class RequestKind { Subscription, Data };

// What the control needs to know of a request document.
struct RequestDocument {
    RequestKind kind = RequestKind::Data;
    bool generation2 = false;  // a "SentRequest" with a "Type": the status texts begin with U+FEFF
    std::string id;            // the request's own identifier; empty for a generation 1 subscription
};

// None when the text is not a subscription or data request document.
std::optional<RequestDocument> ClassifyRequest(const QString& document);

struct PendingTransfer {
    std::string id;  // the control's identifier of the transfer: a GUID, lower case, no braces
    RequestKind kind = RequestKind::Data;
    int32_t protocolType = 0;
    std::filesystem::path requestFile;  // request files: where the request file was saved
    bool submitted = false;             // web service: the data centre has taken the request
    QString request;                    // the request document

    // Writes both files into `dcamFolder`; false with `error` when they cannot be written.
    bool Save(const std::filesystem::path& dcamFolder, std::string& error) const;
    // The transfer kept in `dcamFolder`, none when there is none or it is unreadable.
    static std::optional<PendingTransfer> Load(const std::filesystem::path& dcamFolder);
    // Removes both files.
    static void Forget(const std::filesystem::path& dcamFolder);
};

// UTF-16 little-endian with a byte-order mark, and back (either byte order, or UTF-8 with or
// without its mark).
std::string Utf16FileBytes(const QString& text);
QString TextOfFileBytes(const std::string& bytes);

}  // namespace korvan::dcam
