/*
 * Works out what a request document asks for and carries one transfer across a restart.
 * ClassifyRequest walks the XML once, going by element names and depth. Save and Load share a pair
 * of files, one for the id and state and one for the document text, and Load yields a transfer
 * only when both are there. The text passes through Utf16FileBytes on the way out and
 * TextOfFileBytes on the way in.
 */
#include "outside/dcam/PendingTransfer.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/win/AtomicWrite.h"
#include "platform/win/IniFile.h"

namespace korvan::dcam {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIniName = "Transfer.ini";
constexpr const char* kRequestName = "Transfer.xml";
constexpr const char* kSection = "Transfer";

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::optional<RequestDocument> ClassifyRequest(const QString& document)
{
    QXmlStreamReader reader(document);
    RequestDocument doc;
    int depth = 0;
    bool inRequest = false;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Back at depth 1, a depth 2 element has just closed, so products under its next
            // sibling are not counted for this request.
            if (--depth == 1) inRequest = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        const QStringView name = reader.name();
        if (depth == 1) {
            rootSeen = true;
            if (name == u"Subscription") doc.kind = RequestKind::Subscription;
            else if (name != u"DCAM_Requests" && name != u"DataCenter_Requests") return std::nullopt;
            else doc.kind = RequestKind::Subscription;  // until a product is seen
        } else if (depth == 2 && name == u"SentRequest" && doc.id.empty()) {
            // Once an id has been found, later SentRequest elements are passed over and their
            // products do not change the kind.
            const auto attributes = reader.attributes();
            doc.generation2 = attributes.hasAttribute("Type");
            doc.id = attributes.value("id").toString().toStdString();
            inRequest = true;
        } else if (depth == 3 && inRequest && (name == u"SentProduct" || name == u"Product")) {
            // With DCAM_Requests at depth 1, SentRequest at 2 and SentProduct at 3, the kind turns
            // from Subscription to Data here.
            doc.kind = RequestKind::Data;
        }
    }
    // The loop also ends at malformed XML, so whatever was gathered before the error is discarded.
    if (reader.hasError() || !rootSeen) return std::nullopt;
    return doc;
}

std::string Utf16FileBytes(const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString TextOfFileBytes(const std::string& bytes)
{
    const QByteArrayView data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Without a byte-order mark the text is read as UTF-8. The bytes FF FE 41 00 give "A": the
    // mark picks the encoding and is dropped by the decoder.
    QStringDecoder decoder(QStringConverter::encodingForData(data).value_or(QStringConverter::Utf8));
    return decoder.decode(data);
}

bool PendingTransfer::Save(const fs::path& dcamFolder, std::string& error) const
{
    std::error_code ec;
    fs::create_directories(dcamFolder, ec);
    // The document goes first: when a first save fails here there is no Transfer.ini yet, and Load
    // finds no transfer.
    if (const auto written = win::AtomicWriteFile(dcamFolder / kRequestName, Utf16FileBytes(request)); !written) {
        error = written.error;
        return false;
    }
    win::IniFile ini(dcamFolder / kIniName);
    win::IniFile::BatchScope batch(ini);
    ini.WriteString(kSection, "Id", id);
    ini.WriteString(kSection, "Kind", kind == RequestKind::Subscription ? "subscription" : "data");
    ini.WriteInteger(kSection, "Protocol", protocolType);
    ini.WriteString(kSection, "RequestFile", requestFile.string());
    ini.WriteBool(kSection, "Submitted", submitted);
    if (const auto written = batch.Commit(); !written) {
        error = written.error;
        return false;
    }
    return true;
}

std::optional<PendingTransfer> PendingTransfer::Load(const fs::path& dcamFolder)
{
    std::error_code ec;
    if (!fs::is_regular_file(dcamFolder / kIniName, ec) || !fs::is_regular_file(dcamFolder / kRequestName, ec))
        return std::nullopt;
    const win::IniFile ini(dcamFolder / kIniName);
    PendingTransfer t;
    t.id = ini.ReadString(kSection, "Id", "");
    // Anything but "subscription", a missing entry included, reads as Data.
    t.kind = ini.ReadString(kSection, "Kind", "") == "subscription" ? RequestKind::Subscription : RequestKind::Data;
    t.protocolType = ini.ReadInteger(kSection, "Protocol", 0);
    t.requestFile = ini.ReadString(kSection, "RequestFile", "");
    t.submitted = ini.ReadBool(kSection, "Submitted", false);
    t.request = TextOfFileBytes(ReadBytes(dcamFolder / kRequestName));
    if (t.id.empty() || t.request.isEmpty()) return std::nullopt;
    return t;
}

void PendingTransfer::Forget(const fs::path& dcamFolder)
{
    std::error_code ec;
    // Errors are ignored, since Load finds nothing as soon as either file is gone.
    fs::remove(dcamFolder / kIniName, ec);
    fs::remove(dcamFolder / kRequestName, ec);
}

}  // namespace korvan::dcam
