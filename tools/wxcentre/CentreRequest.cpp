/*
 * Translates between the centre's XML documents and its plain structs. ReadCentreRequest works out
 * the generation and whether the request is for a subscription, and StatusDocument later picks the
 * form of the answer from those two flags. The request's send time is kept as text beside its
 * numeric value, so the answer can repeat it unchanged. Times are counted in days, with DateText
 * and DaysOfDateText converting to and from the text form.
 */
#include "tools/wxcentre/CentreRequest.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace korvan::wxcentre {

namespace {

// Day zero of the day numbers; the fraction is the time of day, so 2.25 is 1900-01-01 06:00. UTC
// keeps every day 86400 seconds long, which the conversions rely on.
const QDateTime kEpoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

// A missing or unreadable attribute gives 0.
double Number(const QXmlStreamAttributes& a, const char* name) { return a.value(name).toDouble(); }

// Fixed notation avoids exponents; as a day number, eight decimals resolve about a millisecond.
QString NumberText(double value) { return QString::number(value, 'f', 8); }

// writeEmptyElement leaves its tag open until the next element is written, so the attributes after
// it belong to Coverage or Object, not to the product. The product's own attributes therefore have
// to come first.
void WriteProduct(QXmlStreamWriter& w, const CentreProduct& p, bool generation2)
{
    w.writeStartElement(generation2 ? "Product" : "SentProduct");
    w.writeAttribute("Period", QString::number(p.period));
    w.writeAttribute("TimeStep", QString::number(p.timeStep));
    w.writeAttribute("id", QString::number(p.id));
    w.writeEmptyElement("Coverage");
    w.writeAttribute("East", NumberText(p.east));
    w.writeAttribute("North", NumberText(p.north));
    w.writeAttribute("South", NumberText(p.south));
    w.writeAttribute("West", NumberText(p.west));
    for (int object : p.objects) {
        w.writeEmptyElement("Object");
        w.writeAttribute("id", QString::number(object));
    }
    w.writeEndElement();
}

}  // namespace

// Rounds to whole seconds before going to milliseconds, because most times of day are not exact as
// a double and cutting off could show the second before.
QString DateText(double days)
{
    return kEpoch.addMSecs(static_cast<qint64>(std::llround(days * 86400.0) * 1000)).toString("yyyy-MM-ddTHH:mm:ssZ");
}

std::optional<double> DaysOfDateText(const QString& text)
{
    // The first 19 characters are the date and time without the "Z". They are parsed as local
    // time, and setTimeSpec then relabels the same clock reading as UTC without shifting it.
    QDateTime when = QDateTime::fromString(text.left(19), "yyyy-MM-ddTHH:mm:ss");
    if (!when.isValid()) return std::nullopt;
    when.setTimeSpec(Qt::UTC);
    return static_cast<double>(kEpoch.secsTo(when)) / 86400.0;
}

// Reads in one pass and goes by element names, without checking how they are nested. Coverage and
// Object belong to the product started last, and are ignored before the first one.
std::optional<CentreRequest> ReadCentreRequest(const QString& document, std::string& error)
{
    QXmlStreamReader reader(document);
    CentreRequest request;
    CentreProduct* product = nullptr;
    bool root = false, sent = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView name = reader.name();
        const QXmlStreamAttributes a = reader.attributes();
        if (!root) {
            root = true;
            // A bare Subscription root is a whole generation 1 request, so reading stops here and
            // id, send time and products keep their defaults.
            if (name == u"Subscription") {
                request.subscription = true;
                return request;
            }
            if (name != u"DCAM_Requests" && name != u"DataCenter_Requests") {
                error = "not a request document";
                return std::nullopt;
            }
        } else if (name == u"SentRequest" && !sent) {
            sent = true;
            request.generation2 = a.hasAttribute("Type");
            request.id = a.value("id").toString().toStdString();
            request.sendTimeText = a.value("SendTime").toString();
            if (request.generation2) {
                // A send time that cannot be read becomes day 0 in both generations; the request
                // is not refused for it.
                request.sendTime = DaysOfDateText(request.sendTimeText).value_or(0);
                if (a.hasAttribute("Format")) request.format = a.value("Format").toString().toStdString();
            } else {
                request.sendTime = request.sendTimeText.toDouble();
            }
        } else if (name == u"SentProduct" || name == u"Product") {
            // The values follow the field order of CentreProduct. A missing id becomes 0 here, not
            // the struct's -1.
            request.products.push_back({a.value("id").toInt(), a.value("Period").toInt(), a.value("TimeStep").toInt()});
            // Adding to the vector may move its elements, so the pointer is taken anew after each
            // push_back.
            product = &request.products.back();
        } else if (name == u"Coverage" && product) {
            product->north = Number(a, "North");
            product->south = Number(a, "South");
            product->west = Number(a, "West");
            product->east = Number(a, "East");
        } else if (name == u"Object" && product) {
            product->objects.push_back(a.value("id").toInt());
        }
    }
    // atEnd also turns true on a parse error, so broken XML is only told apart here.
    if (reader.hasError() || !sent) {
        error = reader.hasError() ? reader.errorString().toStdString() : "no request in the document";
        return std::nullopt;
    }
    // A SentRequest without products asks for the subscription; this is how a generation 2
    // subscription request is recognised.
    request.subscription = request.products.empty();
    return request;
}

QString StatusDocument(const CentreRequest& request, const CentreStatus& status)
{
    QString text;
    QXmlStreamWriter w(&text);
    const QString instance = "http://www.w3.org/2001/XMLSchema-instance";
    // This form is a single element without id or request number, so a changed status.id does not
    // show in it.
    if (request.subscription && !request.generation2) {
        w.writeEmptyElement("Subscription");
        w.writeAttribute("DCAM_State", QString::number(status.state));
        w.writeAttribute("Percentage", QString::number(status.percentage));
        if (!status.error.isEmpty()) w.writeAttribute("Error", status.error);
        w.writeAttribute("xmlns:xsi", instance);
        w.writeAttribute("xsi:noNamespaceSchemaLocation", "SubscriptionRequest.xsd");
    } else if (!request.generation2) {
        w.writeStartElement("DCAM_Requests");
        w.writeAttribute("xmlns:xsi", instance);
        w.writeAttribute("xsi:noNamespaceSchemaLocation", "Request.xsd");
        w.writeStartElement("SentRequest");
        w.writeAttribute("Percentage", QString::number(status.percentage));
        w.writeAttribute("RequestID", QString::number(status.requestNumber));
        if (!status.error.isEmpty()) w.writeAttribute("Error", status.error);
        w.writeAttribute("DCAM_State", QString::number(status.state));
        w.writeAttribute("SendTime", request.sendTimeText);
        // Generation 1 writes the day number, such as 45000.50000000; generation 2 below writes
        // the same moment as date text.
        if (status.startDate > -1) w.writeAttribute("StartDate", NumberText(status.startDate));
        w.writeAttribute("id", QString::fromStdString(status.id));
        for (const CentreProduct& p : request.products) WriteProduct(w, p, false);
        w.writeEndElement();
        w.writeEndElement();
    } else {
        w.writeStartElement("DCAM_Requests");
        w.writeStartElement("SentRequest");
        w.writeAttribute("Type", "Weather");
        w.writeAttribute("SendTime", request.sendTimeText);
        w.writeAttribute("id", QString::fromStdString(status.id));
        w.writeAttribute("Percentage", QString::number(status.percentage));
        if (!status.error.isEmpty()) w.writeAttribute("Error", status.error);
        w.writeAttribute("State", QString::number(status.state));
        if (status.startDate > -1) w.writeAttribute("StartDate", DateText(status.startDate));
        if (!request.subscription) {
            w.writeAttribute("RequestID", QString::number(status.requestNumber));
            w.writeAttribute("Format", QString::fromStdString(request.format));
        }
        for (const CentreProduct& p : request.products) WriteProduct(w, p, true);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndDocument();  // closes the last empty element
    // The declaration is only text at this point: the result is still a QString, and whoever
    // stores it must encode it as UTF-16.
    return "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + text;
}

}  // namespace korvan::wxcentre
