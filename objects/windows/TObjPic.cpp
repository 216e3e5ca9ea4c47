/*
 * Shows one picture in a stay-on-top window at the bottom of the screen, scaled up or down in
 * steps by the buttons or the mouse wheel. Open stores the picture and leads to FormShow, which
 * sets the opening size; the step buttons then work from the label's current size. All of these go
 * through SetBoundsAtBottom, and the resize event lays out the label and buttons. Sizes passed
 * between the methods are client sizes, and ResizeClient alone adds the frame. Closing only hides
 * the window, so it can be opened again with another picture.
 */
#include "objects/windows/TObjPic.h"

#include <QKeyEvent>
#include <QScreen>
#include <QWheelEvent>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/MessageBoxes.h"

namespace korvan::objects {

namespace {

constexpr int kSideToolBarLeft = 82;
// The picture height plus the button row: 500 + 37.
constexpr int kOpenHeight = 537;
constexpr int kPictureHeight = 500;
constexpr int kFrameWidth = 12;     // window width less the picture's
constexpr int kButtonRowHeight = 37;  // window height less the picture's
constexpr int kLargest = 900;        // "+" does nothing above this height
constexpr int kSmallest = 200;       // "-" does nothing below this height
constexpr int kStepButton = 18;
constexpr int kWideButton = 113;

}  // namespace

TObjPic::TObjPic(MainWindowForPictureWindow& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(mainWindow)
{
    setObjectName("ObjPic");
    setWindowTitle("ObjPic");
    setAutoFillBackground(true);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    // The label stretches the pixmap to its own shape, so the proportions depend on the window
    // sizes computed below.
    Image1->setScaledContents(true);
    Button1 = new QPushButton("+", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("-", this);
    Button2->setObjectName("Button2");
    for (QPushButton* b : {Button1, Button2}) b->setFixedSize(kStepButton, kStepButton);
    ButtonRemovePic = new QPushButton("Remove Picture", this);
    ButtonRemovePic->setObjectName("ButtonRemovePic");
    ButtonClose = new QPushButton("Close", this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    for (QPushButton* b : {ButtonRemovePic, ButtonClose}) b->setFixedWidth(kWideButton);
    // A dialog frame with the system menu: the sizes below are the client area's.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
    // Read after the decorator is installed, so that the minimum width includes the margins of a
    // painted frame.
    const QMargins frame = contentsMargins();
    setMinimumWidth(kStepButton + 2 * kWideButton + frame.left() + frame.right());
    ResizeClient(kPictureHeight + kFrameWidth, kOpenHeight);
    BindEvents();
}

void TObjPic::BindEvents()
{
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(ButtonRemovePic, &QPushButton::clicked, this, [this] { ButtonRemovePicClick(); });
}

// The picture must be stored before the window shows, because FormShow takes the proportions from
// it. A window already visible gets no new show event, so FormShow is called directly.
void TObjPic::Open(const QString& caption, const QImage& picture, bool objectPicture)
{
    setWindowTitle(caption);
    picture_ = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
    ButtonRemovePic->setVisible(objectPicture);
    if (isVisible()) FormShow();
    else show();
    raise();
}

void TObjPic::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, as on restoring a minimized window;
    // skipping them keeps the size the operator has stepped to.
    if (!event->spontaneous()) FormShow();
}

// Without a picture (nothing loaded, height 0) the picture area is square.
void TObjPic::FormShow()
{
    const double aspect =
        picture_.height() > 0 ? double(picture_.width()) / double(picture_.height()) : 1.0;
    // The height is fixed and the width follows the picture: 800 x 600 gives int(666.67 + 12) =
    // 678 by 537.
    SetBoundsAtBottom(int(aspect * kPictureHeight + kFrameWidth), kOpenHeight);
}

void TObjPic::Button1Click()
{
    // The height is tested before the step, so the last step may pass the limit: from 537 the
    // heights run 637, 757, 901, and then "+" stops.
    if (contentsRect().height() > kLargest) return;
    SetBoundsAtBottom(int(Image1->width() * 1.2 + kFrameWidth), int(Image1->height() * 1.2 + kButtonRowHeight));
}

void TObjPic::Button2Click()
{
    if (contentsRect().height() < kSmallest) return;
    // Undoes a step of 1.2, but fractions are cut off: "-" then "+" takes the height from 537 to
    // 453 and back to 536.
    SetBoundsAtBottom(int(Image1->width() * 5.0 / 6.0 + kFrameWidth),
                      int(Image1->height() * 5.0 / 6.0 + kButtonRowHeight));
}

void TObjPic::FormMouseWheel(int delta)
{
    if (delta > 0) Button1Click();
    else Button2Click();
}

void TObjPic::ButtonCloseClick() { hide(); }

void TObjPic::ButtonRemovePicClick()
{
    // Without the information window nothing is asked and the picture stays open. Any answer but
    // Yes also leaves both the link and the window as they are.
    if (!main_.InformationWindowExists()) return;
    if (vcl::ShowMessageBox("Are you sure you want to remove this picture link?", "Remove Picture link?",
                            vcl::MB_YESNO) != vcl::IDYES)
        return;
    main_.RemoveObjectPictureLink();
    hide();
}

bool TObjPic::FormCanResize(int width) const
{
    // Takes a client width, without the frame; the least accepted is 18 + 113 + 113 = 244.
    return width >= Button2->width() + ButtonClose->width() + ButtonRemovePic->width();
}

// A width that is too small leaves the size unchanged, but the window is still moved. The move
// comes last because it needs the new outer height: 567 on a screen 1080 high puts the top at 513.
void TObjPic::SetBoundsAtBottom(int width, int height)
{
    if (FormCanResize(width)) ResizeClient(width, height);
    const int screenHeight = screen() != nullptr ? screen()->geometry().height() : this->height();
    move(main_.SideToolBar() ? kSideToolBarLeft : 0, screenHeight - frameGeometry().height());
}

void TObjPic::ResizeClient(int width, int height)
{
    // The program's own frame, when painted, lies around the client area.
    resize(QSize(width, height).grownBy(contentsMargins()));
}

void TObjPic::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Measured from the contents rectangle, so a painted frame stays uncovered. A client area of
    // 512 x 537 gives a 500 x 500 label and a button row starting 506 below its top.
    const QRect client = contentsRect();
    const int x = client.left(), y = client.top(), w = client.width(), h = client.height();
    Image1->setGeometry(x + kFrameWidth / 2, y, w - kFrameWidth, h - kButtonRowHeight);
    const int row = y + h - kButtonRowHeight + 6;
    Button1->move(x + kFrameWidth / 2, row + 3);
    Button2->move(x + kFrameWidth / 2 + kStepButton + 2, row + 3);
    ButtonClose->setGeometry(x + w - kFrameWidth / 2 - kWideButton, row, kWideButton, 25);
    ButtonRemovePic->setGeometry(ButtonClose->x() - kWideButton, row, kWideButton, 25);
}

void TObjPic::wheelEvent(QWheelEvent* event)
{
    // One event makes one step, however large its delta.
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TObjPic::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget has no dialog handling of Escape and Enter, so both are turned into Close
    // here.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ButtonCloseClick();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}  // namespace korvan::objects
