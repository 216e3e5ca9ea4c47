// The Data page's download sheets as the form lays them out, and their events: the request
// set-up sheet (model, parameters, period, resolution, cyclones, the download area and the
// estimated size), the forecast details, the request file's folder, the sheet of the request in progress, the reply
// files and the completion sheet.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/iocomp/LedSpiral.h"
#include "platform/vcl/DirectoryTree.h"
#include "weather/window/NamedControl.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

namespace {

// Lays out the sheets of a weather download, from setting up the request to picking reply files,
// and connects their events. Each builder creates its controls, keeps them in dialog members for
// the handlers to fill and read, and returns a sheet without a parent for the caller to place. The
// small helpers give the sheets the same button width and the same placing of buttons and lines.
// BindDownloadEvents must come after the builders, because it uses the members they set.
constexpr int kSheetButtonWidth = 150;

// The width is a minimum, so short captions give buttons of equal width while a longer one can
// still widen its button.
QPushButton* SheetButton(const char* name, const char* caption)
{
    auto* button = Named(new QPushButton(caption), name);
    button->setMinimumWidth(kSheetButtonWidth);
    return button;
}

// Buttons centred in a row, or at the foot of a column.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    // Equal stretches before and after the buttons share the spare width and so keep them centred.
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    row->addStretch();
    return row;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons)
{
    auto* column = new QVBoxLayout;
    // A single stretch above the buttons takes all the spare height and pushes them to the foot of
    // the column.
    column->addStretch();
    for (QPushButton* button : buttons) column->addWidget(button);
    return column;
}

// Lines centred in a column above its buttons.
void CentredLines(QVBoxLayout* column, std::initializer_list<QWidget*> lines, QLayout* between, QHBoxLayout* buttons)
{
    // This stretch and the one after the lines are equal, so the lines sit midway in the height
    // left above the buttons.
    column->addStretch();
    for (QWidget* line : lines) {
        column->addWidget(line);
        // The extra layout goes directly below the first line. With caption, file info and
        // instructions the order becomes caption, progress, file info, instructions. A null layout
        // leaves the lines together, as on the completion sheet.
        if (between && line == *lines.begin()) column->addLayout(between);
    }
    column->addStretch();
    column->addLayout(buttons);
}

}  // namespace

// Four blocks side by side: model choice, parameters, area and buttons, sharing the width by
// stretch factors 2, 2, 2 and 1. The combo boxes and the parameter list start empty.
QWidget* TWeatherDlg2::BuildRequestSetupSheet()
{
    auto* sheet = Named(new QWidget, "TabDataSetupReq");
    auto* row = new QHBoxLayout(sheet);

    auto* choice = new QGridLayout;
    WDScmbModel = Named(new QComboBox, "WDScmbModel");
    WDSlblModelDesc = Named(new QLabel, "WDSlblModelDesc");
    // The description varies in length with the model; wrapping lets it grow downwards across both
    // columns instead of widening them.
    WDSlblModelDesc->setWordWrap(true);
    WDSlblPeriod = Named(new QLabel("Period:"), "WDSlblPeriod");
    WDScmbPeriod = Named(new QComboBox, "WDScmbPeriod");
    WDSlblResolution = Named(new QLabel("Resolution:"), "WDSlblResolution");
    WDScmbTimeStep = Named(new QComboBox, "WDScmbTimeStep");
    WDSchbCyclones = Named(new QCheckBox("Include Cyclones"), "WDSchbCyclones");
    choice->addWidget(new QLabel("Model:"), 0, 0);
    choice->addWidget(WDScmbModel, 0, 1);
    choice->addWidget(WDSlblModelDesc, 1, 0, 1, 2);
    choice->addWidget(WDSlblPeriod, 2, 0);
    choice->addWidget(WDScmbPeriod, 2, 1);
    choice->addWidget(WDSlblResolution, 3, 0);
    choice->addWidget(WDScmbTimeStep, 3, 1);
    choice->addWidget(WDSchbCyclones, 4, 0, 1, 2);
    // Row 5 holds nothing and takes the spare height, which keeps the rows above it together at
    // the top. Row 6 of the area grid does the same.
    choice->setRowStretch(5, 1);
    row->addLayout(choice, 2);

    auto* params = new QVBoxLayout;
    WDSlblParams = Named(new QLabel("Select Parameters"), "WDSlblParams");
    WDSclbParams = Named(new QListWidget, "WDSclbParams");
    params->addWidget(WDSlblParams);
    params->addWidget(WDSclbParams, 1);
    row->addLayout(params, 2);

    WDSpnlArea = Named(new QWidget, "WDSpnlArea");
    auto* area = new QGridLayout(WDSpnlArea);
    // The panel sits among plain layouts that have no margins of their own, so its margins are
    // removed to line it up with them.
    area->setContentsMargins(0, 0, 0, 0);
    WDSlblAreaCaption = Named(new QLabel("Area (Screen)"), "WDSlblAreaCaption");
    WDSlblCovNorth = Named(new QLabel, "WDSlblCovNorth");
    WDSlblCovSouth = Named(new QLabel, "WDSlblCovSouth");
    WDSlblCovWest = Named(new QLabel, "WDSlblCovWest");
    WDSlblCovEast = Named(new QLabel, "WDSlblCovEast");
    WDSlblAreaDegrees = Named(new QLabel, "WDSlblAreaDegrees");
    // West and East are not in this list because they share a row: West keeps the default left
    // alignment and East is aligned right when it is added.
    for (QLabel* label : {WDSlblAreaCaption, WDSlblCovNorth, WDSlblCovSouth, WDSlblAreaDegrees})
        label->setAlignment(Qt::AlignCenter);
    area->addWidget(WDSlblAreaCaption, 0, 0, 1, 2);
    // The edges are placed as on a map, with North above, South below, and West and East at either
    // side between them.
    area->addWidget(WDSlblCovNorth, 1, 0, 1, 2);
    area->addWidget(WDSlblCovWest, 2, 0);
    area->addWidget(WDSlblCovEast, 2, 1, Qt::AlignRight);
    area->addWidget(WDSlblCovSouth, 3, 0, 1, 2);
    area->addWidget(WDSlblAreaDegrees, 4, 0, 1, 2);
    WDSbtnMapCoverage = SheetButton("WDSbtnMapCoverage", "Select on Map");
    area->addWidget(WDSbtnMapCoverage, 5, 0, 1, 2);
    area->setRowStretch(6, 1);
    row->addWidget(WDSpnlArea, 2);

    auto* buttons = new QVBoxLayout;
    WDSlblEstimatedSize = Named(new QLabel, "WDSlblEstimatedSize");
    // Wrapping keeps a long estimate from widening the button column.
    WDSlblEstimatedSize->setWordWrap(true);
    WDSbtnStart = SheetButton("WDSbtnStart", "Start Download");
    WDSbtnBack = SheetButton("WDSbtnBack", "Back");
    // This button and WDSbtnShowSub get their handlers in BindConnectionEvents, not in
    // BindDownloadEvents.
    WDSbtnConfig = SheetButton("WDSbtnConfig", "Configure Connection");
    WDSbtnShowSub = SheetButton("WDSbtnShowSub", "Show Subscription");
    buttons->addWidget(WDSlblEstimatedSize);
    buttons->addStretch();
    // The order of this list is the order on the sheet from top to bottom, whatever order the
    // buttons were created in.
    for (QPushButton* button : {WDSbtnShowSub, WDSbtnConfig, WDSbtnStart, WDSbtnBack}) buttons->addWidget(button);
    row->addLayout(buttons, 1);
    return sheet;
}

QWidget* TWeatherDlg2::BuildRequestActiveSheet()
{
    auto* sheet = Named(new QWidget, "TabDataReqActive");
    auto* column = new QVBoxLayout(sheet);
    WDAlblCaption = Named(new QLabel, "WDAlblCaption");
    WDAlblCaption->setAlignment(Qt::AlignCenter);
    auto* progress = new QHBoxLayout;
    WDAprbProgress = Named(new QProgressBar, "WDAprbProgress");
    // A QProgressBar ignores a value outside its range, so progress has to be given as 0 to 100.
    WDAprbProgress->setRange(0, 100);
    WDAldsTimerActive = Named(new iocomp::ILedSpiral, "WDAldsTimerActive");
    // A widget hidden explicitly stays hidden when its parent is shown, so the spiral does not
    // appear until code shows it.
    WDAldsTimerActive->hide();
    // The bar takes the spare width and the spiral keeps its own size. Hidden, the spiral takes no
    // room and the bar fills the row.
    progress->addWidget(WDAprbProgress, 1);
    progress->addWidget(WDAldsTimerActive);
    WDAlblReqFileInfo = Named(new QLabel, "WDAlblReqFileInfo");
    WDAlblInstructions = Named(new QLabel, "WDAlblInstructions");
    WDAlblInstructions->setWordWrap(true);
    WDAbtnLoadContinue = SheetButton("WDAbtnLoadContinue", "Continue Download");
    WDAbtnCancel = SheetButton("WDAbtnCancel", "Cancel Download");
    // The progress row is passed separately because it is a layout and the lines are widgets.
    CentredLines(column, {WDAlblCaption, WDAlblReqFileInfo, WDAlblInstructions}, progress,
                 ButtonRow({WDAbtnLoadContinue, WDAbtnCancel}));
    return sheet;
}

QWidget* TWeatherDlg2::BuildRequestCompleteSheet()
{
    auto* sheet = Named(new QWidget, "TabDataReqComplete");
    auto* column = new QVBoxLayout(sheet);
    WDRClblCaption = Named(new QLabel("Download Complete"), "WDRClblCaption");
    WDRClblCaption->setAlignment(Qt::AlignCenter);
    // Added before CentredLines puts in its first stretch, so the heading stays at the top while
    // the file lines are centred below it.
    column->addWidget(WDRClblCaption);
    WDRClblFilesCaption = Named(new QLabel, "WDRClblFilesCaption");
    WDRClblFilesCaption->setWordWrap(true);
    WDRClblFile1 = Named(new QLabel, "WDRClblFile1");
    WDRClblFile2 = Named(new QLabel, "WDRClblFile2");
    WDRCbtnLoadReturn = SheetButton("WDRCbtnLoadReturn", "Load and Return");
    WDRCbtnReturn = SheetButton("WDRCbtnReturn", "Return");
    CentredLines(column, {WDRClblFilesCaption, WDRClblFile1, WDRClblFile2}, nullptr, ButtonRow({WDRCbtnLoadReturn, WDRCbtnReturn}));
    return sheet;
}

QWidget* TWeatherDlg2::BuildDetailsSheet()
{
    auto* sheet = Named(new QWidget, "TabDataDetails");
    auto* row = new QHBoxLayout(sheet);
    WDDgrpDetails = Named(new QGroupBox, "WDDgrpDetails");
    auto* grid = new QGridLayout(WDDgrpDetails);
    // Creates a caption and, in the column to its right, the label for its value, and stores both
    // through the pointers given. Passing the members' addresses lets one call set up a whole
    // entry; the value label starts empty.
    const auto pair = [&](QLabel** caption, const char* captionName, const char* text, QLabel** value, const char* valueName,
                          int line, int column) {
        *caption = Named(new QLabel(text), captionName);
        grid->addWidget(*caption, line, column);
        // "Area:" is a heading over the four edges and has no value, so its call passes null and
        // ends here.
        if (!value) return;
        *value = Named(new QLabel, valueName);
        (*value)->setWordWrap(true);
        grid->addWidget(*value, line, column + 1, 1, column == 0 ? 3 : 1);
    };
    pair(&WDDlblModelCap, "WDDlblModelCap", "Model:", &WDDlblModel, "WDDlblModel", 0, 0);
    pair(&WDDlblDescCap, "WDDlblDescCap", "Description:", &WDDlblDescription, "WDDlblDescription", 1, 0);
    pair(&WDDlblPeriodCap, "WDDlblPeriodCap", "Forecast Period:", &WDDlblPeriod, "WDDlblPeriod", 2, 0);
    pair(&WDDlblParamsCap, "WDDlblParamsCap", "Parameters:", &WDDlblParams, "WDDlblParams", 3, 0);
    pair(&WDDlblCycloneCap, "WDDlblCycloneCap", "Cyclone Period:", &WDDlblCyclone, "WDDlblCyclone", 4, 0);
    pair(&WDDlblAreaCap, "WDDlblAreaCap", "Area:", nullptr, nullptr, 5, 0);
    pair(&WDDlblCovNorthCap, "WDDlblCovNorthCap", "North:", &WDDlblCovNorth, "WDDlblCovNorth", 6, 0);
    pair(&WDDlblCovSouthCap, "WDDlblCovSouthCap", "South:", &WDDlblCovSouth, "WDDlblCovSouth", 7, 0);
    pair(&WDDlblCovWestCap, "WDDlblCovWestCap", "West:", &WDDlblCovWest, "WDDlblCovWest", 6, 2);
    pair(&WDDlblCovEastCap, "WDDlblCovEastCap", "East:", &WDDlblCovEast, "WDDlblCovEast", 7, 2);
    // Columns 1 and 3 hold values and share the spare width, while the caption columns stay as
    // narrow as their text.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    row->addWidget(WDDgrpDetails, 1);
    WDDbtnBack = SheetButton("WDDbtnBack", "Back");
    row->addLayout(ButtonColumn({WDDbtnBack}));
    return sheet;
}

QWidget* TWeatherDlg2::BuildSaveRequestSheet()
{
    auto* sheet = Named(new QWidget, "TabDataSaveReq");
    auto* row = new QHBoxLayout(sheet);
    auto* texts = new QVBoxLayout;
    WDSVlblCaption = Named(new QLabel("Save Request File"), "WDSVlblCaption");
    WDSVlblInstructions = Named(new QLabel("Specify the directory where the request file should be saved."), "WDSVlblInstructions");
    // The sentence wraps, so the text column can stay at half the stretch of the directory tree
    // beside it.
    WDSVlblInstructions->setWordWrap(true);
    texts->addWidget(WDSVlblCaption);
    texts->addWidget(WDSVlblInstructions);
    // Keeps the heading and instructions together at the top, level with the start of the tree.
    texts->addStretch();
    row->addLayout(texts, 1);
    WDSVaxdDirectory = Named(new vcl::DirectoryTree, "WDSVaxdDirectory");
    row->addWidget(WDSVaxdDirectory, 2);
    WDSVbtnSelect = SheetButton("WDSVbtnSelect", "Select");
    WDSVbtnCancel = SheetButton("WDSVbtnCancel", "Cancel");
    row->addLayout(ButtonColumn({WDSVbtnSelect, WDSVbtnCancel}));
    return sheet;
}

QWidget* TWeatherDlg2::BuildLoadResponseSheet()
{
    auto* sheet = Named(new QWidget, "TabDataLoadResponse");
    auto* column = new QVBoxLayout(sheet);
    WDLRlblCaption = Named(new QLabel("Select one or more Response Files"), "WDLRlblCaption");
    column->addWidget(WDLRlblCaption);
    auto* row = new QHBoxLayout;
    // A separate tree from the one on the save sheet, so each sheet keeps a directory of its own.
    WDLRaxdDirectory = Named(new vcl::DirectoryTree, "WDLRaxdDirectory");
    WDLRlsbFiles = Named(new QListWidget, "WDLRlsbFiles");
    // Extended selection lets the operator pick several files with Ctrl or Shift, as the heading
    // offers. A handler must therefore expect more than one selected item.
    WDLRlsbFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    row->addWidget(WDLRaxdDirectory, 2);
    row->addWidget(WDLRlsbFiles, 2);
    WDLRbtnSelect = SheetButton("WDLRbtnSelect", "Select");
    WDLRbtnCancel = SheetButton("WDLRbtnCancel", "Cancel");
    row->addLayout(ButtonColumn({WDLRbtnSelect, WDLRbtnCancel}));
    // The stretch gives the height to the tree and the list, and the heading keeps its own.
    column->addLayout(row, 1);
    return sheet;
}

// The file list's info buttons and DLTimer are created outside these builders and must exist by
// now too. connect merely warns about a null sender and leaves the event without a handler, while
// the OnDirectoryChange assignment dereferences its tree directly.
void TWeatherDlg2::BindDownloadEvents()
{
    connect(WDLbtnSelInfo, &QPushButton::clicked, this, [this] { WDLbtnSelInfoClick(); });
    connect(WDLbtnCurInfo, &QPushButton::clicked, this, [this] { WDLbtnCurInfoClick(); });
    connect(WDDbtnBack, &QPushButton::clicked, this, [this] { WDDbtnBackClick(); });
    // activated comes from the operator's choice, even when the same entry is picked again.
    // Filling the box or setting its index from code does not raise it, for this box and the two
    // below.
    connect(WDScmbModel, &QComboBox::activated, this, [this] { WDScmbModelClick(); });
    // Unlike activated, itemChanged is also raised when code changes an item already in the list,
    // such as its text or check state. Code that ticks parameters therefore runs this handler too,
    // unless the list's signals are blocked.
    connect(WDSclbParams, &QListWidget::itemChanged, this, [this] { WDSclbParamsClickCheck(); });
    connect(WDScmbPeriod, &QComboBox::activated, this, &TWeatherDlg2::WDScmbPeriodChange);
    connect(WDScmbTimeStep, &QComboBox::activated, this, &TWeatherDlg2::WDScmbTimeStepChange);
    connect(WDSchbCyclones, &QCheckBox::clicked, this, &TWeatherDlg2::WDSchbCyclonesClick);
    connect(WDSbtnStart, &QPushButton::clicked, this, [this] { WDSbtnStartClick(); });
    connect(WDSbtnBack, &QPushButton::clicked, this, [this] { WDSbtnBackClick(); });
    connect(WDSbtnMapCoverage, &QPushButton::clicked, this, [this] { WDSbtnMapCoverageClick(); });
    connect(WDAbtnLoadContinue, &QPushButton::clicked, this, [this] { WDAbtnLoadContinueClick(); });
    connect(WDAbtnCancel, &QPushButton::clicked, this, [this] { WDAbtnCancelClick(); });
    // The timer drives the request sheet for as long as it runs; HideDataPage stops it, so closing
    // the page ends these calls.
    connect(DLTimer, &QTimer::timeout, this, [this] { DLTimerTimer(); });
    connect(WDRCbtnReturn, &QPushButton::clicked, this, [this] { WDRCbtnReturnClick(); });
    connect(WDRCbtnLoadReturn, &QPushButton::clicked, this, [this] { WDRCbtnLoadReturnClick(); });
    connect(WDSVbtnSelect, &QPushButton::clicked, this, [this] { WDSVbtnSelectClick(); });
    connect(WDSVbtnCancel, &QPushButton::clicked, this, [this] { WDSVbtnCancelClick(); });
    // A plain callback and not a signal, so Qt does not disconnect it when the dialog goes. It
    // holds this, and the tree must not call it after the dialog is destroyed.
    WDLRaxdDirectory->OnDirectoryChange = [this] { WDLRaxdDirectoryChange(); };
    connect(WDLRbtnSelect, &QPushButton::clicked, this, [this] { WDLRbtnSelectClick(); });
    connect(WDLRbtnCancel, &QPushButton::clicked, this, [this] { WDLRbtnCancelClick(); });
}

}  // namespace korvan::weather
