/*
 * Draws the start-up window and keeps one program-wide instance of it. ShowSplash makes the window
 * and runs the event loop once; showing it leads through showEvent to FormShow, which has the
 * versions detected and then fills the version label. Status texts from other start-up code arrive
 * through SetSplashStatus, which does nothing while there is no window. KeepSplashOver ties the
 * window to the main window until DestroySplash deletes it.
 */
#include "core/startup/Splash.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <cmath>
#include <optional>

#include "core/settings/IniGlobals.h"
#include "core/settings/ProgramForSettings.h"
#include "core/CoreNeeds.h"
#include "core/startup/StartupNeeds.h"

namespace korvan::core {

// Owning pointer: the window ShowSplash makes has no parent to delete it, so DestroySplash has to.
TfrmSplash* frmSplash = nullptr;

namespace {

constexpr QColor kCream(0xFF, 0xF5, 0xD7);

// The label belongs to `parent`, which deletes it. Its width ends 8 pixels short of the right
// edge: at x = 36 it is 440 - 36 - 8 = 396 pixels.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, int x, int y, int pixelSize)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kCream);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setAutoFillBackground(false);
    label->move(x, y);
    label->resize(TfrmSplash::kClientWidth - x - 8, pixelSize + 4);
    return label;
}

}  // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmSplash");
    setAttribute(Qt::WA_ShowWithoutActivating);  // it takes no key from the windows under it
    // The window takes the height of its picture, which is drawn to the client size.
    setFixedSize(kClientWidth, kClientHeight);
    txInfo = MakeLabel(this, "txInfo", "Process start", 36, 268, 11);
    txVer = MakeLabel(this, "txVer", "Ver. 4.7.1", 36, 164, 13);
    txOwner1 = MakeLabel(this, "txOwner1", "Brisline KORVAN", 37, 184, 13);
    txOwner2 = MakeLabel(this, "txOwner2", "Electronic chart display and information system", 36, 204, 13);
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->hide();
    // Half the client size, 220 by 143 pixels, is taken off so that the two centres meet. Without
    // a screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
    BindEvents();
}

void TfrmSplash::BindEvents()
{
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(btnOK); });
}

void TfrmSplash::SetStatusText(const std::string& text)
{
    // A text that arrives while the window is hidden is dropped, not kept for the next showing.
    if (isVisible()) txInfo->setText(QString::fromStdString(text));
    txInfo->repaint();
}

void TfrmSplash::FormShow(QObject*)
{
    // The detection has to come first, because CurrentChartEngineVersion below reads its result.
    // Without chart support the label is still written, from the version known so far.
    if (ChartSupportForCore* support = ChartSupportFor("TfrmSplash::FormShow")) support->DetectComponentVersions();
    txVer->setText(QString::fromStdString(SplashVersionText(CurrentChartEngineVersion())));
}

// Closing does not delete the object, so frmSplash stays valid until DestroySplash.
void TfrmSplash::btnOKClick(QObject*) { close(); }

void TfrmSplash::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored, and must not start the detection again.
    if (!event->spontaneous() && !standingOver_) FormShow(this);
}

// The picture: a night sea under a dusk sky with a compass rose, in the program's colours.
void TfrmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, width(), height());
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(0x0B, 0x1F, 0x3A));
    sky.setColorAt(0.55, QColor(0x12, 0x3C, 0x63));
    sky.setColorAt(1.0, QColor(0x06, 0x12, 0x24));
    p.fillRect(all, sky);

    // Horizon and swell lines.
    p.setPen(QPen(QColor(0x4F, 0x86, 0xB0), 1.2));
    // The gaps widen downwards: y is 118, 127, 138 and 151.
    for (int i = 0; i < 4; ++i) {
        const double y = 118 + i * 8.0 + i * i;
        QPainterPath wave(QPointF(0, y));
        for (int x = 0; x <= width(); x += 20)
            wave.quadTo(QPointF(x + 10, y - 3), QPointF(x + 20, y));
        p.drawPath(wave);
    }

    // Compass rose at the upper right.
    const QPointF c(352, 84);
    p.setPen(QPen(kCream, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 54, 54);
    p.drawEllipse(c, 46, 46);
    // Angles run clockwise from the top, hence sine for x and negated cosine for y. The ticks end
    // on the inner ring, radius 46, and are 10 long at multiples of 90 degrees, 4 at the other
    // multiples of 30 and 2 elsewhere.
    for (int deg = 0; deg < 360; deg += 10) {
        const double a = deg * M_PI / 180.0;
        const double inner = deg % 90 == 0 ? 36 : (deg % 30 == 0 ? 42 : 44);
        p.drawLine(QPointF(c.x() + inner * std::sin(a), c.y() - inner * std::cos(a)),
                   QPointF(c.x() + 46 * std::sin(a), c.y() - 46 * std::cos(a)));
    }
    // Each point is a triangle with its tip 40 from the centre and a base 14 wide through the
    // centre. The one for q = 0 points up and is red.
    for (int q = 0; q < 4; ++q) {
        const double a = q * M_PI / 2;
        const double side = a + M_PI / 2;
        QPolygonF point;
        point << QPointF(c.x() + 40 * std::sin(a), c.y() - 40 * std::cos(a))
              << QPointF(c.x() + 7 * std::sin(side), c.y() - 7 * std::cos(side))
              << c << QPointF(c.x() - 7 * std::sin(side), c.y() + 7 * std::cos(side));
        p.setBrush(q == 0 ? QColor(0xE0, 0x40, 0x30) : kCream);
        p.drawPolygon(point);
    }

    // Program name.
    QFont title = font();
    title.setPixelSize(40);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kCream);
    p.drawText(QRectF(34, 60, 260, 50), Qt::AlignLeft | Qt::AlignVCenter, "KORVAN");
}

std::string SplashVersionText(int chartEngineVersion)
{
    std::string text = kProgramVersionText;
    const char* digit = chartEngineVersion < 502 ? ".1." : ".2.";
    // The bound keeps the look-ahead of three characters inside the text, even when the text is
    // shorter than that. The replacement is as long as what it replaces and ends in a dot again,
    // so ".x.x." becomes ".1.1." in one pass.
    for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
        if (text[i] == '.' && (text[i + 1] == 'x' || text[i + 1] == 'X') && text[i + 2] == '.')
            text.replace(i, 3, digit);
    }
    return text;
}

void ShowSplash()
{
    // Without this a second call would lose the only pointer to the first window.
    DestroySplash();
    frmSplash = new TfrmSplash();
    frmSplash->show();
    QCoreApplication::processEvents();
}

void TfrmSplash::StandOver(QWidget& mainWindow)
{
    // A window manager stacks a window over the one it is transient for; stay-on-top alone
    // does not hold it over a main window that covers the whole screen without a frame.
    mainWindow.winId();
    // winId creates the native window if there is none yet; until then windowHandle returns null
    // and there is nothing to tie together.
    winId();
    QWindow* own = windowHandle();
    if (own == nullptr || own->transientParent() == mainWindow.windowHandle()) return;
    own->setTransientParent(mainWindow.windowHandle());
    // An X window manager learns of it only as the window is mapped: shown again, without a
    // repaint between, and the window that had the keys keeps them.
    if (!isVisible() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    // Read before hide, which can pass the activation to another window.
    QWidget* active = QApplication::activeWindow();
    // showEvent runs inside show, so the flag must be set around it; otherwise FormShow would run
    // a second time.
    standingOver_ = true;
    hide();
    show();
    standingOver_ = false;
    if (active != nullptr && active != this) active->activateWindow();
}

void KeepSplashOver(QWidget& mainWindow)
{
    if (frmSplash != nullptr) frmSplash->StandOver(mainWindow);
}

void SetSplashStatus(const std::string& text)
{
    if (frmSplash != nullptr) frmSplash->SetStatusText(text);
}

void DestroySplash()
{
    // Deleting null does nothing, so a call without a splash window is harmless.
    delete frmSplash;
    frmSplash = nullptr;
}

int CurrentChartEngineVersion()
{
    // The fallback covers both cases, no settings connected and settings that report no version.
    // As 402 is below 502, the version label then gets ".1.".
    const ProgramForSettings* settings = ConnectedCoreNeeds().settings;
    const std::optional<int> version = settings ? settings->ChartEngineVersion() : std::nullopt;
    return version.value_or(402);  // the start value until the detection ran
}

}  // namespace korvan::core
