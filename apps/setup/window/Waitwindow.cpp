#include "apps/setup/window/Waitwindow.h"

#include <QLabel>
#include <QProgressBar>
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
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(ProgressBar1);
    resize(400, 120);
}

}  // namespace korvan::setup
