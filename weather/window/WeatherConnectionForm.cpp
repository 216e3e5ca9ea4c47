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

constexpr int kEditWidth = 90;

// A radio group: its items one below the other in a titled box, the item's index its id.
QButtonGroup* RadioGroup(QWidget* owner, QBoxLayout* into, const char* name, const char* title,
                         std::initializer_list<const char*> items, QGroupBox** box = nullptr)
{
    auto* frame = Named(new QGroupBox(title), name);
    auto* column = new QVBoxLayout(frame);
    auto* group = new QButtonGroup(owner);
    group->setObjectName(name);
    int id = 0;
    for (const char* item : items) {
        auto* button = new QRadioButton(item);
        group->addButton(button, id++);
        column->addWidget(button);
    }
    into->addWidget(frame);
    if (box) *box = frame;
    return group;
}

QLineEdit* Edit(QFormLayout* form, const char* name, const char* caption)
{
    auto* edit = Named(new QLineEdit, name);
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
    auto* common = new QHBoxLayout(WDCpnlCommon);
    WDCrgpProtocol = RadioGroup(this, common, "WDCrgpProtocol", "Communication Type", {"Internet", "E-Mail"});
    WDCrgpHost = RadioGroup(this, common, "WDCrgpHost", "Connect To Server", {"Europe", "Americas", "Asia"}, &WDCgrpHost);
    auto* numbers = new QFormLayout;
    numbers->setRowWrapPolicy(QFormLayout::WrapAllRows);
    WDCledTimeout = Edit(numbers, "WDCledTimeout", "Connection Timeout  (s)");
    WDCledAttSize = Edit(numbers, "WDCledAttSize", "Max Attachment Size (kb)");
    common->addLayout(numbers);
    panelRow->addWidget(WDCpnlCommon);

    WDCpnlHTTP = Named(new QWidget, "WDCpnlHTTP");
    auto* http = new QHBoxLayout(WDCpnlHTTP);
    WDCrgpProxyType = RadioGroup(this, http, "WDCrgpProxyType", "HTTP Proxy Server", {"Auto", "Direct", "Manual"});
    WDCpnlHTTPManual = Named(new QWidget, "WDCpnlHTTPManual");
    auto* manual = new QFormLayout(WDCpnlHTTPManual);
    manual->setRowWrapPolicy(QFormLayout::WrapAllRows);
    WDCledProxyServer = Edit(manual, "WDCledProxyServer", "Proxy Server");
    WDCledProxyPort = Edit(manual, "WDCledProxyPort", "Proxy Port");
    WDCchbProxyManual = Named(new QCheckBox("Manual Login"), "WDCchbProxyManual");
    manual->addRow(WDCchbProxyManual);
    WDCpnlHTTPManualBasic = Named(new QWidget, "WDCpnlHTTPManualBasic");
    auto* login = new QFormLayout(WDCpnlHTTPManualBasic);
    login->setRowWrapPolicy(QFormLayout::WrapAllRows);
    login->setContentsMargins(0, 0, 0, 0);
    WDCledProxyUser = Edit(login, "WDCledProxyUser", "Proxy User");
    WDCledProxyPassword = Edit(login, "WDCledProxyPassword", "Password");
    WDCledProxyPassword->setEchoMode(QLineEdit::Password);
    manual->addRow(WDCpnlHTTPManualBasic);
    http->addWidget(WDCpnlHTTPManual);
    panelRow->addWidget(WDCpnlHTTP);
    panelRow->addStretch();

    column->addWidget(panels);
    column->addWidget(WDClblEditManually, 1);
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

void TWeatherDlg2::BindConnectionEvents()
{
    connect(WDSbtnShowSub, &QPushButton::clicked, this, [this] { WDSbtnShowSubClick(); });
    connect(WDSbtnConfig, &QPushButton::clicked, this, [this] { WDSbtnConfigClick(); });
    connect(WDSSbtnBack, &QPushButton::clicked, this, &TWeatherDlg2::WDSSbtnBackClick);
    connect(WDCbtnBack, &QPushButton::clicked, this, &TWeatherDlg2::WDCbtnBackClick);
    connect(WDCrgpProtocol, &QButtonGroup::idClicked, this, [this] { WDCrgpProtocolClick(); });
    connect(WDCrgpProxyType, &QButtonGroup::idClicked, this, [this] { WDCrgpProxyTypeClick(); });
    connect(WDCchbProxyManual, &QCheckBox::clicked, this, [this] { WDCchbProxyManualClick(); });
    connect(WDCbtnSave, &QPushButton::clicked, this, [this] { WDCbtnSaveClick(); });
}

}  // namespace korvan::weather
