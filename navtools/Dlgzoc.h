#pragma once
// "Zones Of Confidence": the table of the zones of confidence (CATZOC) of S-57 chart data, one
// row per category, with explanatory notes that a click on a heading or on certain cells opens
// over the table. Made once at start-up and afterwards only shown and hidden; the chart legend
// shows it from its "Quality" row. On every show it stands along the main window's bottom edge,
// as wide as the chart area that the side tool bar, the main panel and the chart legend leave.

#include <QDialog>

#include "navtools/ZocTable.h"

class QPushButton;
class QPlainTextEdit;

namespace korvan::vcl {
class Panel;
class StringGrid;
}  // namespace korvan::vcl

namespace korvan::navtools {

// What the window needs of the main window to place itself (screen pixels).
class ZocDlgWindow {
public:
    virtual ~ZocDlgWindow() = default;
    virtual QRect MainWindowRect() const = 0;  // frame included
    virtual int SideToolBarWidth() const = 0;  // 0 unless the tool bar stands at the side
    virtual int MainPanelWidth() const = 0;    // 0 while the main panel is hidden
    virtual int LegendWidth() const = 0;       // 0 while the chart legend is hidden
};

class TZocDlg : public QDialog {
    Q_OBJECT
public:
    // `window` may be null: the window then keeps where it is and its width.
    explicit TZocDlg(ZocDlgWindow* window, QWidget* parent = nullptr);

    void FormShow();
    void FormResize();
    void sgZocMouseDown(QPoint at);  // grid client pixels
    void ButtonCloseClick();
    void MemoInfoClick();

    // The note the panel shows (None while it is hidden).
    ZocNote ShownNote() const { return shownNote_; }

    korvan::vcl::StringGrid* sgZoc;
    korvan::vcl::Panel* PanelBottom;
    QPushButton* ButtonClose;
    korvan::vcl::Panel* PanelInfo;
    QPlainTextEdit* MemoInfo;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;  // Escape: the Close button
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();
    void WriteTexts();
    void sgZocDrawCell(QPainter& canvas, int col, int row, const QRect& rect);
    void ShowNote(ZocNote note);
    void HideNote();
    // Height of a text word-wrapped in a width with the table's note font, pixels.
    int WrappedHeight(const QString& text, int width) const;

    ZocDlgWindow* window_;
    ZocNote shownNote_ = ZocNote::None;
};

}  // namespace korvan::navtools
