/*
 * Shows the saved screenshots in a narrow tool window docked to the main window's bottom, where
 * they can be taken, viewed and exported. The file names read from the screenshots folder and the
 * list rows run in parallel, so a row number indexes both. Whether the list is open is kept only
 * in the list button's caption, so code that changes the caption or reloads the names must then
 * call Update, which derives the layout, height and position from the two. Pictures are displayed
 * by the main window, which is also told when this window hides.
 */
#include "reports/windows/TScreenDlg.h"

#include <QFontMetrics>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <initializer_list>

#include "core/frame/FrameDecorator.h"
#include "core/helpers/Formatting.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"
#include "reports/windows/ScreenshotList.h"

namespace korvan::reports {

namespace {

constexpr int kWidth = 158;
constexpr int kNonClientHeight = 33;  // the caption and border
constexpr int kItemHeight = 22;
constexpr int kButtonHeight = 27;
constexpr int kLongestList = 500;
// The panel's layout per state: the buttons' tops and the panel's height.
struct PanelLayout {
    // Tops are pixels from the panel's upper edge, so 0 is a visible first row and only a negative
    // value hides a button.
    int list, show, take, close, height;  // -1: hidden
};
constexpr PanelLayout kNoNames{-1, -1, 0, 28, 55};
constexpr PanelLayout kListClosed{0, -1, 28, 55, 81};
constexpr PanelLayout kListOpen{0, 28, 55, 83, 109};

void Place(QPushButton* button, int top, int width)
{
    button->setVisible(top >= 0);
    if (top >= 0) button->setGeometry(0, top, width, kButtonHeight);
}

const PanelLayout& LayoutOf(size_t names, bool listOpen)
{
    if (names == 0) return kNoNames;
    return listOpen ? kListOpen : kListClosed;
}

}  // namespace

// Update comes last because it measures and places the widgets created above. With no names loaded
// yet it leaves just the screenshot and Close buttons, at a window height of 55 + 33 = 88.
TScreenDlg::TScreenDlg(MainWindowForScreenshots& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(mainWindow)
{
    setObjectName("ScreenDlg");
    setWindowTitle("Screenshots");
    // Closing this window must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(vcl::FormFont("Haettenschweiler", 20));
    ListBoxScreens = new QListWidget(this);
    ListBoxScreens->setObjectName("ListBoxScreens");
    ListBoxScreens->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxScreens->setUniformItemSizes(true);
    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName("PanelBottom");
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, PanelBottom);
        b->setObjectName(name);
        return b;
    };
    ButtonList = button("ButtonList", ShowListText);
    ButtonShowScreen = button("ButtonShowScreen", "Show");
    ButtonScreenshot = button("ButtonScreenshot", TakeScreenshotText);
    ButtonClose = button("ButtonClose", "Close");
    ButtonClose->setDefault(true);
    setFixedWidth(kWidth);
    BindEvents();
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    Update();
}

void TScreenDlg::BindEvents()
{
    connect(ButtonList, &QPushButton::clicked, this, [this] { ButtonListClick(); });
    connect(ButtonShowScreen, &QPushButton::clicked, this, [this] { ButtonShowScreenClick(); });
    connect(ButtonScreenshot, &QPushButton::clicked, this, [this] { ButtonScreenshotClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    // A click or a key in the list: the selection and the current line change (in that order).
    connect(ListBoxScreens, &QListWidget::itemSelectionChanged, this, [this] { ListBoxScreensClick(); });
    // Selection and current line are signalled separately, and a handler run on one may still see
    // the old value of the other. Both therefore lead to the same handler, whose second run sees
    // the two settled.
    connect(ListBoxScreens, &QListWidget::currentRowChanged, this, &TScreenDlg::ListBoxScreensKeyPress);
}

std::filesystem::path TScreenDlg::ScreensFolder() const { return win::ProgramPath("Screens"); }

int TScreenDlg::WindowHeight() const { return height() + kNonClientHeight; }

// Window heights count the fixed 33 pixels on top of Qt's client height, so 114 here gives a
// client height of 81.
void TScreenDlg::SetWindowHeight(int windowHeight) { resize(width(), windowHeight - kNonClientHeight); }

// Both captions of each switching button are measured, not just the present one, so the width
// stays put when a caption changes. With 20 pixels of frame, a 150 pixel caption gives 170, while
// one of 100 leaves the minimum of 158.
int TScreenDlg::FormWidth() const
{
    // A button's own part of its width besides its caption, in the present font and style.
    const QFontMetrics metrics = ButtonClose->fontMetrics();
    const int frame = ButtonClose->sizeHint().width() - metrics.horizontalAdvance(ButtonClose->text());
    int width = kWidth;
    for (const QString& caption : {ShowListText, HideListText, TakeScreenshotText, ExportText, ButtonShowScreen->text(),
                                   ButtonClose->text()})
        width = std::max(width, frame + metrics.horizontalAdvance(caption));
    return width;
}

bool TScreenDlg::ListOpen() const { return ButtonList->text() != ShowListText; }

void TScreenDlg::LoadScreenList()
{
    // Signals stay blocked for the whole reload, otherwise clearing and reselecting would run the
    // click handler and could change the displayed picture.
    const QSignalBlocker quiet(ListBoxScreens);
    names_.clear();
    ListBoxScreens->clear();
    names_ = ListScreenshots(ScreensFolder());
    for (const std::string& name : names_) {
        // Each listed name must yield a moment, as the result is dereferenced directly.
        auto* item = new QListWidgetItem(ScreenshotListLine(*ScreenshotMoment(name)), ListBoxScreens);
        item->setSizeHint(QSize(0, kItemHeight));
    }
    if (names_.empty()) return;
    ListBoxScreens->scrollToBottom();
    ListBoxScreens->setCurrentRow(int(names_.size()) - 1, QItemSelectionModel::ClearAndSelect);
}

void TScreenDlg::Update()
{
    const size_t n = names_.size();
    // An empty list cannot be open, so the caption is reset before ListOpen reads it.
    if (n == 0) ButtonList->setText(ShowListText);
    const bool open = ListOpen();
    const PanelLayout& layout = LayoutOf(n, open);
    // The width is settled first because the buttons are placed with width().
    setFixedWidth(FormWidth());
    Place(ButtonList, layout.list, width());
    Place(ButtonShowScreen, layout.show, width());
    Place(ButtonScreenshot, layout.take, width());
    Place(ButtonClose, layout.close, width());
    PanelBottom->setFixedHeight(layout.height);
    // The minimum has to follow the layout before any resize: the open list's 109 would otherwise
    // stop the window from shrinking to 81.
    setMinimumHeight(layout.height);
    const int closedHeight = layout.height + kNonClientHeight;
    if (n == 0 || !open) {
        ListBoxScreens->hide();
        ButtonScreenshot->setText(TakeScreenshotText);
        SetWindowHeight(closedHeight);
    } else {
        ListBoxScreens->show();
        ButtonScreenshot->setText(ExportText);
        // A window already taller than the bare panel keeps its height, so a size set by dragging
        // survives. Otherwise room for the rows is added: 3 names give 142 + 70 = 212, while 30
        // names would need 664 and are capped at 500, giving 642.
        if (WindowHeight() <= closedHeight)
            SetWindowHeight(closedHeight + std::min(kItemHeight * int(n) + 4, kLongestList));
    }
    // Called directly because an unchanged window size brings no resize event, though the panel's
    // height may have changed. PlaceBottom follows as it needs the final height.
    resizeEvent(nullptr);
    PlaceBottom();
}

void TScreenDlg::resizeEvent(QResizeEvent* event)
{
    if (event != nullptr) QWidget::resizeEvent(event);
    const int panel = PanelBottom->height();
    PanelBottom->setGeometry(0, height() - panel, width(), panel);
    ListBoxScreens->setGeometry(0, 0, width(), std::max(0, height() - panel));
}

// The window's frame ends at the main window's bottom.
void TScreenDlg::PlaceBottom()
{
    const QRect main = main_.MainWindowFrame();
    move(x(), main.top() + main.height() - frameGeometry().height());
}

void TScreenDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restore, and must not reload the
    // list or close it.
    if (!event->spontaneous()) FormShow();
}

void TScreenDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void TScreenDlg::FormShow()
{
    ButtonScreenshot->setText(TakeScreenshotText);
    // The caption goes back first, so the window comes up with its list closed. Names are then
    // loaded before Update, which counts them.
    ButtonList->setText(ShowListText);
    LoadScreenList();
    Update();
    const QRect main = main_.MainWindowFrame();
    // Only x is set here, as Update has already chosen y. A main window at 0, 1920 wide, with a
    // right panel of 300 and a frame of 170 here gives x = 1450.
    move(main.left() + main.width() - frameGeometry().width() - main_.RightPanelWidth(), y());
}

void TScreenDlg::FormHide()
{
    main_.HidePicture();
    main_.ScreenshotsWindowHidden();
}

bool TScreenDlg::FormCanResize(int newWindowHeight) const
{
    // The least heights: 88 without names, 114 with the list closed, 142 with it open.
    return newWindowHeight >= LayoutOf(names_.size(), ListOpen()).height + kNonClientHeight;
}

void TScreenDlg::ButtonListClick()
{
    ButtonList->setText(ListOpen() ? ShowListText : HideListText);
    Update();
}

std::vector<int> TScreenDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : ListBoxScreens->selectionModel()->selectedRows()) rows.push_back(index.row());
    // Qt promises no order for selected rows. Sorting makes exports run in list order and back()
    // the lowest selected line.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TScreenDlg::ListBoxScreensClick()
{
    if (!ListBoxScreens->isVisible()) return;
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) {
        ButtonScreenshot->setEnabled(false);
        ButtonShowScreen->setEnabled(false);
        return;
    }
    ButtonScreenshot->setEnabled(true);
    if (selected.size() > 1) {
        ButtonShowScreen->setEnabled(false);
        return;
    }
    ButtonShowScreen->setEnabled(true);
    const int current = ListBoxScreens->currentRow();
    // The picture follows the selection only while one is already displayed; the Show button
    // brings up the first.
    if (main_.PictureVisible() && current >= 0 && current < int(names_.size())) {
        const std::string& name = names_[size_t(current)];
        main_.ShowPicture(ScreensFolder() / name, QString::fromStdString(name));  // a file that does not load is skipped
    }
}

// A key in the list moves its current line: as a click.
void TScreenDlg::ListBoxScreensKeyPress() { ListBoxScreensClick(); }

void TScreenDlg::ButtonShowScreenClick()
{
    const int current = ListBoxScreens->currentRow();
    // The current row is -1 when there is none, so it is checked before indexing the names.
    if (SelectedRows().size() > 1 || current < 0 || current >= int(names_.size())) return;
    const std::string& name = names_[size_t(current)];
    main_.ShowPicture(ScreensFolder() / name, QString::fromStdString(name));
}

void TScreenDlg::ButtonScreenshotClick()
{
    // The same button takes a screenshot while the list is closed and exports the selection while
    // it is open. After the first screenshot, Update can bring in the list button.
    if (!ListOpen()) {
        main_.TakeScreenshot();
        LoadScreenList();
        Update();
        return;
    }
    const std::vector<int> selected = SelectedRows();
    if (selected.empty()) return;
    vcl::FileDialogRequest SaveDialog1;
    SaveDialog1.fileName = names_[size_t(selected.back())];
    SaveDialog1.filter = "Jpg Image (*.jpg)|*.jpg";
    SaveDialog1.overwritePrompt = true;
    const std::optional<std::string> chosen = vcl::FileDialogService().Save(SaveDialog1);
    if (!chosen) return;
    const std::filesystem::path target(*chosen);
    int copied = 0;
    for (int row : selected) {
        const std::string& name = names_[size_t(row)];
        // A single file gets the chosen name. For several, only the chosen folder counts and each
        // keeps its own name.
        const std::filesystem::path to = selected.size() == 1 ? target : target.parent_path() / name;
        std::error_code ec;
        // Overwriting has to be allowed here too, or a replacement agreed to in the dialog would
        // fail. The error code form reports failure without throwing.
        std::filesystem::copy_file(ScreensFolder() / name, to, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::string reason = ec.message();
            std::erase(reason, '\n');
            vcl::ShowMessageBox("Could not export screenshots\n Reason: " + reason, "Screenshot Export Error", vcl::MB_OK);
            // The first failure ends the export, but files already copied stay and are still
            // reported: if the third of three fails, the error is followed by a message for 2.
            break;
        }
        ++copied;
    }
    if (copied == 1) vcl::ShowMessageBox("Screenshot successfully exported.", "KORVAN", vcl::MB_OK);
    else if (copied > 1) vcl::ShowMessageBox(core::FormatText("%d screenshots successfully exported.", copied), "KORVAN", vcl::MB_OK);
}

// Closing only hides the window, which leads through hideEvent to FormHide, and the object remains
// for the next show.
void TScreenDlg::ButtonCloseClick() { close(); }

// Escape, and Enter outside the list, close the window (its Close button is default and cancel).
void TScreenDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape || (enter && !ListBoxScreens->hasFocus())) {
        ButtonCloseClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace korvan::reports
