/*
 * Asks whether a stored object should be replaced by an incoming one and returns one of four
 * answers. FormShow fills the labels from question_ and clears the former answer, so question_
 * must be set before it runs. Each button leads through Answer, which keeps the choice in
 * ReplaceAnswer and ends the dialog with the same number as its result.
 */
#include "navtools/copydlg/TDlgCopy.h"

#include "core/frame/FrameDecorator.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "navtools/copydlg/ReplaceQuestionTexts.h"

namespace korvan::navtools {

TDlgCopy::TDlgCopy(QWidget* parent) : QDialog(parent)
{
    setObjectName("DlgCopy");
    setWindowTitle("Replace ?");
    // CustomizeWindowHint turns off the default title bar buttons, so just those named here appear
    // and a close button is not among them.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowContextHelpButtonHint);
    // Closing this dialog as the last open window must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(true);

    Text = new QLabel(this);
    Text->setObjectName("Text");
    // The object's name is shown as it is; markup characters in it are not interpreted.
    Text->setTextFormat(Qt::PlainText);
    lblDated = new QLabel("dated", this);
    lblDated->setObjectName("lblDated");
    TxtDated = new QLabel(this);
    TxtDated->setObjectName("TxtDated");
    lblOlder = new QLabel("with older", this);
    lblOlder->setObjectName("lblOlder");
    TxtOlder = new QLabel(this);
    TxtOlder->setObjectName("TxtOlder");
    btnYes = new QPushButton("Yes", this);
    btnYes->setObjectName("btnYes");
    btnYesAll = new QPushButton("Yes to all", this);
    btnYesAll->setObjectName("btnYesAll");
    btnNo = new QPushButton("No", this);
    btnNo->setObjectName("btnNo");
    btnNoAll = new QPushButton("No to all", this);
    btnNoAll->setObjectName("btnNoAll");

    auto* times = new QGridLayout;
    times->addWidget(lblDated, 0, 0);
    times->addWidget(TxtDated, 0, 1);
    times->addWidget(lblOlder, 1, 0);
    times->addWidget(TxtOlder, 1, 1);
    times->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnYes, btnYesAll, btnNo, btnNoAll}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text);
    layout->addLayout(times);
    layout->addLayout(buttons);
    BindEvents();
    // A dialog frame without caption buttons: the question is left through its answers.
    core::FrameDecorator::Install(this, core::FormBorderStyle::Dialog,
                                  core::FormBorderIcons{.systemMenu = false, .minimize = false, .maximize = false});
}

void TDlgCopy::BindEvents()
{
    connect(btnYes, &QPushButton::clicked, this, &TDlgCopy::btnYesClick);
    connect(btnNo, &QPushButton::clicked, this, &TDlgCopy::btnNoClick);
    connect(btnYesAll, &QPushButton::clicked, this, &TDlgCopy::btnYesAllClick);
    connect(btnNoAll, &QPushButton::clicked, this, &TDlgCopy::btnNoAllClick);
}

// The base class goes first. Half the frame's size is taken off the screen's centre, which centres
// the whole window and not its top left corner.
void TDlgCopy::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

// Qt calls this for Escape and for a close request. Left empty, it keeps the dialog open until a
// button is pressed.
void TDlgCopy::reject() {}

void TDlgCopy::FormShow()
{
    setWindowTitle(QString::fromStdString(ReplaceCaption(question_.kind, question_.number)));
    Text->setText(QString::fromStdString(question_.name));
    TxtDated->setText(QString::fromStdString(ReplaceTimeText(question_.storedTime)));
    TxtOlder->setText(QString::fromStdString(ReplaceTimeText(question_.incomingTime)));
    ReplaceAnswer = kReplaceNone;
    // The new texts may need more or less room than the previous question's.
    adjustSize();
}

void TDlgCopy::Answer(int answer)
{
    // Stored before done(), so that code run by the dialog's finished signal already finds the
    // answer. done() does not pass through reject() and therefore does close the dialog.
    ReplaceAnswer = answer;
    done(answer);
}

void TDlgCopy::btnYesClick() { Answer(kReplaceYes); }
void TDlgCopy::btnNoClick() { Answer(kReplaceNo); }
void TDlgCopy::btnYesAllClick() { Answer(kReplaceYesToAll); }
void TDlgCopy::btnNoAllClick() { Answer(kReplaceNoToAll); }

}  // namespace korvan::navtools
