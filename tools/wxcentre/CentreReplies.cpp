/*
 * Builds one reply archive per call from a request that has already been read. WriteReply gathers
 * the files in a temporary folder: at 100 percent the subscription copy and the forecasts, then
 * the status document, and finally zips them. It needs a catalogue from LoadCatalogue to turn
 * product ids into model names. Nothing is remembered between calls, so the caller keeps count of
 * the exchanges and the request numbers.
 */
#include "tools/wxcentre/CentreReplies.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>

#include "platform/win/AtomicWrite.h"
#include "platform/win/Com.h"
#include "platform/win/Zip.h"
#include "tools/wxcentre/ForecastFields.h"

namespace korvan::wxcentre {

namespace fs = std::filesystem;

namespace {

constexpr int kStates[] = {0, 1, 2, 3};  // queued, in progress, completed, failed

// Hyphens also separate the time parts, since Windows does not allow colons in file names. A day
// number that cannot be decoded falls back to default DateTimeParts instead of failing the reply.
std::string StampOf(double days)
{
    const auto p = win::DecodeOleDate(days).value_or(win::DateTimeParts{});
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return text;
}

// UTF-16 with a byte order mark, to agree with the encoding StatusDocument declares. The length is
// passed along because UTF-16 text contains zero bytes.
bool WriteText(const fs::path& file, const QString& text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    return win::AtomicWriteFile(file, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))).ok;
}

}  // namespace

std::optional<CentreMode> ModeOf(std::string_view name)
{
    if (name == "normal") return CentreMode::Normal;
    if (name == "late") return CentreMode::Late;
    if (name == "steps") return CentreMode::Steps;
    if (name == "error") return CentreMode::Error;
    if (name == "wrong-id") return CentreMode::WrongId;
    if (name == "never") return CentreMode::Never;
    return std::nullopt;
}

// Takes Product elements at any depth; if an id occurs twice, the later name wins. A file without
// products is refused like broken XML, so a returned catalogue holds at least one model.
std::optional<Catalogue> LoadCatalogue(const fs::path& subscriptionFile, std::string& error)
{
    QFile file(QString::fromStdString(subscriptionFile.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + subscriptionFile.string();
        return std::nullopt;
    }
    QXmlStreamReader reader(&file);
    Catalogue catalogue{subscriptionFile, {}};
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"Product")
            catalogue.models[reader.attributes().value("id").toInt()] = reader.attributes().value("Name").toString().toStdString();
    if (reader.hasError() || catalogue.models.empty()) {
        error = subscriptionFile.string() + " is not a subscription";
        return std::nullopt;
    }
    return catalogue;
}

// In Steps, exchanges 0, 1 and 2 give 25, 50 and 75, and from 3 on 100. Late and Never also give
// 100: nothing here delays or withholds an answer.
int PercentageOf(CentreMode mode, int exchange)
{
    return mode == CentreMode::Steps && exchange < 3 ? 25 * (exchange + 1) : 100;
}

bool WriteReply(const CentreRequest& request, const Catalogue& catalogue, CentreMode mode, int exchange, int number,
                const fs::path& replyFile, std::string& error)
{
    // Removed with its contents on every return, so the zip has to be finished before the function
    // ends.
    QTemporaryDir work;
    if (!work.isValid()) {
        error = "no temporary folder";
        return false;
    }
    const fs::path folder = work.path().toStdString();
    CentreStatus status;
    status.percentage = PercentageOf(mode, exchange);
    status.state = kStates[status.percentage < 100 ? 1 : 2];
    status.requestNumber = number;
    status.id = request.id;
    // The forecast starts at the last main analysis time before the request.
    const double analysis = std::floor(request.sendTime * 4.0) / 4.0;
    // The quarter-day rounding turns 45000.60 (14:24) into 45000.5 (12:00). A subscription request
    // keeps startDate at -1, which StatusDocument leaves out.
    if (!request.subscription) status.startDate = analysis;
    if (mode == CentreMode::WrongId)
        status.id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().toStdString();
    std::vector<fs::path> files;
    // Replaces the completed state set above but keeps the percentage at 100; taking this branch
    // also skips the delivered files.
    if (mode == CentreMode::Error) {
        status.state = kStates[3];
        status.error = "The requested area lies outside the subscription.";
    } else if (status.percentage == 100) {
        const bool folderDelivery = request.format == "cm93v3";
        if (request.subscription || folderDelivery || !request.generation2) {
            std::error_code ec;
            fs::copy_file(catalogue.subscriptionFile, folder / "Subscription.xml", ec);
            if (ec) {
                error = "cannot copy the subscription: " + ec.message();
                return false;
            }
            files.push_back(folder / "Subscription.xml");
        }
        for (const CentreProduct& product : request.subscription ? std::vector<CentreProduct>{} : request.products) {
            const auto model = catalogue.models.find(product.id);
            // A product the catalogue does not list gets no file, and the status still says
            // completed.
            if (model == catalogue.models.end()) continue;
            const std::string name = folderDelivery ? model->second + ".grb2"
                                                    : StampOf(request.sendTime) + "_" + model->second + ".prognosis.grb";
            // The data starts at the analysis time, although a "grib" file is named after the send
            // time.
            if (!WriteForecast(product, analysis, folder / name, error)) return false;
            files.push_back(folder / name);
        }
    }
    if (!WriteText(folder / "Response.xml", StatusDocument(request, status))) {
        error = "cannot write the status";
        return false;
    }
    files.insert(files.begin(), folder / "Response.xml");
    const win::ZipResult zipped = win::ZipFiles(replyFile, files);
    if (!zipped) error = zipped.error;
    return zipped.ok;
}

}  // namespace korvan::wxcentre
