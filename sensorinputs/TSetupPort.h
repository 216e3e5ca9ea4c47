#pragma once
// The sensor inputs window "Nmea data inputs": a small floating window, always on top, that
// shows for the first 15 sensor sources which input each comes from, the sentence kind it is
// configured for, its description and whether data arrives, and lets the operator choose the
// primary position source and whether both positions are drawn. It edits no port settings.
//
// One instance for the whole run, created with the other windows and hidden and shown many
// times. The main window's button btnNmeaData toggles it (ToggleFromButton) and the main
// window's one-second timer calls Update while it is visible.

#include <QPointer>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;

namespace korvan::vcl {
class Panel;
class StringGrid;
struct GridDrawState;
}  // namespace korvan::vcl

namespace korvan::sensorinputs {

class TSetupPort : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 444;
    static constexpr int kClientHeight = 484;
    static constexpr std::array<int, 5> kColWidths = {102, 61, 45, 148, 61};
    static constexpr int kGridRows = 16;  // titles and slots 0..14
    static constexpr int kRowHeight = 24;

    // cbPos items.
    enum PositionItem : int { kItemPosition1 = 0, kItemPosition2 = 1, kItemDeadRecon = 2 };

    explicit TSetupPort(QWidget* parent = nullptr);
    ~TSetupPort() override;

    // Components.
    vcl::Panel* Panel1 = nullptr;
    vcl::StringGrid* SensorGrid = nullptr;
    QLabel* tx1 = nullptr;
    QComboBox* cbPos = nullptr;
    QLabel* tx2 = nullptr;
    QCheckBox* ckBoth = nullptr;
    QPushButton* Button1 = nullptr;

    // Event handlers.
    // Rebuilds the grid, refreshes the status column, sets ckBoth and cbPos, and puts the
    // window's bottom edge on the main window's bottom edge.
    void FormShow(QObject* Sender);
    // The status column of rows 1..15 and whether the primary position may be chosen.
    void Update();
    // Releases the main window's btnNmeaData.
    void FormHide(QObject* Sender);
    void Button1Click(QObject* Sender);
    // ship_pos2_show from the check box; empties the own-ship track while the past-track
    // window shows the secondary position track.
    void ckBothClick(QObject* Sender);
    // Position 1 or 2 becomes the primary position; "Dead recon" is refused.
    void cbPosChange(QObject* Sender);
    // After the grid's own drawing: a rectangle one pixel outside the cell in the grey-text
    // colour.
    void SensorGridDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state);
    // A click on a row fed by the IEC 61162-450 input shows that input's window when hidden.
    void SensorGridMouseDown(QObject* Sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // Every key of the window first (key preview). key is a Qt::Key code; set to 0 when the
    // key goes no further.
    void FormKeyDown(QObject* Sender, int& key, Qt::KeyboardModifiers shift);

    // What the main window's btnNmeaData does: hides the window when it is visible, else
    // shows it. Returns whether the window is now shown (the button's down state).
    bool ToggleFromButton();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void BindEvents();
    // cbPos shows PrimaryPositionSource; a value outside 0..2 shows position 1 (ship_pos_swap
    // off) when position 1 is available, else position 2 (ship_pos_swap on).
    void ShowPrimaryPosition();
    static bool PrimaryChoiceAllowed();

    // The key event the window last previewed and the control it was sent to.
    const QEvent* previewedKey_ = nullptr;
    QPointer<QWidget> previewedBy_;
};

// The window the program created, or null.
TSetupPort* SetupPort();

// Empties the own-ship past track kept in the settings block: the ring index and the latitude
// of every entry become 0.
void EmptyOwnTrack();

}  // namespace korvan::sensorinputs
