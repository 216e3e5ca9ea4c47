// "Send Request": the request of the current route written into the exchange folder, or in
// demo mode the canned answer of a demonstration route copied there.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>

#include <exception>
#include <system_error>

#include "platform/vcl/UpDown.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "weatherrouting/window/LocalNumbers.h"
#include "weatherrouting/window/TSWRoutingDlg.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::weatherrouting {

namespace {

// Gathers the request page's fields into one plain structure, builds a routing request from it and
// the active route, and puts the result into the exchange folder under the request's id. The send
// button starts the chain: CreateRequestFile checks the window, calls RequestPageChoices and then
// either copies a canned pair or prints the request to a file. The outcome comes back as a bool,
// which the button handler turns into a notice before it hides the window.
std::string IsoDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, QTime(time.hour(), time.minute(), time.second())).toString("yyyy-MM-dd'T'HH:mm:ss").toStdString();
}

// A canned file of the demo folder copied into the exchange folder, replacing one there.
bool CopyCanned(const std::filesystem::path& demoFolder, const std::filesystem::path& exchange, const std::string& name)
{
    // With the error_code overloads a missing source or a failed copy ends as false instead of an
    // exception.
    std::error_code error;
    const std::filesystem::path from = demoFolder / name;
    return std::filesystem::is_regular_file(from, error) &&
           std::filesystem::copy_file(from, exchange / name, std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace

RequestChoices TSWRoutingDlg::RequestPageChoices() const
{
    RequestChoices c;
    // The list index is cast straight to the enum, so the combo's entries must stay in the order
    // of RoutingGoal.
    c.goal = static_cast<RoutingGoal>(cmbReqPriority->currentIndex());
    c.routeName = edtReqRtName->text().toStdString();
    // "5. Mar": the day without a leading zero and the short month name.
    c.today = QLocale::c().toString(QDate::currentDate(), "d'. 'MMM").toStdString();
    c.departure = IsoDateTime(dtpReqDepartDate->date(), dtpReqDepartTime->time());
    c.targetArrival = IsoDateTime(dtpReqArriveDate->date(), dtpReqArriveTime->time());
    c.meanDraughtM = EditNumber(edtReqDraught->text());
    c.trimM = EditNumber(edtReqTrim->text());
    c.displacement = EditNumber(edtReqDispl->text());
    c.lcgM = EditNumber(edtReqLCG->text());
    c.tpi = EditNumber(edtReqTPI->text());
    // An empty field leaves containersInStack as RequestChoices sets it up, which keeps "not
    // given" apart from an entered 0.
    if (!edtReqContainers->text().isEmpty()) c.containersInStack = EditNumber(edtReqContainers->text());
    // Positions are passed on in the up-downs' whole steps: 160 means 16.0 knots here, and 16 half
    // metres of waves mean 8 m.
    c.speedMinTenthsKn = udReqSpeedMin->Position();
    c.speedMaxTenthsKn = udReqSpeedMax->Position();
    c.useMaxWaves = chbReqMaxWaves->isChecked();
    c.maxWavesHalfMetres = udReqMaxWaves->Position();
    c.accuracyIndex = cmbReqAccuracy->currentIndex();
    c.spreadIndex = cmbReqGeoSpread->currentIndex();
    c.dayCost = EditNumber(edtReqDayCosts->text());
    c.earlyCost = EditNumber(edtReqEarlyCosts->text());
    c.lateCost = EditNumber(edtReqLateCosts->text());
    c.fuelCost = EditNumber(edtReqFuelCosts->text());
    return c;
}

// The caller may use requestFile only after true: the early returns leave it untouched, while a
// failed write has already set it.
bool TSWRoutingDlg::CreateRequestFile(std::filesystem::path& requestFile)
{
    if (NavboxDir.empty() || !isVisible() || !IsRequestPageActive()) return false;
    std::string requestId = NextRequestId ? NextRequestId() : NewRequestId();
    // The id becomes the file name, so one of the wrong length is refused before anything is
    // built.
    if (requestId.size() != 36) return false;
    const RequestChoices choices = RequestPageChoices();
    std::unique_ptr<routingformats::SWRouting::Request> request =
        BuildRoutingRequest(choices, *core::ActiveRoute, requestId);
    if (!request) return false;
    if (DemoMode) {
        if (const auto canned = CannedDemoRequestId(choices.routeName, choices.goal)) {
            // The id changes in both the variable and the request, because without a complete
            // canned pair the code falls through and writes a .req file whose name and content
            // must agree.
            requestId = *canned;
            request->SetRequestID(requestId);
        }
        const std::filesystem::path demo = win::ResolveNoCase(win::ProgramFolder(), "Routing Demo");
        std::error_code error;
        if (CopyCanned(demo, NavboxDir, requestId + ".prc") &&
            std::filesystem::is_regular_file(demo / (requestId + ".rsp"), error)) {
            requestFile = NavboxDir / (requestId + ".rsp");
            return CopyCanned(demo, NavboxDir, requestId + ".rsp");
        }
    }
    requestFile = NavboxDir / (requestId + ".req");
    return xmlb::SaveUnicodeTextFile(requestFile, PrintRoutingRequest(*request)).ok;
}

void TSWRoutingDlg::btnReqSendClick()
{
    std::filesystem::path file;
    bool written = false;
    try {
        written = CreateRequestFile(file);
    } catch (const std::exception& e) {
        win::LogError("TSWRoutingDlg::btnReqSendClick", e.what());
        written = false;  // reported as not saved
    }
    // PollNavboxDir compares the panel's first line with kRequestSentNotice and lets only that
    // notice give way to an answer, so this text must be passed unchanged.
    if (written)
        ShowNotice(kRequestSentNotice, "You will receive the response in a few minutes.", kNoticeSeconds);
    else
        ShowNotice("Request was not saved successfully", "", kNoticeSeconds);
    // Hiding follows success and failure alike, and through hideEvent and FormHide it also saves
    // the page's settings.
    hide();
}

}  // namespace korvan::weatherrouting
