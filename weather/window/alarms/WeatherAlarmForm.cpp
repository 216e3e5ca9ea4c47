// The alarm page's controls as the form lays them out, and their events: the set list with its
// Add, Edit and Delete on the left, the terms of a set on the right and the term editor below.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "weather/window/NamedControl.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

namespace {

// Builds the alarm page's widgets and wires their signals to the handlers of TWeatherDlg2.
// BuildAlarmPage has to run before BindAlarmEvents, which connects the controls it stored in the
// members. The lists start empty and the term panel and term editor hidden; the handlers fill and
// show them. Apart from itemChanged of the set list, the signals used are not sent by setChecked,
// setText or setCurrentIndex, so code that changes a control itself has to call the handler when
// it wants its effect.
constexpr int kTermsPanelWidth = 244;

// The button stays down after a click; its handler reads isChecked to tell opening an editor from
// closing it.
QToolButton* Toggle(const char* name, const char* caption, bool enabled)
{
    auto* button = Named(new QToolButton, name);
    button->setText(caption);
    button->setCheckable(true);
    button->setEnabled(enabled);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

QWidget* TWeatherDlg2::BuildAlarmPage()
{
    auto* page = Named(new QWidget, "TabSheetAlarms");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(8, 2, 2, 2);
    column->setSpacing(2);
    // The layouts are filled before they join the page; Qt gives their widgets the page as parent
    // when addLayout attaches them to column.
    auto* lists = new QHBoxLayout;

    auto* sets = new QVBoxLayout;
    LabelAlarmsTitle = Named(new QLabel("Alarm Conditions"), "LabelAlarmsTitle");
    sets->addWidget(LabelAlarmsTitle);
    WAclbSets = Named(new QListWidget, "WAclbSets");
    sets->addWidget(WAclbSets, 1);
    auto* setButtons = new QHBoxLayout;
    WAsbtAddSet = Toggle("WAsbtAddSet", "Add", true);
    // Edit and Delete start disabled because no set is selected yet; WAclbSetsClick enables them
    // with a selection.
    WAsbtEditSet = Toggle("WAsbtEditSet", "Edit", false);
    WAbtnDeleteSet = Named(new QPushButton("Delete"), "WAbtnDeleteSet");
    WAbtnDeleteSet->setEnabled(false);
    setButtons->addWidget(WAsbtAddSet);
    setButtons->addWidget(WAsbtEditSet);
    setButtons->addWidget(WAbtnDeleteSet);
    sets->addLayout(setButtons);
    lists->addLayout(sets, 1);

    WApnlRight = Named(new QWidget, "WApnlRight");
    // The fixed width leaves the remaining room to the set list, which has the stretch;
    // SetTermsPanelWidth widens the panel for long terms.
    WApnlRight->setFixedWidth(kTermsPanelWidth);
    auto* terms = new QVBoxLayout(WApnlRight);
    terms->setContentsMargins(0, 0, 0, 0);
    WAlstTerms = Named(new QListWidget, "WAlstTerms");
    terms->addWidget(WAlstTerms, 1);
    auto* termButtons = new QHBoxLayout;
    WAsbtAddTerm = Toggle("WAsbtAddTerm", "Add", true);
    WAsbtEditTerm = Toggle("WAsbtEditTerm", "Edit", false);
    WAbtnDeleteTerm = Named(new QPushButton("Delete"), "WAbtnDeleteTerm");
    WAbtnDeleteTerm->setEnabled(false);
    termButtons->addWidget(WAsbtAddTerm);
    termButtons->addWidget(WAsbtEditTerm);
    termButtons->addWidget(WAbtnDeleteTerm);
    terms->addLayout(termButtons);
    WApnlRight->hide();
    lists->addWidget(WApnlRight);
    column->addLayout(lists, 1);

    WApnlBottom = Named(new QWidget, "WApnlBottom");
    auto* editor = new QHBoxLayout(WApnlBottom);
    editor->setContentsMargins(0, 0, 0, 0);
    WAchbCondAllParams = Named(new QCheckBox("Allow Missing"), "WAchbCondAllParams");
    WAcmbCondParam = Named(new QComboBox, "WAcmbCondParam");
    WAcmbCondParam->setMinimumContentsLength(14);
    // Both radio buttons end up with WApnlBottom as parent, so Qt makes them exclusive;
    // LoadTermEditor has to lift that to clear both.
    WArbtCondAbove = Named(new QRadioButton("Above"), "WArbtCondAbove");
    WArbtCondBelow = Named(new QRadioButton("Below"), "WArbtCondBelow");
    WAedtCondValue = Named(new QLineEdit, "WAedtCondValue");
    WAedtCondValue->setFixedWidth(70);
    // Unit list and unit label stand side by side in the row; ShowTermUnits shows at most one of
    // them.
    WAcmbCondUnit = Named(new QComboBox, "WAcmbCondUnit");
    WAlblCondUnit = Named(new QLabel, "WAlblCondUnit");
    WAbtnCondOk = Named(new QPushButton("Add"), "WAbtnCondOk");
    for (QWidget* w : std::initializer_list<QWidget*>{WAchbCondAllParams, WAcmbCondParam, WArbtCondAbove, WArbtCondBelow,
                                                      WAedtCondValue, WAcmbCondUnit, WAlblCondUnit})
        editor->addWidget(w);
    editor->addStretch();
    editor->addWidget(WAbtnCondOk);
    WApnlBottom->hide();
    column->addWidget(WApnlBottom);
    return page;
}

// These four inputs only decide anew whether the term can be taken; nothing reaches the term until
// WAbtnCondOk is clicked.
void TWeatherDlg2::WArbtCondAboveClick() { CheckTermEditor(); }
void TWeatherDlg2::WArbtCondBelowClick() { CheckTermEditor(); }
void TWeatherDlg2::WAedtCondValueChange() { CheckTermEditor(); }
void TWeatherDlg2::WAcmbCondUnitChange() { CheckTermEditor(); }

void TWeatherDlg2::BindAlarmEvents()
{
    // In a double click the single click is reported first, so Edit is already enabled when
    // WAclbSetsDblClick tests it.
    connect(WAclbSets, &QListWidget::itemClicked, this, [this] { WAclbSetsClick(); });
    connect(WAclbSets, &QListWidget::itemDoubleClicked, this, [this] { WAclbSetsDblClick(); });
    // itemChanged comes for text and flag changes as well as ticks, also for those made by code;
    // without this test a refill would write half-built ticks back into the sets.
    connect(WAclbSets, &QListWidget::itemChanged, this, [this] {
        if (!FillingAlarms) WAclbSetsClickCheck();
    });
    connect(WAlstTerms, &QListWidget::itemClicked, this, [this] { WAlstTermsClick(); });
    connect(WAlstTerms, &QListWidget::itemDoubleClicked, this, [this] { WAlstTermsDblClick(); });
    connect(WAsbtAddSet, &QToolButton::clicked, this, [this] { WAsbtAddSetClick(); });
    connect(WAsbtEditSet, &QToolButton::clicked, this, [this] { WAsbtEditSetClick(); });
    connect(WAsbtAddTerm, &QToolButton::clicked, this, [this] { WAsbtAddTermClick(); });
    connect(WAsbtEditTerm, &QToolButton::clicked, this, [this] { WAsbtEditTermClick(); });
    connect(WAbtnDeleteSet, &QPushButton::clicked, this, [this] { WAbtnDeleteSetClick(); });
    connect(WAbtnDeleteTerm, &QPushButton::clicked, this, [this] { WAbtnDeleteTermClick(); });
    connect(WAchbCondAllParams, &QCheckBox::clicked, this, [this] { WAchbCondAllParamsClick(); });
    // activated is sent for the operator's choice, not for setCurrentIndex, so LoadTermEditor can
    // fill the editor without starting this handler.
    connect(WAcmbCondParam, &QComboBox::activated, this, [this] { WAcmbCondParamChange(); });
    connect(WArbtCondAbove, &QRadioButton::clicked, this, &TWeatherDlg2::WArbtCondAboveClick);
    connect(WArbtCondBelow, &QRadioButton::clicked, this, &TWeatherDlg2::WArbtCondBelowClick);
    connect(WAedtCondValue, &QLineEdit::textEdited, this, &TWeatherDlg2::WAedtCondValueChange);
    connect(WAcmbCondUnit, &QComboBox::activated, this, &TWeatherDlg2::WAcmbCondUnitChange);
    connect(WAbtnCondOk, &QPushButton::clicked, this, [this] { WAbtnCondOkClick(); });
}

}  // namespace korvan::weather
