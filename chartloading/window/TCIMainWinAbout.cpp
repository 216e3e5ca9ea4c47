// The chart loading window's "About..." links to the About box.

#include <QBoxLayout>
#include <QLabel>

#include "chartloading/dialogs/Unitabout.h"
#include "chartloading/window/TCIMainWin.h"
#include "platform/vcl/ModalRunner.h"

namespace korvan::chartloading {

namespace {

// An "About..." link in navy, underlined, at the foot of `page`; the window's event filter
// sees its clicks.
QLabel* AboutLink(QWidget* page, const char* name)
{
    auto* link = new QLabel("About...", page);
    link->setObjectName(name);
    link->setStyleSheet("color: navy; text-decoration: underline");
    link->setCursor(Qt::PointingHandCursor);
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) layout->addWidget(link, 0, Qt::AlignRight);
    return link;
}

}  // namespace

void TCIMainWin::BuildAboutLinks()
{
    Label8 = AboutLink(TabMain, "Label8");
    Label12 = AboutLink(TabFinalize, "Label12");
}

void TCIMainWin::Label8Click()
{
    if (TAboutWin* about = AboutWin()) vcl::RunModal(*about);
}

}  // namespace korvan::chartloading
