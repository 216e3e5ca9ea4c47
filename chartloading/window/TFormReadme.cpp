/*
 * Builds the dialog with its text box above a right-aligned Close button, and leaves the box empty
 * for the caller to fill through the public MemoReadme pointer.
 */
#include "chartloading/window/TFormReadme.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"

namespace korvan::chartloading {

TFormReadme::TFormReadme(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormReadme");
    setWindowTitle("README.TXT");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(953, 752);
    MemoReadme = new QPlainTextEdit(this);
    MemoReadme->setObjectName("MemoReadme");
    MemoReadme->setReadOnly(true);
    ButtonClose = new QPushButton("Close", this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    // Result 1 is the value of QDialog::Accepted, and reject() ends with the same one, so a caller
    // of exec() can't tell the button from Esc.
    connect(ButtonClose, &QPushButton::clicked, this, [this] { done(1); });
    auto* panel = new QHBoxLayout;
    panel->addStretch();
    panel->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    // Only the box has a stretch factor, so it takes the extra height.
    layout->addWidget(MemoReadme, 1);
    layout->addLayout(panel);
    core::FrameDecorator::Install(this, core::FormBorderStyle::Sizeable,
                                  core::FormBorderIcons{.systemMenu = true, .minimize = false, .maximize = false});
}

}  // namespace korvan::chartloading
