/*
 * Lays out a small dialog at fixed pixel positions and lets the program's frame decorator enlarge
 * it. The constructor builds all the widgets but leaves the name and version labels empty;
 * showEvent fills them through FormShow. The newest instance is kept in a file-level pointer that
 * AboutWin hands out and the destructor clears.
 */
#include "chartloading/dialogs/Unitabout.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "chartloading/dialogs/ChartLoaderNames.h"
#include "core/frame/FrameDecorator.h"

namespace korvan::chartloading {

namespace {

TAboutWin* theAboutWin = nullptr;

// The application's font at `pixels`, of `family` when one is named.
QFont PixelFont(const char* family, int pixels, bool bold = false)
{
    // This is a copy, so the changes below leave the application's own font as it is.
    QFont font = QGuiApplication::font();
    if (family != nullptr) font.setFamily(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QPixmap ProgramPicture()
{
    QPixmap picture(32, 32);
    // A new QPixmap has undefined content, so it is filled before anything is drawn on it.
    picture.fill(QColor(0x0B, 0x2E, 0x59));
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(QPen(Qt::white, 2));
    // The circle spans 5 to 27 and so has its centre at 16, where the two lines cross; they run
    // from 3 to 29 and stick out 2 pixels on each side.
    paint.drawEllipse(QRectF(5, 5, 22, 22));
    paint.drawLine(16, 3, 16, 29);
    paint.drawLine(3, 16, 29, 16);
    return picture;
}

}  // namespace

TAboutWin::TAboutWin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("AboutWin");
    setWindowTitle("About");
    // Child widgets inherit this font unless they set their own, as the notices below do.
    setFont(PixelFont(nullptr, 20));
    setFixedSize(kWidth, kHeight);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The panel ends at y 216 (8 + 208), above the button, which starts at 225 (271 - 46).
    panel->setGeometry(8, 8, kWidth - 16, 208);
    auto* picture = new QLabel(panel);
    picture->setPixmap(ProgramPicture());
    picture->setGeometry(12, 12, 32, 32);
    Label1 = new QLabel(panel);
    Label1->setGeometry(56, 10, kWidth - 80, 26);
    LabelVersion = new QLabel(panel);
    LabelVersion->setGeometry(56, 40, kWidth - 80, 26);
    auto* line = new QFrame(panel);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(12, 76, kWidth - 40, 2);
    const char* notices[] = {
        "This product includes software developed by the OpenSSL Project",
        "for use in the OpenSSL Toolkit (http://www.openssl.org/).",
        "This product includes cryptographic software written by",
        "the original author of the SSLeay library.",
    };
    int y = 92;
    for (const char* notice : notices) {
        auto* label = new QLabel(notice, panel);
        label->setFont(PixelFont("Arial", 13));
        label->setGeometry(12, y, kWidth - 40, 20);
        // The pointers are compared, not the texts: the wider gap comes after the second notice,
        // which splits the four into two pairs at y 92, 114, 148 and 170.
        y += notice == notices[1] ? 34 : 22;
    }
    ButtonClose = new QPushButton("CLOSE", this);
    ButtonClose->setGeometry(kWidth - 128, kHeight - 46, 120, 38);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // With the program's own frame its border and caption go around the client area.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
    // Read after Install, since the frame's border and caption are known only then; with all
    // margins zero the size stays 513 x 271.
    const QMargins frame = contentsMargins();
    setFixedSize(kWidth + frame.left() + frame.right(), kHeight + frame.top() + frame.bottom());
    // Without a screen the position is left alone. On a 1920 x 1080 screen at the origin, a 513 x
    // 271 window goes to 959 - 256 = 703, 539 - 135 = 404.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    theAboutWin = this;
}

TAboutWin::~TAboutWin()
{
    // When a later instance has taken the pointer over, the end of an older one must not clear it.
    if (theAboutWin == this) theAboutWin = nullptr;
}

TAboutWin* AboutWin() { return theAboutWin; }

void TAboutWin::FormShow()
{
    Label1->setText(kProgramName);
    LabelVersion->setText(QString("Version %1").arg(kVersion));
}

void TAboutWin::showEvent(QShowEvent* event)
{
    // The labels are filled before the base class handles the event, so the dialog does not appear
    // with empty or old texts.
    FormShow();
    QDialog::showEvent(event);
}

}  // namespace korvan::chartloading
