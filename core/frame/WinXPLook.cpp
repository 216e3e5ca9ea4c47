/*
 * Paints a window's border, caption and caption buttons, and turns mouse messages on them into
 * close, maximise, restore and minimise calls on the FrameForm. With the switch on, HandleMessage
 * runs Attach if it is still due, which fixes the metrics from the border style and icons.
 * PaintFrame places the buttons by these metrics and stores their rectangles in window
 * coordinates; HitTest reads them, so it finds a button only after a paint. A press sets a pressed
 * and an over flag, moves update the over flags, and the release acts only while the pressed
 * button's over flag is set.
 */
#include "core/frame/WinXPLook.h"

#include "core/colours/SysColours.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPaintDevice>

namespace korvan::core {

namespace {

bool gWin95LookEnabled = false;

QColor Sys(int index) { return ToQColor(GetSysColor(index)); }

// GDI LineTo: a one-pixel line from `from` to `to` without the end point.
void LineTo(QPainter& p, QPoint from, QPoint to, const QColor& c) {
    // Each step is -1, 0 or 1 per axis, so the loop meets `to` only on horizontal, vertical and
    // 45-degree lines; on another slope it would step past and not end. From (0, 298) to (0, 0) it
    // fills y = 298 down to 1.
    const int dx = (to.x() > from.x()) - (to.x() < from.x());
    const int dy = (to.y() > from.y()) - (to.y() < from.y());
    for (QPoint q = from; q != to; q += QPoint(dx, dy)) p.fillRect(q.x(), q.y(), 1, 1, c);
}

// A one-pixel outline through both corner pixels.
void Outline(QPainter& p, QPoint a, QPoint b, const QColor& c) {
    if (b.x() < a.x() || b.y() < a.y()) return;
    p.fillRect(a.x(), a.y(), b.x() - a.x() + 1, 1, c);
    p.fillRect(a.x(), b.y(), b.x() - a.x() + 1, 1, c);
    p.fillRect(a.x(), a.y(), 1, b.y() - a.y() + 1, c);
    p.fillRect(b.x(), a.y(), 1, b.y() - a.y() + 1, c);
}

// QRect's two-point form takes the last pixel inside, while right and bottom lie outside: 372 to
// 394 becomes 372 to 393, 22 pixels wide.
QRect ToQRect(const FrameRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }
void Fill(QPainter& p, int left, int top, int right, int bottom, const QColor& c) {
    if (right > left && bottom > top) p.fillRect(QRect(left, top, right - left, bottom - top), c);
}

enum class Glyph { Close, Maximize, Restore, Minimize };

// The caption button of DrawFrameControl: a raised (or pushed) button face with its glyph,
// greyed when inactive.
void DrawCaptionButton(QPainter& p, const FrameRect& fr, Glyph glyph, bool pushed, bool inactive) {
    const QRect r = ToQRect(fr);
    p.fillRect(r, Sys(COLOR_BTNFACE));
    const QColor outerTL = pushed ? Sys(COLOR_3DDKSHADOW) : Sys(COLOR_3DLIGHT);
    const QColor outerBR = pushed ? Sys(COLOR_BTNHIGHLIGHT) : Sys(COLOR_3DDKSHADOW);
    const QColor innerTL = pushed ? Sys(COLOR_BTNSHADOW) : Sys(COLOR_BTNHIGHLIGHT);
    const QColor innerBR = pushed ? Sys(COLOR_3DLIGHT) : Sys(COLOR_BTNSHADOW);
    auto edge = [&](QRect e, const QColor& tl, const QColor& br) {
        // The top and left lines stop one pixel short and the bottom and right lines run full
        // length, so the top-right and bottom-left corner pixels take the colour `br`.
        p.fillRect(QRect(e.left(), e.top(), e.width() - 1, 1), tl);
        p.fillRect(QRect(e.left(), e.top(), 1, e.height() - 1), tl);
        p.fillRect(QRect(e.left(), e.bottom(), e.width(), 1), br);
        p.fillRect(QRect(e.right(), e.top(), 1, e.height()), br);
    };
    edge(r, outerTL, outerBR);
    edge(r.adjusted(1, 1, -1, -1), innerTL, innerBR);

    // glyph box: the face inside the edges, square, centred; one pixel down-right when pushed
    const int side = std::max(3, std::min(r.width(), r.height()) - 8);
    // A 22 by 20 button gives side 12. A 10 by 11 tool button would give 2 and is raised to 3, so
    // that a glyph remains.
    QRect g(0, 0, side, side);
    g.moveCenter(r.center());
    if (pushed) g.translate(1, 1);
    auto draw = [&](QPoint offset, const QColor& c) {
        const QRect b = g.translated(offset);
        const int thick = side >= 8 ? 2 : 1;
        switch (glyph) {
            case Glyph::Close:
                for (int i = 0; i < b.width(); ++i)
                    for (int t = 0; t < thick && i + t < b.width(); ++t) {
                        p.fillRect(b.left() + i + t, b.top() + i, 1, 1, c);
                        p.fillRect(b.right() - i - t, b.top() + i, 1, 1, c);
                    }
                break;
            case Glyph::Maximize:
                Outline(p, b.topLeft(), b.bottomRight(), c);
                p.fillRect(QRect(b.left(), b.top(), b.width(), thick), c);
                break;
            case Glyph::Restore: {
                // Two overlapping squares, each two thirds of the box: side 12 gives s = 8.
                // Filling the front one with the button face before its outline hides the part of
                // the back one that lies behind it.
                const int s = b.width() * 2 / 3;
                const QRect back(b.right() - s + 1, b.top(), s, s);
                const QRect front(b.left(), b.bottom() - s + 1, s, s);
                Outline(p, back.topLeft(), back.bottomRight(), c);
                p.fillRect(QRect(back.left(), back.top(), s, thick), c);
                p.fillRect(front, Sys(COLOR_BTNFACE));
                Outline(p, front.topLeft(), front.bottomRight(), c);
                p.fillRect(QRect(front.left(), front.top(), s, thick), c);
                break;
            }
            case Glyph::Minimize:
                p.fillRect(QRect(b.left(), b.bottom() - thick + 1, b.width() * 2 / 3, thick), c);
                break;
        }
    };
    // The greyed look is a highlight copy one pixel down-right with the grey glyph over it; in the
    // other order the highlight would cover the grey.
    if (inactive) {
        draw(QPoint(1, 1), Sys(COLOR_BTNHIGHLIGHT));
        draw(QPoint(0, 0), Sys(COLOR_GRAYTEXT));
    } else {
        draw(QPoint(0, 0), Sys(COLOR_BTNTEXT));
    }
}

}  // namespace

void SetWin95LookEnabled(bool on) { gWin95LookEnabled = on; }
bool Win95LookEnabled() { return gWin95LookEnabled; }

// Attach asks the owner for its style and icons at once, so an owner that holds the painter as a
// member must have both ready before it. A null owner leaves form null.
WinXPLook::WinXPLook(FrameForm* owner) {
    Attach(owner);
    attached = false;
}

void WinXPLook::Attach(FrameForm* f) {
    if (attached || !f) return;
    form = f;
    const FormBorderStyle style = f->FrameBorderStyle();
    const FormBorderIcons icons = f->FrameBorderIcons();
    const bool tool = style == FormBorderStyle::ToolWindow || style == FormBorderStyle::SizeToolWin;
    thick = style == FormBorderStyle::Sizeable || style == FormBorderStyle::SizeToolWin;
    smallFont = tool;
    showIcon = showClose = minimizeEnabled = maximizeEnabled = false;
    if (style == FormBorderStyle::None) {
        frameWidth = captionHeight = 0;
    } else {
        frameWidth = thick ? 4 : 3;
        captionHeight = tool ? 16 : 25;
        buttonWidth = tool ? 10 : 22;
        buttonHeight = tool ? 11 : 20;
        // Offsets run from the inner edge of the right border to a button's left edge. In a
        // Sizeable window 400 wide, close spans 400 - 4 - 24 = 372 to 394, maximise 348 to 370 and
        // minimise 326 to 348, so the pair touches and close stands two pixels apart.
        closeOffset = tool ? 12 : 24;
        closeTop = 2;
        maximizeOffset = 48;
        minimizeOffset = 70;
        maximizeTop = minimizeTop = closeTop;
        iconWidth = iconHeight = 22;
        // Dialog and the two tool styles get the close button at most. Without systemMenu no
        // button and no icon appears, whatever the minimise and maximise settings say.
        const bool allParts = style == FormBorderStyle::Single || style == FormBorderStyle::Sizeable;
        showClose = icons.systemMenu;
        showIcon = allParts && icons.systemMenu;
        minimizeEnabled = allParts && icons.systemMenu && icons.minimize;
        maximizeEnabled = allParts && icons.systemMenu && icons.maximize;
    }
    topBorder = frameWidth;
    showMinMax = minimizeEnabled || maximizeEnabled;
    // Empty rectangles contain no point, so HitTest answers HTNOWHERE until PaintFrame has filled
    // them in.
    closeRect = maximizeRect = minimizeRect = iconRect = captionRect = FrameRect{};
    closePressed = maximizePressed = minimizePressed = false;
    overClose = overMaximize = overMinimize = false;
    attached = true;
}

bool WinXPLook::ButtonEnabled(int code) const {
    switch (code) {
        case HTCLOSE: return showClose;
        case HTMAXBUTTON: return showMinMax && maximizeEnabled;
        case HTMINBUTTON: return showMinMax && minimizeEnabled;
        default: return false;
    }
}

void WinXPLook::HandleMessage(FrameMessage& msg, FrameForm* f, bool& repaint, bool& dflt) {
    dflt = true;
    repaint = false;
    if (!Win95LookEnabled() || !f) return;
    if (!attached) Attach(f);
    const bool anyPressed = closePressed || maximizePressed || minimizePressed;
    switch (msg.kind) {
        case FrameMessageKind::NcCalcSize:
            if (msg.rect) {
                msg.rect->left += frameWidth;
                msg.rect->top += topBorder + captionHeight;
                msg.rect->right -= frameWidth;
                msg.rect->bottom -= topBorder;
            }
            msg.result = 0;
            dflt = false;
            break;
        case FrameMessageKind::NcHitTest: {
            const int code = HitTest(msg.point, false);
            // HTNOWHERE is 0 and kHitDisabledButton is -2, so points on the border, in the client
            // area and on a greyed button are left to the normal handling.
            if (code > 0) {
                msg.result = code;
                dflt = false;
            }
            break;
        }
        case FrameMessageKind::NcPaint:
            form->FramePaintNow();
            msg.result = 0;
            dflt = false;
            break;
        case FrameMessageKind::NcActivate:
            // dflt stays true, so the normal handling runs first and the repaint then puts the
            // frame on top in the new caption colour.
            active = msg.wParam != 0;
            repaint = true;
            break;
        case FrameMessageKind::NcLButtonDown:
            if (msg.wParam != HTCLOSE && msg.wParam != HTMAXBUTTON && msg.wParam != HTMINBUTTON) break;
            if (ButtonEnabled(msg.wParam)) {
                // The references pick the two flags of the pressed button. over starts true
                // because the press was on the button, so a release without any move counts as a
                // click.
                bool& pressed = msg.wParam == HTCLOSE ? closePressed : msg.wParam == HTMAXBUTTON ? maximizePressed : minimizePressed;
                bool& over = msg.wParam == HTCLOSE ? overClose : msg.wParam == HTMAXBUTTON ? overMaximize : overMinimize;
                pressed = over = true;
                form->FramePaintNow();
                // The capture is there so that the release still arrives when the pointer has left
                // the window; otherwise the button could stay pressed.
                form->FrameCapture(true);
            }
            msg.result = 0;
            dflt = false;
            break;
        case FrameMessageKind::MouseMove: {
            if (!anyPressed) break;
            const int code = HitTest(msg.point, true);
            const bool c = code == HTCLOSE, x = code == HTMAXBUTTON, n = code == HTMINBUTTON;
            // A paint is asked for only when the pointer enters or leaves a button. The over flags
            // follow the pointer whichever button is held, so PaintFrame and LButtonUp count one
            // only together with its own pressed flag.
            repaint = c != overClose || x != overMaximize || n != overMinimize;
            overClose = c;
            overMaximize = x;
            overMinimize = n;
            break;
        }
        case FrameMessageKind::LButtonUp: {
            if (!anyPressed) break;
            form->FrameCapture(false);
            if (closePressed) {
                closePressed = false;
                if (overClose) form->FrameClose();
                overClose = false;
            } else if (maximizePressed) {
                maximizePressed = false;
                if (overMaximize)
                    form->FrameShow(form->FrameMaximized() || form->FrameMinimized() ? ShowCommand::Restore
                                                                                   : ShowCommand::ShowMaximized);
                overMaximize = false;
            } else {
                minimizePressed = false;
                if (overMinimize) form->FrameShow(ShowCommand::Minimize);
                overMinimize = false;
            }
            form->FramePaintNow();
            msg.result = 0;
            dflt = false;
            break;
        }
        case FrameMessageKind::Other:
            break;
    }
}

int WinXPLook::HitTest(QPoint point, bool clientCoords) const {
    if (!form) return HTNOWHERE;
    QPoint p;
    if (clientCoords) {
        // Caption points have a negative client y: (376, -19) in a Sizeable window becomes (376 +
        // 4, -19 + 29) = (380, 10), on the close button.
        p = QPoint(point.x() + frameWidth, point.y() + topBorder + captionHeight);
    } else {
        // signed: a monitor left of or above the primary one gives negative screen coordinates
        const QRect w = form->FrameScreenRect();
        p = point - w.topLeft();
    }
    // The caption rectangle encloses the buttons and the icon, so it rules out other points first;
    // what none of the smaller rectangles claims is bare caption.
    if (!captionRect.Contains(p)) return HTNOWHERE;
    if (showClose && closeRect.Contains(p)) return HTCLOSE;
    if (showMinMax && maximizeRect.Contains(p)) return maximizeEnabled ? HTMAXBUTTON : kHitDisabledButton;
    if (showMinMax && minimizeRect.Contains(p)) return minimizeEnabled ? HTMINBUTTON : kHitDisabledButton;
    if (showIcon && iconRect.Contains(p)) return HTSYSMENU;
    return HTCAPTION;
}

QFont WinXPLook::CaptionFont(int logPixelsY) const {
    const int points = smallFont ? 8 : 15;
    QFont font(smallFont ? "Tahoma" : "Haettenschweiler");
    // At 96 dpi 15 points give (1440 + 36) / 72 = 20 pixels and 8 points give 804 / 72 = 11. The
    // size is in pixels, so Qt does not scale it by dpi again.
    font.setPixelSize((points * logPixelsY + 36) / 72);  // MulDiv rounds
    font.setBold(true);
    return font;
}

void WinXPLook::PaintFrame(QPainter& painter) {
    if (!form || form->FrameMinimized()) return;
    const QRect window = form->FrameScreenRect();
    const int W = window.width(), H = window.height();
    const int b = frameWidth, t = topBorder, c = captionHeight;
    painter.save();

    // 1. border lines
    const QColor light = Sys(COLOR_3DLIGHT);
    LineTo(painter, {0, H - 2}, {0, 0}, light);
    LineTo(painter, {0, 0}, {W - 1, 0}, light);
    Outline(painter, {2, 2}, {W - 3, H - 3}, light);
    if (thick) Outline(painter, {3, 3}, {W - 4, H - 4}, light);
    // The line below the caption takes the last of the captionHeight rows, y = 4 + 25 - 1 = 28 for
    // Sizeable. This is why the caption rectangles end at t + c - 1.
    if (c > 0) LineTo(painter, {b, t + c - 1}, {W - b, t + c - 1}, light);
    const QColor highlight = Sys(COLOR_BTNHIGHLIGHT);
    LineTo(painter, {1, H - 3}, {1, 1}, highlight);
    LineTo(painter, {1, 1}, {W - 2, 1}, highlight);
    const QColor dark = Sys(COLOR_3DDKSHADOW);
    LineTo(painter, {0, H - 1}, {W - 1, H - 1}, dark);
    // Ends at y = -1 because the end point is left out; ending at 0 would leave the corner (W - 1,
    // 0) unpainted.
    LineTo(painter, {W - 1, H - 1}, {W - 1, -1}, dark);
    const QColor shadow = Sys(COLOR_BTNSHADOW);
    LineTo(painter, {1, H - 2}, {W - 2, H - 2}, shadow);
    LineTo(painter, {W - 2, H - 2}, {W - 2, 0}, shadow);

    if (c <= 0) {
        // With c = 0 the bottom lies above the top, so the rectangle contains no point.
        captionRect = FrameRect{b, t, W - b, t + c - 1};
        painter.restore();
        return;
    }

    // 2. the caption area
    FrameRect area{b, t, W - b, t + c - 1};
    // 3. close button
    if (showClose) {
        const int left = W - b - closeOffset;
        closeRect = FrameRect{left, t + closeTop, left + buttonWidth, t + closeTop + buttonHeight};
        DrawCaptionButton(painter, closeRect, Glyph::Close, closePressed && overClose, false);
        // The room for the title shrinks with each button: its right edge goes from 396 to 372 and
        // then 326 when W = 400 and b = 4.
        area.right = closeRect.left;
    }
    // 4. maximise and minimise
    if (showMinMax) {
        const int maxLeft = W - b - maximizeOffset;
        maximizeRect = FrameRect{maxLeft, t + maximizeTop, maxLeft + buttonWidth, t + maximizeTop + buttonHeight};
        DrawCaptionButton(painter, maximizeRect, form->FrameMaximized() ? Glyph::Restore : Glyph::Maximize,
                          maximizeEnabled && maximizePressed && overMaximize, !maximizeEnabled);
        const int minLeft = W - b - minimizeOffset;
        minimizeRect = FrameRect{minLeft, t + minimizeTop, minLeft + buttonWidth, t + minimizeTop + buttonHeight};
        DrawCaptionButton(painter, minimizeRect, Glyph::Minimize,
                          minimizeEnabled && minimizePressed && overMinimize, !minimizeEnabled);
        area.right = minLeft;
    }
    // 5. the caption colour
    const QColor caption = Sys(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // 6. icon
    if (showIcon) {
        QImage icon = form->FrameIcon();
        if (icon.isNull()) icon = QImage(":/MAINICON.png");
        const QRect iconBox(b + 2, t + 1, iconWidth, iconHeight);
        // Filled before the icon is drawn, so that its transparent pixels, or a missing image,
        // show the caption colour.
        painter.fillRect(iconBox, caption);
        if (!icon.isNull()) painter.drawImage(iconBox, icon);
        // With b = t = 4 the icon box covers x 6 to 28 and y 5 to 27. The three strips below fill
        // the rest of the first 24 caption columns, which the caption fill then skips.
        area.left = b + 24;
        Fill(painter, b + 2, t, b + 24, t + 1, caption);                       // above
        Fill(painter, b + 2, t + 1 + iconHeight, b + 24, t + c - 1, caption);  // below
        Fill(painter, b, t, b + 2, t + c - 1, caption);                       // left
        iconRect = FrameRect{b, t, b + 24, t + c - 1};
    }
    // 7. caption fill
    Fill(painter, area.left, area.top, area.right, area.bottom, caption);
    // 8. title
    const QString title = form->FrameCaption();
    if (!title.isEmpty()) {
        area.left += 2;
        const QRect textBox(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1));
        const QFont font = CaptionFont(painter.device() ? painter.device()->logicalDpiY() : 96);
        painter.setFont(font);
        painter.setPen(Sys(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        const QString shown = QFontMetrics(font).elidedText(title, Qt::ElideRight, std::max(0, textBox.width()));
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    // 9. gaps around the buttons
    if (showClose || showMinMax) {
        const int top = t + closeTop;
        // area.right is now the left edge of the leftmost button, so these strips cover the two
        // rows above and the two rows below the whole group: y 4 to 6 and 26 to 28 for Sizeable.
        Fill(painter, area.right, t, W - b, top, caption);
        Fill(painter, area.right, top + buttonHeight, W - b, t + c - 1, caption);
        if (showClose) Fill(painter, closeRect.right, top, W - b, top + buttonHeight, caption);
        if (showMinMax && showClose) Fill(painter, maximizeRect.right, top, closeRect.left, top + buttonHeight, caption);
    }
    // 10. the caption rectangle for HitTest
    captionRect = FrameRect{b, t, W - b, t + c - 1};
    painter.restore();
}

}  // namespace korvan::core
