#pragma once
// The window frame painter: draws the non-client area of the program's own windows itself, a
// flat caption in the system caption colour with the window's icon, its title in a fixed bold
// font, flat caption buttons and a thin three-dimensional border. Active only while
// Win95LookEnabled is set; otherwise every message goes to the window's normal handling.
//
// Calling protocol (FrameDecorator follows it for every Qt window):
//   bool repaint = false, dflt = true;
//   look.HandleMessage(msg, form, repaint, dflt);
//   if (dflt) <normal handling>;
//   if (repaint) <paint the frame: look.PaintFrame(painter)>;
// All coordinates are window coordinates (0, 0 = the window's top-left corner, frame included)
// unless a name says screen or client.

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace korvan::core {

enum class FormBorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWin };

struct FormBorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};

// Hit-test codes, with the Windows numbers.
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCAPTION = 2;
inline constexpr int HTSYSMENU = 3;
inline constexpr int HTMINBUTTON = 8;
inline constexpr int HTMAXBUTTON = 9;
inline constexpr int HTCLOSE = 20;
inline constexpr int kHitDisabledButton = -2;  // a disabled caption button; treated as 0

enum class ShowCommand { Restore, ShowMaximized, Minimize };  // SW_RESTORE, SW_SHOWMAXIMIZED, SW_MINIMIZE

// What the painter needs of its window.
class FrameForm {
public:
    virtual ~FrameForm() = default;
    virtual FormBorderStyle FrameBorderStyle() const = 0;
    virtual FormBorderIcons FrameBorderIcons() const = 0;
    virtual QRect FrameScreenRect() const = 0;  // the whole window in screen coordinates
    virtual bool FrameMaximized() const = 0;
    virtual bool FrameMinimized() const = 0;
    virtual QString FrameCaption() const = 0;
    virtual QImage FrameIcon() const = 0;  // null: the program icon
    virtual void FrameClose() = 0;
    virtual void FrameShow(ShowCommand command) = 0;
    virtual void FrameCapture(bool on) = 0;  // capture the mouse for the window, or release it
    virtual void FramePaintNow() = 0;        // paint the frame now (PaintFrame with a painter)
};

// A rectangle with Windows RECT semantics: right and bottom are outside.
struct FrameRect {
    int left = -1, top = -1, right = -1, bottom = -1;
    bool Contains(QPoint p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
    bool operator==(const FrameRect&) const = default;
};

// The non-client messages the painter handles.
enum class FrameMessageKind { NcCalcSize, NcHitTest, NcPaint, NcActivate, NcLButtonDown, MouseMove, LButtonUp, Other };

struct FrameMessage {
    FrameMessageKind kind = FrameMessageKind::Other;
    int wParam = 0;        // NcActivate: active; NcLButtonDown: the hit-test code
    QPoint point;          // NcHitTest: screen coordinates; MouseMove: client coordinates
    FrameRect* rect = nullptr;  // NcCalcSize: the window rectangle to shrink to the client
    int result = 0;
};

// The global switch ([Options] win95_look_enabled, read once at start-up).
void SetWin95LookEnabled(bool on);
bool Win95LookEnabled();

class WinXPLook {
public:
    // Runs Attach, then clears attached, so that the first message handled computes the
    // metrics again from the window's final properties.
    explicit WinXPLook(FrameForm* owner);

    void Attach(FrameForm* f);
    void HandleMessage(FrameMessage& msg, FrameForm* f, bool& repaint, bool& dflt);
    // HitTest of a point in screen coordinates (clientCoords false) or client coordinates.
    int HitTest(QPoint point, bool clientCoords) const;
    // Paints the whole non-client area into `painter` (window coordinates) and stores the
    // rectangles for HitTest. Nothing while the window is minimised.
    void PaintFrame(QPainter& painter);

    // The client area's insets: left/right/bottom = frame width, top = top border + caption.
    int ClientLeft() const { return frameWidth; }
    int ClientTop() const { return topBorder + captionHeight; }

    // Fields, in their order.
    FrameForm* form = nullptr;
    bool attached = false;
    bool active = false;
    int frameWidth = 0;
    int topBorder = 0;
    bool thick = false;
    int captionHeight = 0;
    bool showIcon = false;
    bool minimizeEnabled = false;
    bool maximizeEnabled = false;
    bool showClose = false;
    int closeOffset = 0;
    int closeTop = 0;
    int maximizeOffset = 0;
    int maximizeTop = 0;
    int minimizeOffset = 0;
    int minimizeTop = 0;
    int buttonWidth = 0;
    int buttonHeight = 0;
    int iconWidth = 0;
    int iconHeight = 0;
    bool showMinMax = false;
    FrameRect closeRect, maximizeRect, minimizeRect, iconRect, captionRect;
    bool closePressed = false, maximizePressed = false, minimizePressed = false;
    bool overClose = false, overMaximize = false, overMinimize = false;
    bool smallFont = false;

    // The caption font for a painter's vertical resolution: height = pt x dpi / 72 pixels.
    QFont CaptionFont(int logPixelsY) const;

private:
    bool ButtonEnabled(int code) const;
};

}  // namespace korvan::core
