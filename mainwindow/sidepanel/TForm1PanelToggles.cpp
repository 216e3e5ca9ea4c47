// Small panel toggles of the main window: the standby panel that leaves standby when clicked,
// the switch of the cursor read-out between arrival (ETA) and closest approach (CPA), and the
// service panel with its note memo, saved as "alog.txt".

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <string>

#include "chartmanager/clicks/ChartClicks.h"
#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/EventHook.h"
#include "platform/vcl/Panel.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr char kServiceLogFile[] = "alog.txt";

// Every press on `control` runs `handler`; a press on one of its labels, which take none,
// reaches the control too.
void OnPress(QWidget* control, const std::function<void()>& handler)
{
    new form::EventHook(control, QEvent::MouseButtonPress, [handler](QEvent*) { handler(); });
}

// The panels that hold the arrival and closest-approach read-outs.
struct ArrivalPanels {
    QWidget* eta = nullptr;
    QWidget* cpa = nullptr;
};

ArrivalPanels ArrivalPanelsOf(const TForm1& form)
{
    const auto* eta = form.findChild<QLabel*>(QStringLiteral("txEtaEta"));
    const auto* cpa = form.findChild<QLabel*>(QStringLiteral("txCpaCpa"));
    return {eta != nullptr ? eta->parentWidget() : nullptr, cpa != nullptr ? cpa->parentWidget() : nullptr};
}

// The closest approach (or the arrival) is shown in front and the other hidden; the choice is
// kept for the bearing tool.
void ShowArrival(const ArrivalPanels& panels, bool cpa)
{
    if (panels.eta == nullptr || panels.cpa == nullptr) return;
    QWidget* shown = cpa ? panels.cpa : panels.eta;
    (cpa ? panels.eta : panels.cpa)->hide();
    shown->show();
    shown->raise();
    core::IniGlobals.show_bearing_cpa = cpa;
}

// The bearing tool measures from a chart point, not from own ship: only the arrival applies.
bool MeasuringFromChartPoint(const TForm1& form)
{
    return form.ChartClicks != nullptr && form.ChartClicks->State.MeasureActive;
}

QLabel* ServiceLabel(QWidget* panel, const char* name, int y)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(6, y, 240, 18);
    return label;
}

}  // namespace

void TForm1::CreateServicePanel()
{
    Panel1 = new vcl::Panel(this);
    Panel1->setObjectName("Panel1");
    Panel1->resize(260, 330);
    Label18 = ServiceLabel(Panel1, "Label18", 4);
    Label21 = ServiceLabel(Panel1, "Label21", 24);
    Label31 = ServiceLabel(Panel1, "Label31", 44);
    Label8 = ServiceLabel(Panel1, "Label8", 64);
    Label10 = ServiceLabel(Panel1, "Label10", 84);
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setGeometry(4, 106, 252, 186);
    Memo1->hide();
    Button1 = new QPushButton(QStringLiteral("save"), Panel1);
    Button1->setObjectName("Button1");
    Button1->setGeometry(4, 298, 80, 26);
    Panel1->hide();
    OnPress(Panel1, [this] { Panel1Click(Panel1); });
    new form::EventHook(Memo1->viewport(), QEvent::MouseButtonPress, [this](QEvent*) { Memo1Click(Memo1); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    OnPress(AlarmOffPanel, [this] { AlarmOffPanelClick(AlarmOffPanel); });
}

void TForm1::AlarmOffPanelClick(QObject*)
{
    // Unchecking runs the standby box's own handler, which leaves standby.
    if (ckNoAlarm != nullptr && ckNoAlarm->isChecked()) ckNoAlarm->setChecked(false);
}

void TForm1::txEtaEtaClick(QObject*)
{
    if (MeasuringFromChartPoint(*this)) return;
    ShowArrival(ArrivalPanelsOf(*this), true);
}

void TForm1::txCpaCpaClick(QObject*) { ShowArrival(ArrivalPanelsOf(*this), false); }

void TForm1::Panel1Click(QObject*)
{
    for (QLabel* label : {Label18, Label21, Label31, Label8, Label10}) label->clear();
    Memo1->setVisible(Memo1->isHidden());
}

void TForm1::Memo1Click(QObject*) { Memo1->clear(); }

void TForm1::Button1Click(QObject*)
{
    std::string lines = Memo1->toPlainText().toStdString();
    if (!lines.empty() && lines.back() != '\n') lines += '\n';
    const std::filesystem::path file = win::ProgramFolder() / kServiceLogFile;
    if (const win::WriteResult written = win::AtomicWriteFile(file, lines); !written)
        win::LogError("TForm1::Button1Click", written.error);
}

}  // namespace korvan::mainwindow
