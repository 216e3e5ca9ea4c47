/*
 * Turns configuration documents into the settings the control works with, and writes the default
 * documents. Reading walks the XML once and passes each field's ID and value to one function,
 * which keeps a value only if it is usable; the result reaches the caller only when the whole
 * document has parsed. Writing picks one of two fixed layouts by engine version and builds it from
 * nested groups, where a helper leaves a group open for its caller to close.
 */
#include "outside/dcam/DcamConfiguration.h"

#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <initializer_list>
#include <vector>

namespace korvan::dcam {

namespace {

std::string Utf8(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Takes decimal numbers with blanks around them: " 45 " gives 45, while "45s", an empty text or a
// number beyond 32 bits gives false and leaves out as it was.
bool ReadInt(QStringView text, int32_t& out)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (ok) out = value;
    return ok;
}

// Fields are matched by ID alone, whatever group they stand in, and when an ID occurs twice the
// later usable value stands. A number outside its range changes nothing, so the default or an
// earlier value remains; texts are taken as they are, an empty one included.
void Apply(DcamConfiguration& c, QStringView id, QStringView value)
{
    int32_t number = 0;
    if (id == u"ProtocolType") {
        // Positive numbers without a transport, such as 2, are kept here; SendRequest then refuses
        // them.
        if (ReadInt(value, number) && number > 0) c.protocolType = number;
    } else if (id == u"HttpHost") {
        c.webServiceUrl = Utf8(value);
    } else if (id == u"HttpTimeout" || id == u"Timeout") {
        if (ReadInt(value, number) && number > 0) c.timeoutSeconds = number;
    } else if (id == u"HttpCheckReplyInterval") {
        // Unlike the time-out this may be 0, which makes every poll due for a query.
        if (ReadInt(value, number) && number >= 0) c.checkIntervalSeconds = number;
    } else if (id == u"HTTPProxyType") {
        if (ReadInt(value, number) && (number == 0 || number == 1 || number == 3)) c.proxyType = ProxyType(number);
    } else if (id == u"HTTPProxyServer") {
        c.proxyServer = Utf8(value);
    } else if (id == u"HTTPProxyPort") {
        if (ReadInt(value, number) && number > 0 && number <= 65535) c.proxyPort = number;
    } else if (id == u"HTTPProxyAuthType") {
        // 1 turns the login on; a larger number, such as the 2 of "None", turns it off.
        if (ReadInt(value, number) && number > 0) c.proxyLogin = number == 1;
    } else if (id == u"HTTPProxyUser") {
        c.proxyUser = Utf8(value);
    } else if (id == u"HTTPProxyPassword") {
        c.proxyPassword = Utf8(value);
    } else if (id == u"SendPath") {
        c.sendPath = Utf8(value);
    } else if (id == u"ReceivePath") {
        c.receivePath = Utf8(value);
    }
}

// ---- default documents ----

struct Item {
    const char* id;
    const char* caption;
};

struct Field {
    const char* id;
    const char* caption;
    const char* type;
    std::string value;
    std::vector<Item> items = {};
    bool masked = false;
};

void WriteField(QXmlStreamWriter& w, const Field& f)
{
    w.writeStartElement("field");
    w.writeAttribute("ID", f.id);
    w.writeAttribute("caption", f.caption);
    w.writeAttribute("type", f.type);
    if (f.masked) w.writeAttribute("mask", "*");
    w.writeAttribute("value", QString::fromStdString(f.value));
    for (const Item& item : f.items) {
        w.writeEmptyElement("item");
        w.writeAttribute("ID", item.id);
        w.writeAttribute("caption", item.caption);
        w.writeAttribute("value", item.id);
    }
    w.writeEndElement();
}

// Leaves the group element open after its fields, so that further groups can be nested in it; each
// call needs its own writeEndElement later.
void StartGroup(QXmlStreamWriter& w, const char* id, const char* caption, const char* filter,
                std::initializer_list<Field> fields)
{
    w.writeStartElement("group");
    w.writeAttribute("ID", id);
    w.writeAttribute("caption", caption);
    w.writeAttribute("filter", filter);
    for (const Field& f : fields) WriteField(w, f);
}

const std::vector<Item> kTransports = {{"1", "Internet"}, {"3", "Shared folders"}, {"5", "Request files"}};
const std::vector<Item> kProxyTypes = {{"0", "Auto"}, {"1", "Direct"}, {"3", "Manual"}};
const std::vector<Item> kProxyLogins = {{"1", "Manual Login"}, {"2", "None"}};

// The credentials group lies inside the proxy group, hence the two closing calls at the end. Both
// callers have the HTTP group open, where the field HTTPProxyType has the filter's number 3 as its
// entry "Manual".
void WriteProxyGroups(QXmlStreamWriter& w)
{
    StartGroup(w, "HTTPProxy", "Proxy", "3",
               {{"HTTPProxyServer", "Server", "text", ""},
                {"HTTPProxyPort", "Port", "integer", "3128"},
                {"HTTPProxyAuthType", "Login", "list", "2", kProxyLogins}});
    StartGroup(w, "HTTPProxyCredentials", "Login", "1",
               {{"HTTPProxyUser", "User name", "text", ""}, {"HTTPProxyPassword", "Password", "text", "", {}, true}});
    w.writeEndElement();
    w.writeEndElement();
}

// Unlike the proxy groups these two are siblings: the first is closed before the second starts.
void WriteMailGroups(QXmlStreamWriter& w)
{
    StartGroup(w, "SMTP", "Outgoing mail", "2",
               {{"ReplyToAddress", "Reply address", "text", ""},
                {"SMTPServerName", "Server", "text", ""},
                {"SMTPServerPort", "Port", "integer", "25"},
                {"SMTPUserName", "User name", "text", ""},
                {"SMTPPassword", "Password", "text", "", {}, true}});
    w.writeEndElement();
    StartGroup(w, "POP3", "Incoming mail", "2",
               {{"POP3ServerName", "Server", "text", ""},
                {"POP3ServerPort", "Port", "integer", "110"},
                {"POP3UserName", "User name", "text", ""},
                {"POP3Password", "Password", "text", "", {}, true}});
    w.writeEndElement();
}

// This layout has no HttpHost field, so reading it back leaves webServiceUrl empty and the control
// uses the machine's data centre.
void WriteGeneration1(QXmlStreamWriter& w)
{
    WriteField(w, {"ProtocolType", "Transport", "list", "1", kTransports});
    WriteField(w, {"Host", "Data centre", "list", "1", {{"1", "Europe"}, {"2", "Americas"}, {"3", "Asia"}}});
    WriteField(w, {"Timeout", "Time-out (s)", "integer", "30"});
    WriteField(w, {"AttachmentSize", "Largest attachment (kB)", "integer", "1000"});
    StartGroup(w, "HTTPGroup", "Internet", "1",
               {{"HttpAutoSendReceive", "Send and receive automatically", "bool", "true"},
                {"EnableBreakRecovery", "Resume broken transfers", "bool", "true"},
                {"HTTPProxyType", "Proxy", "list", "0", kProxyTypes}});
    WriteProxyGroups(w);
    w.writeEndElement();
    StartGroup(w, "MAIL", "Mail", "2",
               {{"SmtpAutoSendReceive", "Send and receive automatically", "bool", "true"},
                {"POP3CheckReplyInterval", "Check for replies every (min)", "integer", "5"}});
    WriteMailGroups(w);
    w.writeEndElement();
    StartGroup(w, "Folder", "Shared folders", "3",
               {{"SendPath", "Send folder", "text", ""},
                {"ReceivePath", "Receive folder", "text", ""},
                {"FldRmAftDwnld", "Remove replies after download", "bool", "true"}});
    w.writeEndElement();
    StartGroup(w, "File", "Request files", "5", {{"FileRmAftDwnld", "Remove replies after import", "bool", "true"}});
    w.writeEndElement();
}

// The web service address is written out in full, so a configuration read from this document keeps
// naming that data centre even if Platform.ini changes later.
void WriteGeneration2(QXmlStreamWriter& w, const DataCentre& centre)
{
    WriteField(w, {"ProtocolType", "Transport", "list", "1", kTransports});
    StartGroup(w, "HTTPGroup", "Internet", "1",
               {{"HttpHost", "Web service", "text", centre.WebServiceUrl()},
                {"HttpTimeout", "Time-out (s)", "integer", "30"},
                {"HttpAutoSendReceive", "Send and receive automatically", "bool", "true"},
                {"EnableBreakRecovery", "Resume broken transfers", "bool", "true"},
                {"HttpCheckReplyInterval", "Check for replies every (s)", "integer", "20"},
                {"HTTPProxyType", "Proxy", "list", "0", kProxyTypes}});
    WriteProxyGroups(w);
    w.writeEndElement();
    StartGroup(w, "SMTPPOP3Group", "Mail", "2",
               {{"SmtpMailAddress", "Data centre address", "text", centre.mail},
                {"SmtpTimeout", "Time-out (s)", "integer", "30"},
                {"SmtpAutoSendReceive", "Send and receive automatically", "bool", "true"},
                {"POP3CheckReplyInterval", "Check for replies every (min)", "integer", "5"},
                {"SmtpAttachmentSize", "Largest attachment (kB)", "integer", "1000"}});
    WriteMailGroups(w);
    w.writeEndElement();
    StartGroup(w, "MAPIGroup", "Mail program", "4",
               {{"MapiMailAddress", "Data centre address", "text", centre.mail},
                {"MapiAttachmentSize", "Largest attachment (kB)", "integer", "1000"},
                {"MapiCheckReplyInterval", "Check for replies every (min)", "integer", "5"}});
    w.writeEndElement();
    StartGroup(w, "FOLDERGroup", "Shared folders", "3",
               {{"SendPath", "Send folder", "text", ""},
                {"ReceivePath", "Receive folder", "text", ""},
                {"FolderAttachmentSize", "Largest file (kB)", "integer", "1000"}});
    w.writeEndElement();
    StartGroup(w, "FILEGroup", "Request files", "5", {{"FileAttachmentSize", "Largest file (kB)", "integer", "1000"}});
    w.writeEndElement();
}

}  // namespace

// Collects into a fresh DcamConfiguration and moves it to out at the very end, so a refused
// document leaves out untouched. Fields missing from the document come out with their defaults,
// not with what out held before.
bool ReadDcamConfiguration(const QString& document, DcamConfiguration& out, std::string& error)
{
    QXmlStreamReader reader(document);
    DcamConfiguration read;
    bool rootSeen = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        if (!rootSeen) {
            if (reader.name() != u"Saved_Configuration") {
                error = "the document is not a configuration";
                return false;
            }
            rootSeen = true;
            continue;
        }
        // Group and item elements are skipped, so an item's value attribute is never taken for the
        // field's.
        if (reader.name() != u"field") continue;
        const auto attributes = reader.attributes();
        if (attributes.hasAttribute("value")) Apply(read, attributes.value("ID"), attributes.value("value"));
    }
    // A document cut off in the middle ends the loop with a reader error and is refused here,
    // although its first fields were read. An error before the first element is reported as an
    // empty document.
    if (reader.hasError() || !rootSeen) {
        error = rootSeen ? Utf8(reader.errorString()) + " at line " + std::to_string(reader.lineNumber())
                         : "the document is empty";
        return false;
    }
    out = std::move(read);
    return true;
}

std::string DefaultConfigurationDocument(int32_t engineVersion, const DataCentre& centre)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement("Saved_Configuration");
    w.writeAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    w.writeAttribute("xsi:noNamespaceSchemaLocation", "Configuration.xsd");
    // Version 404 takes the first layout and 405 the second, which alone uses the data centre's
    // addresses.
    if (engineVersion < 405) WriteGeneration1(w);
    else WriteGeneration2(w, centre);
    w.writeEndElement();
    // The declaration names UTF-16 while this string is UTF-8: it becomes true when the caller
    // converts the text, as GetDefaultConfiguration does with ToBStr.
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + Utf8(text);
}

}  // namespace korvan::dcam
