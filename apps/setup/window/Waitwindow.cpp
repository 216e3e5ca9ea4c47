/*
 * Lays out two labels and a progress bar once in the constructor and sets the bar back to 0 at
 * each showing. Callers write texts and progress through the public pointers; the child widgets
 * belong to the window.
 */
#include "apps/setup/window/Waitwindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace korvan::setup {

TWaitWin::TWaitWin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("WaitWin");
    setWindowTitle("KORVAN SETUP");
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    // A copy of the label's font, which takes effect only through setFont.
    QFont header = Label1->font();
    header.setBold(true);
    Label1->setFont(header);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setAutoFillBackground(true);  // drawn opaque
    setCursor(Qt::WaitCursor);
    resize(460, 130);
}

void TWaitWin::showEvent(QShowEvent* event)
{
    // Reset before the base handler, so a reused window does not start with the last run's
    // progress.
    ProgressBar1->setValue(0);
    QWidget::showEvent(event);
}

}  // namespace korvan::setup
