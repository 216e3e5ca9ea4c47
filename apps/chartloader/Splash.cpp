/*
 * Builds the start-up window from fixed pixel positions and feeds its list of steps. The start-up
 * code adds lines and later asks KeepOpen() whether it may hide the window itself. Once a line has
 * asked for the window to stay, hiding is left to the Continue button.
 */
#include "apps/chartloader/Splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "chartloading/dialogs/ChartLoaderNames.h"
#include "platform/win/Trace.h"

namespace korvan::chartloader {

namespace {

constexpr int kContinueHeight = 34;

// The splash picture: a sea-blue gradient with a faint chart grid.
QPixmap SplashPicture(int width, int height)
{
    QPixmap picture(width, height);
    QPainter paint(&picture);
    QLinearGradient sea(0, 0, 0, height);
    sea.setColorAt(0.0, QColor(0x0B, 0x2E, 0x59));
    sea.setColorAt(1.0, QColor(0x1F, 0x6F, 0x9F));
    paint.fillRect(picture.rect(), sea);
    // White at 40 of 255 opacity. For 439 x 286 the loops draw verticals at 0, 40, ... 400 and
    // horizontals at 0, 40, ... 280.
    paint.setPen(QPen(QColor(255, 255, 255, 40), 1));
    for (int x = 0; x < width; x += 40) paint.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += 40) paint.drawLine(0, y, width, y);
    return picture;
}

QFont PixelFont(int pixels, bool bold)
{
    QFont font;
    // Sized in pixels, not points, so that the text fits the fixed geometry whatever the screen's
    // resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

TfrmSplash::TfrmSplash(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmSplash");
    setWindowTitle("Splash");
    setFont(PixelFont(11, false));
    setFixedSize(kWidth, kHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));

    // Siblings made later are stacked above earlier ones, so the picture has to be made before the
    // two labels that lie on it.
    Image1 = new QLabel(this);
    Image1->setGeometry(0, 0, kWidth, kPictureHeight);
    Image1->setPixmap(SplashPicture(kWidth, kPictureHeight));
    LabelAppName = new QLabel(this);
    LabelAppName->setFont(PixelFont(24, true));
    LabelAppName->setStyleSheet("color: white; background: transparent");
    LabelAppName->setGeometry(16, 150, kWidth - 32, 34);
    txVer = new QLabel(this);
    txVer->setFont(PixelFont(13, true));
    txVer->setStyleSheet("color: white; background: transparent");
    txVer->setGeometry(16, 188, kWidth - 32, 20);

    // The panel is 401 - 286 = 115 pixels high. The memo fills it at first, and the hidden
    // Continue panel waits over its lowest 34 pixels, from 81 down.
    auto* panel = new QWidget(this);
    panel->setGeometry(0, kPictureHeight, kWidth, kHeight - kPictureHeight);
    MemoInfo = new QPlainTextEdit(panel);
    MemoInfo->setReadOnly(true);
    MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInfo->setGeometry(0, 0, kWidth, panel->height());
    MemoInfo->setPlainText("Starting application...");
    PanelContinue = new QWidget(panel);
    PanelContinue->setGeometry(0, panel->height() - kContinueHeight, kWidth, kContinueHeight);
    ButtonContinue = new QPushButton("Continue", PanelContinue);
    ButtonContinue->setGeometry(0, 0, kWidth, kContinueHeight);
    PanelContinue->hide();
    connect(ButtonContinue, &QPushButton::clicked, this, [this] { ButtonContinueClick(); });

    keepOpen_ = false;
    txVer->setText(QString("Ver. %1").arg(chartloading::kVersion));
    LabelAppName->setText(chartloading::kProgramName);
}

void TfrmSplash::SplashAddLine(const std::string& text, bool keepOpen)
{
    win::Trace("TfrmSplash::SplashAddLine", text);
    MemoInfo->appendPlainText(QString::fromStdString(text));
    MemoInfo->verticalScrollBar()->setValue(MemoInfo->verticalScrollBar()->maximum());
    // The message loop does not run yet: the list repaints itself.
    if (isVisible()) MemoInfo->repaint();
    // Only the first such line changes the layout: the memo shrinks from 115 to 81 pixels to clear
    // the button. Without the check on keepOpen_ each further one would take another 34. Nothing
    // sets the flag back.
    if (keepOpen && !keepOpen_) {
        keepOpen_ = true;
        MemoInfo->setFixedHeight(MemoInfo->height() - PanelContinue->height());
        PanelContinue->show();
    }
}

// keepOpen_ stays true: pressing Continue hides the window but does not undo the request.
void TfrmSplash::ButtonContinueClick() { hide(); }

}  // namespace korvan::chartloader
