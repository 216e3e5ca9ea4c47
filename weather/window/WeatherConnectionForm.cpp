// The Data page's subscription and connection sheets as the form lays them out, and their
// events.

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "weather/window/NamedControl.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

namespace {

// Builds the widgets of two Data page sheets and connects their signals to the dialog's handlers.
// Each builder stores its controls in dialog members and returns a sheet without a parent, which
// the caller has to place in a window. The values stay empty here, because ShowSubscription and
// ShowConnectionConfig fill them when a sheet is opened. BindConnectionEvents has to run after the
// builders, since it connects the members they set.
constexpr int kEditWidth = 90;

// A radio group: its items one below the other in a titled box, the item's index its id.
QButtonGroup* RadioGroup(QWidget* owner, QBoxLayout* into, const char* name, const char* title,
                         std::initializer_list<const char*> items, QGroupBox** box = nullptr)
{
    auto* frame = Named(new QGroupBox(title), name);
    auto* column = new QVBoxLayout(frame);
    // The group is a child of owner and not of the frame, so it lives as long as the dialog passed
    // in. The frame gets its parent through the layout it is added to.
    auto* group = new QButtonGroup(owner);
    group->setObjectName(name);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(item);
        // Ids count up from 0 in list order, and the load and save code relies on that. With
        // "Auto", "Direct", "Manual" the third button has id 2, so reordering a list changes what
        // is stored.
        group->addButton(button, id++);
        column->addWidget(button);
    }
    into->addWidget(frame);
    // The frame is handed out just to callers that ask for it; the others work through the group
    // alone.
    if (box) *box = frame;
    return group;
}

// A caption over its edit, as one more column of `row`.
QFormLayout* Column(QBoxLayout* row)
{
    auto* column = new QFormLayout;
    // WrapAllRows puts the caption above its field instead of beside it, which keeps each column
    // narrow.
    column->setRowWrapPolicy(QFormLayout::WrapAllRows);
    row->addLayout(column);
    return column;
}

QLineEdit* Edit(QFormLayout* form, const char* name, const char* caption)
{
    auto* edit = Named(new QLineEdit, name);
    // This is a lower limit, so the edit can still grow with its column.
    edit->setMinimumWidth(kEditWidth);
    form->addRow(caption, edit);
    return edit;
}

}  // namespace

QWidget* TWeatherDlg2::BuildSubscriptionSheet()
{
    auto* sheet = Named(new QWidget, "TabDataSubscription");
    auto* row = new QHBoxLayout(sheet);
    auto* column = new QVBoxLayout;
    WDSSlblSubCap = Named(new QLabel("Subscription Details"), "WDSSlblSubCap");
    WDSSmemSub = Named(new QPlainTextEdit, "WDSSmemSub");
    // The text is a report written by ShowSubscription; read-only still lets the operator select
    // and copy it.
    WDSSmemSub->setReadOnly(true);
    column->addWidget(WDSSlblSubCap);
    column->addWidget(WDSSmemSub, 1);
    row->addLayout(column, 1);
    auto* buttons = new QVBoxLayout;
    WDSSbtnBack = Named(new QPushButton("Back"), "WDSSbtnBack");
    buttons->addStretch();
    buttons->addWidget(WDSSbtnBack);
    row->addLayout(buttons);
    return sheet;
}

QWidget* TWeatherDlg2::BuildConnectionSheet()
{
    auto* sheet = Named(new QWidget, "TabDataConfig");
    auto* row = new QHBoxLayout(sheet);
    // The fixed text shows whenever the common panel is hidden.
    auto* column = new QVBoxLayout;
    WDClblEditManually = Named(
        new QLabel("Current Configuration is not supported by this interface. Edit Configuration.xml manually."), "WDClblEditManually");
    WDClblEditManually->setWordWrap(true);
    WDClblEditManually->setAlignment(Qt::AlignCenter);
    auto* panels = new QWidget;
    auto* panelRow = new QHBoxLayout(panels);
    panelRow->setContentsMargins(0, 0, 0, 0);

    WDCpnlCommon = Named(new QWidget, "WDCpnlCommon");
    // The two choices side by side, the two numbers below them: the sheet keeps to the screen's
    // width with the manual proxy fields beside it.
    auto* common = new QVBoxLayout(WDCpnlCommon);
    auto* choices = new QHBoxLayout;
    WDCrgpProtocol = RadioGroup(this, choices, "WDCrgpProtocol", "Communication Type", {"Internet", "E-Mail"});
    // Items 0 to 2 stand for Host values 1 to 3 in the configuration, so "Americas" is item 1 and
    // is stored as 2.
    WDCrgpHost = RadioGroup(this, choices, "WDCrgpHost", "Connect To Server", {"Europe", "Americas", "Asia"}, &WDCgrpHost);
    common->addLayout(choices, 1);
    auto* numbers = new QHBoxLayout;
    WDCledTimeout = Edit(Column(numbers), "WDCledTimeout", "Connection Timeout  (s)");
    WDCledAttSize = Edit(Column(numbers), "WDCledAttSize", "Max Attachment Size (kb)");
    common->addLayout(numbers);
    panelRow->addWidget(WDCpnlCommon);

    WDCpnlHTTP = Named(new QWidget, "WDCpnlHTTP");
    auto* http = new QHBoxLayout(WDCpnlHTTP);
    // The item's index selects an entry of kProxyCodes in the sheet code, so this list and that
    // table must keep the same order and length.
    WDCrgpProxyType = RadioGroup(this, http, "WDCrgpProxyType", "HTTP Proxy Server", {"Auto", "Direct", "Manual"});
    WDCpnlHTTPManual = Named(new QWidget, "WDCpnlHTTPManual");
    // Server and port side by side, the login check box, then user and password side by side:
    // the sheet's height holds them all.
    auto* manual = new QVBoxLayout(WDCpnlHTTPManual);
    auto* address = new QHBoxLayout;
    WDCledProxyServer = Edit(Column(address), "WDCledProxyServer", "Proxy Server");
    WDCledProxyPort = Edit(Column(address), "WDCledProxyPort", "Proxy Port");
    manual->addLayout(address);
    WDCchbProxyManual = Named(new QCheckBox("Manual Login"), "WDCchbProxyManual");
    manual->addWidget(WDCchbProxyManual);
    WDCpnlHTTPManualBasic = Named(new QWidget, "WDCpnlHTTPManualBasic");
    auto* login = new QHBoxLayout(WDCpnlHTTPManualBasic);
    // Without margins of its own the nested panel lines up with the server and port fields above
    // it.
    login->setContentsMargins(0, 0, 0, 0);
    WDCledProxyUser = Edit(Column(login), "WDCledProxyUser", "Proxy User");
    WDCledProxyPassword = Edit(Column(login), "WDCledProxyPassword", "Password");
    // This masks the display alone; text() still returns the characters typed, which the save
    // reads.
    WDCledProxyPassword->setEchoMode(QLineEdit::Password);
    manual->addWidget(WDCpnlHTTPManualBasic);
    // The stretch takes the spare height, so the fields above stay at the top when the login panel
    // is hidden.
    manual->addStretch();
    http->addWidget(WDCpnlHTTPManual);
    panelRow->addWidget(WDCpnlHTTP);
    panelRow->addStretch();

    column->addWidget(panels);
    column->addWidget(WDClblEditManually, 1);
    // Starts hidden; afterwards ShowConnectionConfig decides, each time it gets past its first
    // check, from whether WDCpnlCommon is hidden.
    WDClblEditManually->hide();
    row->addLayout(column, 1);
    auto* buttons = new QVBoxLayout;
    WDCbtnSave = Named(new QPushButton("Save Config"), "WDCbtnSave");
    WDCbtnBack = Named(new QPushButton("Back"), "WDCbtnBack");
    buttons->addStretch();
    buttons->addWidget(WDCbtnSave);
    buttons->addWidget(WDCbtnBack);
    row->addLayout(buttons);
    return sheet;
}

// WDSbtnShowSub and WDSbtnConfig are created by BuildRequestSetupSheet, so that builder must have
// run as well. Passing this as the context ends each connection when the dialog is destroyed.
void TWeatherDlg2::BindConnectionEvents()
{
    connect(WDSbtnShowSub, &QPushButton::clicked, this, [this] { WDSbtnShowSubClick(); });
    connect(WDSbtnConfig, &QPushButton::clicked, this, [this] { WDSbtnConfigClick(); });
    connect(WDSSbtnBack, &QPushButton::clicked, this, &TWeatherDlg2::WDSSbtnBackClick);
    connect(WDCbtnBack, &QPushButton::clicked, this, &TWeatherDlg2::WDCbtnBackClick);
    // idClicked, like clicked below, comes from the operator's click and not from setChecked.
    // ShowConnectionConfig can therefore set the buttons without running these handlers, and has
    // to set the panels' visibility itself.
    connect(WDCrgpProtocol, &QButtonGroup::idClicked, this, [this] { WDCrgpProtocolClick(); });
    connect(WDCrgpProxyType, &QButtonGroup::idClicked, this, [this] { WDCrgpProxyTypeClick(); });
    connect(WDCchbProxyManual, &QCheckBox::clicked, this, [this] { WDCchbProxyManualClick(); });
    connect(WDCbtnSave, &QPushButton::clicked, this, [this] { WDCbtnSaveClick(); });
}

}  // namespace korvan::weather
