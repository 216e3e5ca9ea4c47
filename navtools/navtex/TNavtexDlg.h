#pragma once
// "Navtex": the NAVTEX message window. It lists the messages of the NAVTEX ring that pass its
// transmitter area and message type filters and its age choice (New, 66 hr., All), newest
// first; a selected message opens in the text pane, where the operator keeps it from being
// overwritten, adds notes, prints it or moves the chart to its first position; "show mask"
// shows the message masks the receiver reported. Made once at start-up, shown and hidden by the
// main window's NAVTEX buttons; the main window's one-second tick calls RefreshList after new
// messages. The ring is written when the window hides after a change.

#include <QDialog>

#include <array>
#include <vector>

#include "navtools/navtex/NavtexList.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace korvan::vcl {
class Panel;
class StringGrid;
}  // namespace korvan::vcl

namespace korvan::navtools {

class MainWindowForNavtex;

// A check list of letters laid out in columns, top to bottom, as the filters show them.
class NavtexCheckList : public QWidget {
    Q_OBJECT
public:
    NavtexCheckList(const QString& letters, int columns, QWidget* parent);
    int Count() const { return int(items_.size()); }
    QCheckBox* Item(int i) const { return items_[size_t(i)]; }
    char Letter(int i) const { return letters_[size_t(i)]; }
    bool Checked(int i) const;
    void SetChecked(int i, bool on);
    int CheckedCount() const;
signals:
    void ClickCheck();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<QCheckBox*> items_;
    std::string letters_;
    int columns_;
};

class TNavtexDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGridRows = 301;

    // `window` may be null until the composition root connects it.
    explicit TNavtexDlg(MainWindowForNavtex* window, QWidget* parent = nullptr);
    bool Connected() const { return window_ != nullptr; }
    // The main window is going: the window no longer calls it.
    void Disconnect() { window_ = nullptr; }

    void FormShow();
    void FormHide();
    void RefreshList();
    void GridSelectCell(int col, int row, bool& canSelect);
    void GridMouseDown(Qt::MouseButton button, QPoint at);  // grid client pixels
    void GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, bool selected);
    void cklAreaClickCheck();
    void cklTypeClickCheck();
    void btnAllAreasClick();
    void btnAllTypesClick();
    void rbNewClick();
    void rb66Click();
    void rbAllClick();
    void btnShowMaskClick();
    void btnKeepClick();
    void btnChartClick();
    void btnPrintClick();
    void btnNoteClick();
    void EditNoteChange();
    void EditNoteKeyDown(int key);
    void ButtonAddNoteClick();
    void ButtonCancelNoteClick();

    // The ring index of a grid row's message, -1 none.
    int RowIndex(int row) const;
    // The message at `ringIndex`, picked by its marker on the chart: the window is shown with the
    // message's row selected and its text pane open; false, with nothing changed, when the list
    // does not hold the message.
    bool OpenMessageFromChart(int ringIndex);
    int CurrentRow = -1;
    int LastClickedRow = -1;
    int SelectedIndex = -1;
    bool Dirty = false;
    int KeptCount = 0;
    int NewCount = 0;
    bool FilterChanging = false;

    QWidget* PanelLeft;
    QLabel *lblArea, *lblType;
    NavtexCheckList *cklArea, *cklType;
    QPushButton *btnAllAreas, *btnAllTypes;
    QRadioButton *rbNew, *rb66, *rbAll;
    QToolButton* btnShowMask;
    vcl::StringGrid* Grid;
    QPlainTextEdit* Memo1;
    QPushButton *btnPrint, *btnKeep, *btnChart, *btnNote;
    vcl::Panel* PanelNote;
    QLineEdit* EditNote;
    QPushButton *ButtonAddNote, *ButtonCancelNote;
    QPlainTextEdit* MemoMask;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();
    void LayOut();
    void ShowPane(bool shown);
    void FiltersChanged(NavtexCheckList& list, QPushButton& allNone, bool areas);
    void AgeChanged(bool show66Hours, bool showAll);
    void SelectFirstRow();
    // The grid row (1..300) that lists the message at `ringIndex` under its identifier; -1 none.
    int ListedRow(int ringIndex) const;
    void FillMaskMemo();
    NavtexListFilter Filter() const;

    MainWindowForNavtex* window_;
    std::array<int, kGridRows> rowIndex_{};
};

}  // namespace korvan::navtools
