// Two buttons of the setup page: the sensor input status window and the position offset entry,
// each down while what it opens is shown.

#include "mainwindow/TForm1.h"

#include <QLineEdit>
#include <QToolButton>

#include "platform/vcl/Panel.h"
#include "sensorinputs/TSetupPort.h"

namespace korvan::mainwindow {

namespace {
constexpr int kOffsetEditHeight = 25;
// As wide as the page's check boxes, so that a longer language's caption has their room.
constexpr int kButtonLeft = 8, kButtonWidth = 234, kButtonHeight = 26;
}

void TForm1::CreateSetupPageButtons()
{
    const struct {
        QToolButton* TForm1::*button;
        const char* name;
        const char* caption;
        int y;
        void (TForm1::*handler)(QObject*);
    } buttons[] = {{&TForm1::btnNmeaData, "btnNmeaData", "Nmea input status", 236, &TForm1::btnNmeaDataClick},
                   {&TForm1::btnPosOffset, "btnPosOffset", "Nav. position offset", 264, &TForm1::btnPosOffsetClick}};
    for (const auto& b : buttons) {
        auto* button = new QToolButton(TabSetup);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setText(QString::fromLatin1(b.caption));
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(kButtonLeft, b.y, kButtonWidth, kButtonHeight);
        connect(button, &QToolButton::clicked, this, [this, button, handler = b.handler] { (this->*handler)(button); });
        this->*b.button = button;
    }
}

void TForm1::btnNmeaDataClick(QObject*)
{
    sensorinputs::TSetupPort* window = sensorinputs::SetupPort();
    if (window == nullptr) {
        btnNmeaData->setChecked(false);
        return;
    }
    window->setVisible(window->isHidden());
    if (!window->isHidden()) window->raise();
    btnNmeaData->setChecked(!window->isHidden());
}

void TForm1::btnPosOffsetClick(QObject*)
{
    const bool show = OffsetPanel->isHidden();
    OffsetPanel->setVisible(show);
    btnPosOffset->setChecked(show);
    if (show) {
        OffsetPanel->raise();
        for (const char* name : {"mePosOffsN", "mePosOffsE"})
            if (auto* edit = OffsetPanel->findChild<QLineEdit*>(name)) edit->resize(edit->width(), kOffsetEditHeight);
    }
    LayoutPanels();
}

}  // namespace korvan::mainwindow
