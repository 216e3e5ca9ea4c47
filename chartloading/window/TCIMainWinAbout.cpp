// The chart loading window's "About..." links (the chart loader's About box).

#include <QBoxLayout>
#include <QLabel>

#include "chartloading/window/TCIMainWin.h"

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

void TCIMainWin::AddAboutLinks(std::function<void()> showAbout)
{
    showAbout_ = std::move(showAbout);
    if (Label8 == nullptr) Label8 = AboutLink(TabMain, "Label8");
    if (Label12 == nullptr) Label12 = AboutLink(TabFinalize, "Label12");
}

void TCIMainWin::Label8Click()
{
    if (showAbout_) showAbout_();
}

}  // namespace korvan::chartloading
