// The route generation window's entry aids: ports by country or by three typed letters, port
// details, the position fields and the two on-screen keyboards.
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>
#include <exception>

#include "platform/vcl/KeyBoard.h"
#include "platform/win/Trace.h"
#include "routeexchange/CRoutesManager.h"
#include "routeexchange/routegen/StopTexts.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"

namespace korvan::routeexchange {

namespace {

constexpr int kVkSpace = 32, kVkComma = 188, kVkMinus = 189, kVkPeriod = 190;

// The names of the port size classes; an empty text for any other code.
const char* SizeName(int32_t size)
{
    switch (size) {
    case kPortSizeUnknown: return "Unknown";
    case kPortVerySmall: return "Very Small";
    case kPortSmall: return "Small";
    case kPortMedium: return "Medium";
    case kPortLarge: return "Large";
    default: return "";
    }
}

// Where the selection starts, or the caret without one.
int SelectionStart(const QLineEdit& edit) { return edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition(); }

}  // namespace

int TCRoutesDlg::SelectedPortIndex() const
{
    const int i = ComboBoxToPort->currentIndex();
    // The box's lines and Ports go together; a line without its port is no choice.
    return i >= 0 && std::size_t(i) < Ports.size() && ComboBoxToPort->currentText() == ComboBoxToPort->itemText(i) ? i : -1;
}

void TCRoutesDlg::RefillPortBox()
{
    const QSignalBlocker quiet(ComboBoxToPort);
    const QString typed = ComboBoxToPort->currentText();
    ComboBoxToPort->clear();
    for (const TCRoutesPort& p : Ports) ComboBoxToPort->addItem(QString::fromStdString(p.Name));
    ComboBoxToPort->setCurrentIndex(-1);
    ComboBoxToPort->setEditText(typed);
}

void TCRoutesDlg::ClearPortLines()
{
    const QSignalBlocker quiet(ComboBoxToPort);
    const QString typed = ComboBoxToPort->currentText();
    ComboBoxToPort->clear();
    ComboBoxToPort->setEditText(typed);
}

void TCRoutesDlg::ComboBoxToCountryChange()
{
    const int c = ComboBoxToCountry->currentIndex();
    if (c == LastCountryIndex && c != 0) return;
    if (c == 0 && LastCountryIndex != 0) {
        const QSignalBlocker quiet(ComboBoxToPort);
        ComboBoxToPort->clear();
        ComboBoxToPort->setEditText({});
    }
    std::string t = SearchText.empty() ? ComboBoxToPort->currentText().toStdString() : SearchText;
    if (c <= 0 && t.size() < 3) {
        LastCountryIndex = 0;
        return;
    }
    if (SpeedButtonToPortInfo->isChecked()) {
        const QSignalBlocker quiet(SpeedButtonToPortInfo);
        SpeedButtonToPortInfo->setChecked(false);
        SetHeightFor(false);
    }
    LastCountryIndex = c;
    {
        const QSignalBlocker quiet(ComboBoxToPort);
        ComboBoxToPort->setCurrentIndex(-1);
    }
    Ports.clear();
    HRESULT hr = korvan::win::E_FAIL;
    if (Link() != nullptr) {
        if (c > 0) hr = Link()->GetPorts(&Ports, ComboBoxToCountry->currentText().toStdString(), {});
        else if (t.size() == 3) hr = Link()->GetPorts(&Ports, {}, t);
        else return;
    }
    // The box's lines follow Ports, also after a failure, so that a line always has its port.
    if (hr < 0) Ports.clear();
    RefillPortBox();
    UpdateControls();
}

void TCRoutesDlg::ComboBoxToPortKeyDown(int key)
{
    main_.RegisterOperatorActivity();
    try {
        SearchText = ComboBoxToPort->currentText().toUpper().toStdString();
        if (key == kVkSpace) SearchText += ' ';
        else if (key >= 'A' && key <= 'Z') SearchText += char(key);
        else if (key == kVkComma) SearchText += ',';
        else if (key == kVkMinus) SearchText += '-';
        else if (key == kVkPeriod) SearchText += '.';
        if (ComboBoxToPort->currentIndex() < 0 && LastPortIndex != -1) ComboBoxToPortSelect();
        LastPortIndex = ComboBoxToPort->currentIndex();
        if (ComboBoxToCountry->currentIndex() != 0) return;
        const int L = int(SearchText.size());
        if (L < 3) {
            if (L == 0 || (L == 1 && LastSearchLength > 3)) {
                ClearPortLines();
                Ports.clear();
                if (L == 1 && ComboBoxToPort->lineEdit()) ComboBoxToPort->lineEdit()->setSelection(1, 0);
            }
            LastSearchLength = L;
            return;
        }
        LastSearchLength = L;
        const bool searchKey = key == kVkSpace || (key >= 48 && key <= 57) || (key >= 65 && key <= 90) || (key >= 97 && key <= 122);
        if (!searchKey || L > 3) return;
        const QString typed = ComboBoxToPort->currentText();
        ClearPortLines();
        Ports.clear();
        LastCountryIndex = -1;
        ComboBoxToCountryChange();
        {
            // "ALL" again empties the box: the letters typed so far stay, and the key adds its own.
            const QSignalBlocker quiet(ComboBoxToPort);
            ComboBoxToPort->setEditText(typed);
        }
        SearchText.clear();
    } catch (const std::exception& e) {
        korvan::win::LogError("TCRoutesDlg::ComboBoxToPortKeyDown", e.what());
        SearchText.clear();
    }
}

bool TCRoutesDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && (watched == GroupBoxAddStop || watched == TabSheetMore)) FitCaptions();
    if (event->type() == QEvent::KeyPress && (watched == ComboBoxToPort || watched == ComboBoxToPort->lineEdit())) {
        // The key as its virtual key code: letters, digits and the space bar share Qt's codes.
        const int key = static_cast<QKeyEvent*>(event)->key();
        int vk = 0;
        if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space) vk = key;
        else if (key == Qt::Key_Comma) vk = kVkComma;
        else if (key == Qt::Key_Minus) vk = kVkMinus;
        else if (key == Qt::Key_Period) vk = kVkPeriod;
        ComboBoxToPortKeyDown(vk);
    }
    return QWidget::eventFilter(watched, event);
}

void TCRoutesDlg::ComboBoxToPortSelect()
{
    if (ComboBoxToPort->count() == 0) return;
    LastPortIndex = ComboBoxToPort->currentIndex();
    if (SpeedButtonToPortInfo->isChecked()) {
        const QSignalBlocker quiet(SpeedButtonToPortInfo);
        SpeedButtonToPortInfo->setChecked(false);
        SetHeightFor(false);
    }
    RadioButtonToPort->setChecked(true);
    UpdateControls();
}

void TCRoutesDlg::SpeedButtonToPortInfoClick()
{
    if (!SpeedButtonToPortInfo->isChecked()) {
        SetHeightFor(false);
        return;
    }
    for (QToolButton* b : {SpeedButtonMore, SpdBtnSelInfo}) {
        const QSignalBlocker quiet(b);
        b->setChecked(false);
    }
    PageControlBottom->setCurrentWidget(TabSheetInfo);
    const int port = SelectedPortIndex();
    if (Link() == nullptr || port < 0 || ComboBoxToPort->itemText(port).isEmpty()) return;
    TCRoutesPortDetails details;
    if (Link()->GetPortDetails(ComboBoxToPort->itemText(port).toStdString(), &details) < 0) return;
    ShowPortDetails(details);
    SetHeightFor(true);
}

void TCRoutesDlg::SpdBtnSelInfoClick()
{
    if (!SpdBtnSelInfo->isChecked()) {
        SetHeightFor(false);
        return;
    }
    try {
        for (QToolButton* b : {SpeedButtonMore, SpeedButtonToPortInfo}) {
            const QSignalBlocker quiet(b);
            b->setChecked(false);
        }
        PageControlBottom->setCurrentWidget(TabSheetInfo);
        const int row = CurrentRow();
        if (Link() == nullptr || row < 0 || std::size_t(row) >= Stops.size()) return;
        const TCRoutesStop& stop = Stops[std::size_t(row)];
        if (stop.Kind != kStopPort || stop.DisplayName.empty()) return;
        TCRoutesPortDetails details;
        if (Link()->GetPortDetails(stop.DisplayName, &details) < 0) return;
        ShowPortDetails(details);
        SetHeightFor(true);
    } catch (const std::exception& e) {
        korvan::win::LogError("TCRoutesDlg::SpdBtnSelInfoClick", e.what());
    }
}

void TCRoutesDlg::ShowPortDetails(const TCRoutesPortDetails& d)
{
    GroupBoxInfo->setTitle(QString("Details for %1").arg(QString::fromStdString(d.Name)));
    LabelPortCountryVal->setText(QString::fromStdString(d.Country));
    PortChartPosition = d.Position;
    LabelPortMaxDepthVal->setText(d.MaxDepth != 0.0 ? QString::asprintf("%.1f m.", d.MaxDepth) : QString());
    LabelPortSizeVal->setText(SizeName(d.Size));
    LabelPortWebVal->setText(QString::fromStdString(d.Web));
    LabelPortEmailVal->setText(QString::fromStdString(d.Email));
    LabelPortFixedCranes->setVisible(d.FixedCranes);
    LabelPortMobileCranes->setVisible(d.MobileCranes);
    LabelPortFloatingCranes->setVisible(d.FloatingCranes);
    LabelPortTugs->setVisible(d.AssistTugs);
    LabelPortOilTerminal->setVisible(d.OilTerminal);
    LabelPortPilotage->setVisible(d.PilotageCompulsory);
}

void TCRoutesDlg::ButtonPortChartClick()
{
    if (!main_.ChartViewExists()) return;
    main_.CentreChartOn(PortChartPosition);
}

void TCRoutesDlg::edLatChange()
{
    SpecifiedPosition = PositionFromFields(edLat->text().toStdString(), edLon->text().toStdString());
    UpdateControls();
}

void TCRoutesDlg::SetSpecifiedPosition(const ce::GeoPoint& p)
{
    edLat->setText(QString::fromStdString(PositionFieldText(p.lat, false)));
    edLon->setText(QString::fromStdString(PositionFieldText(p.lon, true)));
    edLatChange();
    SpecifiedPosition = p;
    UpdateControls();
}

void TCRoutesDlg::SpeedButtonKeyClick()
{
    if (SpeedButtonKey->isChecked()) {
        PageControlBottom->setCurrentWidget(TabSheetKey);
        SetHeightFor(true);
    } else {
        SetHeightFor(false);
    }
    const bool norsk = main_.CurrentLanguageName() == "norsk";
    main_.ActivateKeyboardLayout(std::string(norsk ? vcl::kLayoutNorwegian : vcl::kLayoutEnglishUk));
    iKeyBoard2->setVisible(norsk);
    iKeyBoard1->setVisible(!norsk);
}

void TCRoutesDlg::iKeyBoard1MouseDown()
{
    main_.RegisterOperatorActivity();
    QLineEdit* port = ComboBoxToPort->lineEdit();
    if (port == nullptr || !ComboBoxToPort->hasFocus()) return;
    if (port->text() == PortCaret.text) {
        if (PortCaret.length > 0) port->setSelection(PortCaret.start, PortCaret.length);
        else port->setCursorPosition(PortCaret.start);
    } else if (SelectionStart(*port) == 0 && port->hasSelectedText()) {
        // A name chosen from the lines since: typing goes on at its end.
        port->end(false);
    }
}

void TCRoutesDlg::iKeyBoard1MouseUp()
{
    QLineEdit* port = ComboBoxToPort->lineEdit();
    if (port == nullptr || !ComboBoxToPort->hasFocus()) return;
    // A whole completed name selected: the next key adds to it instead of replacing it.
    if (SelectionStart(*port) == 0) port->end(false);
    PortCaret = {SelectionStart(*port), int(port->selectedText().size()), port->text()};
    port->setCursorPosition(PortCaret.start);
}

}  // namespace korvan::routeexchange
