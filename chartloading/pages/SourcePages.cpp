#include "chartloading/pages/SourcePages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korvan::chartloading {

namespace {

template <class Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    return Named(new QLabel(text, parent), name);
}

QPushButton* Button(QWidget* parent, const char* name, const char* text)
{
    return Named(new QPushButton(text, parent), name);
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text)
{
    return Named(new QCheckBox(text, parent), name);
}

QLabel* Caption(QWidget* parent, const char* name, const char* text)
{
    QLabel* label = Label(parent, name, text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The notice of cells that cannot be loaded, in the warning colours; hidden until a set has them.
QLabel* EncryptedNotice(QWidget* parent)
{
    QLabel* label = Label(parent, "LabelEncrypted", "");
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    QPalette warning = label->palette();
    warning.setColor(QPalette::Window, QColor(0xff, 0xff, 0xb4));
    warning.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(warning);
    label->hide();
    return label;
}

// A row of the label grid: caption and value.
void Row(QGridLayout* grid, int row, QLabel* caption, QLabel* value)
{
    grid->addWidget(caption, row, 0);
    grid->addWidget(value, row, 1);
}

}  // namespace

TabChartNoSource::TabChartNoSource(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabChartNoSource");
    LabelNoSource = Label(this, "LabelNoSource", "Select Chart CD or Update Location");
    LabelNoSource->setWordWrap(true);
    LabelNoSource->setAlignment(Qt::AlignCenter);
    ButtonChartWorldCheck = Button(this, "ButtonChartWorldCheck", "CHECK");
    ButtonChartWorldCheck->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(LabelNoSource);
    layout->addWidget(ButtonChartWorldCheck, 0, Qt::AlignHCenter);
    layout->addStretch();
}

TabChartS63::TabChartS63(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabChartS63");
    LabelS63Name = Label(this, "LabelS63Name", "");
    LabelPubDate = Label(this, "LabelPubDate", "");
    LabelNumCells = Label(this, "LabelNumCells", "");
    LabelConfidence = Label(this, "LabelConfidence", "");
    MemoConfDetails = Named(new QPlainTextEdit(this), "MemoConfDetails");
    MemoConfDetails->setReadOnly(true);
    LabelEncrypted = EncryptedNotice(this);
    ButtonLoadChartsS63 = Button(this, "ButtonLoadChartsS63", "LOAD CHARTS");
    ButtonReadme = Button(this, "ButtonReadme", "Show README.TXT");
    CheckBoxIgnoreErrors = Check(this, "CheckBoxIgnoreErrors", "Ignore S-57 Import Errors / Warnings");
    CheckBoxIgnoreErrors->setChecked(true);
    CheckBoxFullVerify = Check(this, "CheckBoxFullVerify", "Perform full S-57 Verification");
    CheckBoxFullVerify->hide();
    cbUpdateMonitorDisable = Check(this, "cbUpdateMonitorDisable", "Disable 1-click chart update monitoring");
    ButtonResetDb = Button(this, "ButtonResetDb", "Remove Installed");
    ButtonResetDb->hide();
    ButtonReturn = Button(this, "ButtonReturn", "RETURN TO MEDIA LIST");
    ButtonReturn->hide();

    auto* grid = new QGridLayout;
    Row(grid, 0, Caption(this, "Label2", "S-63 Source Found: "), LabelS63Name);
    Row(grid, 1, Caption(this, "Label5", "Publication Date:"), LabelPubDate);
    Row(grid, 2, Caption(this, "Label3", "Number of cells:"), LabelNumCells);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonLoadChartsS63);
    buttons->addWidget(ButtonReadme);
    buttons->addWidget(ButtonReturn);
    buttons->addStretch();
    buttons->addWidget(ButtonResetDb);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(LabelConfidence);
    layout->addWidget(MemoConfDetails, 1);
    layout->addWidget(LabelEncrypted);
    layout->addWidget(CheckBoxIgnoreErrors);
    layout->addWidget(CheckBoxFullVerify);
    layout->addWidget(cbUpdateMonitorDisable);
    layout->addLayout(buttons);
}

TabChartS57::TabChartS57(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabChartS57");
    LabelS57Line1 = Label(this, "LabelS57Line1", "");
    LabelS57Line2 = Label(this, "LabelS57Line2", "");
    LabelEncrypted = EncryptedNotice(this);
    CheckListBoxS57Cells = Named(new QListWidget(this), "CheckListBoxS57Cells");
    CheckListBoxS57Cells->hide();
    LabelS57SelDB = Label(this, "LabelS57SelDB", "Destination chart database");
    EditS57SelDB = Named(new QLineEdit(" S57-", this), "EditS57SelDB");
    EditS57SelDB->setReadOnly(true);
    EditS57SelDB->setMaximumWidth(50);
    ComboBoxS57SelDB = Named(new QComboBox(this), "ComboBoxS57SelDB");
    ComboBoxS57SelDB->setEditable(true);
    CheckBoxS57SelDB = Check(this, "CheckBoxS57SelDB", "Specify chart database");
    CheckBoxS57LoadAll = Check(this, "CheckBoxS57LoadAll", "Load all cells and updates");
    CheckBoxS57LoadAll->setChecked(true);
    ButtonS57SelAll = Button(this, "ButtonS57SelAll", "Select All");
    ButtonS57SelNone = Button(this, "ButtonS57SelNone", "Select None");
    ButtonLoadChartsS57 = Button(this, "ButtonLoadChartsS57", "LOAD CHARTS");
    ButtonReadme2 = Button(this, "ButtonReadme2", "Show README.TXT");
    CheckBoxIgnoreErrors2 = Check(this, "CheckBoxIgnoreErrors2", "Ignore S-57 Import Errors / Warnings");
    CheckBoxIgnoreErrors2->setChecked(true);
    CheckBoxFullVerify2 = Check(this, "CheckBoxFullVerify2", "Perform full S-57 Verification");
    CheckBoxFullVerify2->hide();
    ButtonS57ResetDb = Button(this, "ButtonS57ResetDb", "Remove Installed");
    ButtonS57ResetDb->hide();

    auto* cellButtons = new QVBoxLayout;
    cellButtons->addWidget(ButtonS57SelAll);
    cellButtons->addWidget(ButtonS57SelNone);
    cellButtons->addStretch();
    auto* cells = new QHBoxLayout;
    cells->addWidget(CheckListBoxS57Cells, 1);
    cells->addLayout(cellButtons);
    auto* destination = new QHBoxLayout;
    destination->addWidget(CheckBoxS57SelDB);
    destination->addWidget(LabelS57SelDB);
    destination->addWidget(EditS57SelDB);
    destination->addWidget(ComboBoxS57SelDB, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonLoadChartsS57);
    buttons->addWidget(ButtonReadme2);
    buttons->addStretch();
    buttons->addWidget(ButtonS57ResetDb);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabelS57Line1);
    layout->addWidget(LabelS57Line2);
    layout->addWidget(LabelEncrypted);
    layout->addWidget(CheckBoxS57LoadAll);
    layout->addLayout(cells, 1);
    layout->addLayout(destination);
    layout->addWidget(CheckBoxIgnoreErrors2);
    layout->addWidget(CheckBoxFullVerify2);
    layout->addLayout(buttons);
}

TabChartCM93v3::TabChartCM93v3(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabChartCM93v3");
    FoundHeader = Caption(this, "FoundHeader", "No Chart Database Found");
    FoundText = Label(this, "FoundText", "The specified drive does not contain any Databases.");
    FoundText->setWordWrap(true);
    lblAlternativer = Label(this, "lblAlternativer", "Alternatives:");
    radInstall = Named(new QRadioButton("Install", this), "radInstall");
    radUpdate = Named(new QRadioButton("Update", this), "radUpdate");
    radRemove = Named(new QRadioButton("Remove", this), "radRemove");
    radValidate = Named(new QRadioButton("Validate", this), "radValidate");
    lblInstall = Label(this, "lblInstall", "Copy this Database to the harddrive.");
    lblUpdate = Label(this, "lblUpdate", "Update existing Database with new CD.");
    lblRemove = Label(this, "lblRemove", "Delete this Database from the harddrive.");
    lblValidate = Label(this, "lblValidate", "");
    btnDBExecute = Button(this, "btnDBExecute", "Start");
    auto* options = new QGridLayout;
    options->addWidget(radInstall, 0, 0);
    options->addWidget(lblInstall, 0, 1);
    options->addWidget(radUpdate, 1, 0);
    options->addWidget(lblUpdate, 1, 1);
    options->addWidget(radRemove, 2, 0);
    options->addWidget(lblRemove, 2, 1);
    options->addWidget(radValidate, 3, 0);
    options->addWidget(lblValidate, 3, 1);
    options->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FoundHeader);
    layout->addWidget(FoundText);
    layout->addWidget(lblAlternativer);
    layout->addLayout(options);
    layout->addStretch();
    layout->addWidget(btnDBExecute, 0, Qt::AlignLeft);
}

TabChartNavSync::TabChartNavSync(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabChartNavSync");
    PanelNavtorLeft = Named(new QWidget(this), "PanelNavtorLeft");
    // The medium's operating area picture; every source shown keeps it hidden.
    PanelNavtorOpArea = Named(new QWidget(this), "PanelNavtorOpArea");
    ImageNavtorOpArea = Named(new QLabel(PanelNavtorOpArea), "ImageNavtorOpArea");
    PanelNavtorOpArea->hide();
    LabelNavtorTitle = Caption(PanelNavtorLeft, "LabelNavtorTitle", "Navtor ENC NavStick found");
    LabelNavtorPubDate = Label(PanelNavtorLeft, "LabelNavtorPubDate", "");
    ButtonNavtorLoadCharts = Button(PanelNavtorLeft, "ButtonNavtorLoadCharts", "LOAD CHARTS");
    ButtonNavtorReadme = Button(PanelNavtorLeft, "ButtonNavtorReadme", "Show README.TXT");
    ButtonNavResetDb = Button(PanelNavtorLeft, "ButtonNavResetDb", "Remove Installed");
    ButtonNavResetDb->hide();
    CheckBoxNavstickLoadAIO = Check(PanelNavtorLeft, "CheckBoxNavstickLoadAIO", "Include AIO");
    CheckBoxNavstickLoadAIO->hide();
    cbUpdateMonitorDisable2 = Check(PanelNavtorLeft, "cbUpdateMonitorDisable2", "Disable 1-click chart update monitoring");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonNavtorLoadCharts);
    buttons->addWidget(ButtonNavtorReadme);
    buttons->addStretch();
    buttons->addWidget(ButtonNavResetDb);
    auto* layout = new QVBoxLayout(PanelNavtorLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LabelNavtorTitle);
    layout->addWidget(LabelNavtorPubDate);
    layout->addStretch();
    layout->addWidget(CheckBoxNavstickLoadAIO);
    layout->addWidget(cbUpdateMonitorDisable2);
    layout->addLayout(buttons);
    auto* picture = new QVBoxLayout(PanelNavtorOpArea);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->addWidget(ImageNavtorOpArea);
    auto* sides = new QHBoxLayout(this);
    sides->addWidget(PanelNavtorOpArea);
    sides->addWidget(PanelNavtorLeft, 1);
}

TabChartS63Media::TabChartS63Media(QWidget* parent) : QWidget(parent)
{
    setObjectName("TabChartS63Media");
    LabelS63MediaName = Label(this, "LabelS63MediaName", "");
    LabelS63MediaDate = Label(this, "LabelS63MediaDate", "");
    LabelS63MediaRegional = Label(this, "LabelS63MediaRegional", "");
    CheckListBoxMedia = Named(new QListWidget(this), "CheckListBoxMedia");
    ButtonLoadChartsS63Media = Button(this, "ButtonLoadChartsS63Media", "LOAD CHARTS");
    ButtonMediaDetails = Button(this, "ButtonMediaDetails", "SHOW DETAILS...");
    ButtonMediaSelect = Button(this, "ButtonMediaSelect", "SELECT ALL");
    CheckBoxIgnoreErrors3 = Check(this, "CheckBoxIgnoreErrors3", "Ignore S-57 Import Errors / Warnings");
    CheckBoxIgnoreErrors3->setChecked(true);
    CheckBoxFullVerify3 = Check(this, "CheckBoxFullVerify3", "Perform full S-57 Verification");
    CheckBoxFullVerify3->hide();
    ButtonMediaResetDb = Button(this, "ButtonMediaResetDb", "Remove Installed");
    ButtonMediaResetDb->hide();
    auto* grid = new QGridLayout;
    Row(grid, 0, Caption(this, "Label13", "S-63 Media Found: "), LabelS63MediaName);
    Row(grid, 1, Caption(this, "Label16", "Publication Date:"), LabelS63MediaDate);
    Row(grid, 2, Caption(this, "Label18", "Contents:"), LabelS63MediaRegional);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonLoadChartsS63Media);
    buttons->addWidget(ButtonMediaDetails);
    buttons->addWidget(ButtonMediaSelect);
    buttons->addStretch();
    buttons->addWidget(ButtonMediaResetDb);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(CheckListBoxMedia, 1);
    layout->addWidget(CheckBoxIgnoreErrors3);
    layout->addWidget(CheckBoxFullVerify3);
    layout->addLayout(buttons);
}

}  // namespace korvan::chartloading
