// Mouse handling: drag to move, click a corner to send the window there, click the middle for
// full screen, the sizing borders that keep the picture's shape, and the right button's input
// switch or context menu.
#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include "apps/vidorra/CVidorraDlg.h"

namespace korvan::vidorra {

void CVidorraDlg::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonDown(e->position().toPoint());
}

void CVidorraDlg::mouseMoveEvent(QMouseEvent* e) { OnMouseMove(e->position().toPoint()); }

void CVidorraDlg::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) OnLButtonUp(e->position().toPoint());
    if (e->button() == Qt::RightButton) OnRButtonUp(e->position().toPoint());
}

// Positions are kept in screen coordinates because the window moves under the mouse during a drag,
// which would shift client coordinates. The starting rectangle is kept too, as the base for moves
// and sizing.
void CVidorraDlg::OnLButtonDown(QPoint client) {
    const QPoint screen = mapToGlobal(client);
    m_dragStart = screen;
    m_dragStartRect = WindowRect();
    if (!m_hidden && !m_fullscreen) {
        // A hidden or full-screen window has no sizing borders. A press on a border returns before
        // m_mouseDown is set, so the release ends the sizing and is never taken for a click.
        m_sizingEdge = NcHitTest(screen.x(), screen.y(), m_dragStartRect);
        if (m_sizingEdge != Border::None) {
            m_sizeMoveActive = true;  // the system's size loop starts
            // The communicator holds its own copy of this flag; both are set here and cleared
            // together on release.
            m_communicator->m_sizeMoveActive = true;
            return;
        }
    }
    m_mouseDown = true;  // the press holds the mouse until the release
}

void CVidorraDlg::OnMouseMove(QPoint client) {
    const QPoint p = mapToGlobal(client);
    // Offsets are measured from the press, not from the last move, so rounding in AdjustSizing
    // cannot add up. With a press at x 500 and the mouse at 520, a left edge that began at 100
    // goes to 120.
    const int dx = p.x() - m_dragStart.x(), dy = p.y() - m_dragStart.y();
    if (m_sizingEdge != Border::None) {
        Rect r = m_dragStartRect;
        const Border e = m_sizingEdge;
        if (e == Border::Left || e == Border::TopLeft || e == Border::BottomLeft) r.left += dx;
        if (e == Border::Right || e == Border::TopRight || e == Border::BottomRight) r.right += dx;
        if (e == Border::Top || e == Border::TopLeft || e == Border::TopRight) r.top += dy;
        if (e == Border::Bottom || e == Border::BottomLeft || e == Border::BottomRight) r.bottom += dy;
        // Nothing is saved or reported while sizing goes on.
        r = AdjustSizing(e, r, m_allowedArea, AspectRatio());
        setGeometry(r.left, r.top, r.Width(), r.Height());
        return;
    }
    if (!m_mouseDown || m_fullscreen) return;
    move(m_dragStartRect.left + dx, m_dragStartRect.top + dy);
}

// The checks run in order: end of sizing, a release without a press, full screen, then drag or
// click.
void CVidorraDlg::OnLButtonUp(QPoint client) {
    if (m_sizingEdge != Border::None) {  // the end of the size loop; the next tick saves
        m_sizingEdge = Border::None;
        m_sizeMoveActive = false;
        m_communicator->m_sizeMoveActive = false;
        return;
    }
    if (!m_mouseDown) return;
    m_mouseDown = false;
    if (m_fullscreen) {
        // In full screen a release anywhere counts. If an alert has shrunk the window, the first
        // click brings the full size back and only the next one leaves full screen.
        if (m_alertShrunk) {
            m_alertShrunk = false;
            if (m_fullscreenAllowed) {
                const QRect s = screen()->geometry();
                setGeometry(0, 0, s.width(), s.height());
                m_communicator->OnFullscreenChange(true);
            }
        } else {
            LeaveFullscreen();
        }
        return;
    }
    const QPoint p = mapToGlobal(client);
    // Both distances must be below the tolerance: with a tolerance of 5, a shift of 4 is a click
    // and 5 is a drag.
    const bool click = std::abs(m_dragStart.x() - p.x()) < m_clickTolerance &&
                       std::abs(m_dragStart.y() - p.y()) < m_clickTolerance;
    if (!click) {
        // The moves only shifted the window; its final position is stored and reported once, here.
        ApplyWindowRect(WindowRect(), true);
        return;
    }
    const Rect& a = m_allowedArea;
    const int w = m_dragStartRect.Width(), h = m_dragStartRect.Height();
    // Zones 1 to 4 send the window to the matching corner of the allowed area at its present size:
    // with a right edge of 1920 and a width of 198, zone 2 gives x 1722. Zone 0 does nothing.
    switch (HitZone(client.x(), client.y(), width(), height())) {
        case 5:
            if (m_fullscreenAllowed && !m_fullscreen) EnterFullscreen();
            break;
        case 1: MoveWindowTo(a.left, a.top, true); break;
        case 2: MoveWindowTo(a.right - w, a.top, true); break;
        case 3: MoveWindowTo(a.left, a.bottom - h, true); break;
        case 4: MoveWindowTo(a.right - w, a.bottom - h, true); break;
        default: break;
    }
}

void CVidorraDlg::OnRButtonUp(QPoint client) {
    // Ignored while the left button holds the window, so a drag is not interrupted by a menu or an
    // input switch.
    if (m_mouseDown) return;
    const int zone = HitZone(client.x(), client.y(), width(), height());
    if (!m_fullscreen && zone != 5) {
        // popup() returns at once, so the menu must outlive this call. Ownership is released here,
        // and WA_DeleteOnClose deletes the menu when it closes.
        BuildContextMenu().release()->popup(mapToGlobal(client));
        return;
    }
    SourceToggle();
}

std::unique_ptr<QMenu> CVidorraDlg::BuildContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QString info;
    {
        // m_noSignal and m_signalText are read under one lock so that they belong to the same
        // signal report.
        std::lock_guard hold(m_signalLock);
        if (!m_grabberConnected) {
            info = "No framegrabber";
        } else if (m_noSignal) {
            info = "No signal";
        } else {
            // With HDMI selected and its default name the line reads like "HDMI: 1920 x 1080 P @60
            // FPS".
            const std::string input = m_config->hdmi_connected || m_config->vga_connected
                                          ? (m_sourceIsHdmi ? m_config->hdmi_name : m_config->vga_name)
                                          : std::string("Auto");
            info = QString::fromStdString(input + ": " + m_signalText);
        }
    }
    QAction* source = menu->addAction(info);
    source->setData(ID_SOURCE_INFO);
    source->setEnabled(false);
    menu->addSeparator();
    QAction* log = menu->addAction("&Show Log");
    log->setData(ID_SHOW_LOG);
    // The dialog is the connection's context object, so Qt drops the connection if the dialog is
    // destroyed first.
    connect(log, &QAction::triggered, this, [this] { OnShowLog(); });
    QAction* hide = menu->addAction("Hide Window");
    hide->setData(ID_HIDE_WINDOW);
    connect(hide, &QAction::triggered, this, [this] { OnHideWindow(); });
    menu->addSeparator();
    // Needs no handler, because choosing any entry closes a QMenu.
    menu->addAction("&Close Menu")->setData(ID_CLOSE_MENU);
    return menu;
}

}  // namespace korvan::vidorra
