#pragma once
// Puts the frame painter on a Qt top-level window: while Win95LookEnabled is set the window
// becomes frameless, its children move into the client area (below the caption, inside the
// border) and it paints its own border, caption and caption buttons; caption drags move the
// window, the caption buttons close, maximise/restore and minimise it. Without the flag the
// window keeps the window manager's frame and nothing is installed.
//
// Install at the end of the form's construction, after its children are placed: children are
// positioned in client coordinates, as the form describes them.

#include "core/frame/WinXPLook.h"

#include <QObject>

class QWidget;

namespace korvan::core {

class FrameDecorator : public QObject, public FrameForm {
    Q_OBJECT
public:
    // Returns the decorator (owned by the window), or null when the flag is clear.
    static FrameDecorator* Install(QWidget* window, FormBorderStyle style,
                                   FormBorderIcons icons = FormBorderIcons{});

    WinXPLook& Look() { return look_; }

    FormBorderStyle FrameBorderStyle() const override { return style_; }
    FormBorderIcons FrameBorderIcons() const override { return icons_; }
    QRect FrameScreenRect() const override;
    bool FrameMaximized() const override;
    bool FrameMinimized() const override;
    QString FrameCaption() const override;
    QImage FrameIcon() const override;
    void FrameClose() override;
    void FrameShow(ShowCommand command) override;
    void FrameCapture(bool on) override;
    void FramePaintNow() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrameDecorator(QWidget* window, FormBorderStyle style, FormBorderIcons icons);
    bool Dispatch(FrameMessage& msg);  // runs the calling protocol; true when handled
    bool ResizeFromBorder(QPoint windowPoint);

    QWidget* window_;
    FormBorderStyle style_;
    FormBorderIcons icons_;
    WinXPLook look_;
};

}  // namespace korvan::core
