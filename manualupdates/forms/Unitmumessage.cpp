/*
 * Shows a message over the manual update form and turns a button, Enter or Escape into a modal
 * result. The constructor builds all five buttons hidden; Ask has Prepare show those needed,
 * places and centres the dialog and runs it through RunOverTheForm until done ends the run. The
 * dialog can be asked again and again, since Prepare resets what the last question left.
 */
#include "manualupdates/forms/Unitmumessage.h"

#include <QLabel>
#include <QPushButton>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "manualupdates/forms/OverTheForm.h"

namespace korvan::manualupdates {

namespace {

TFormMUMessage* theMessage = nullptr;

constexpr int kButtonTop = 96;

// One button of the row: caption, left edge and modal result, as designed.
QPushButton* MakeButton(QWidget* panel, const char* name, const char* caption, int left)
{
    auto* button = new QPushButton(caption, panel);
    button->setObjectName(name);
    button->setGeometry(left, kButtonTop, 75, 25);
    button->setAutoDefault(false);
    button->hide();
    return button;
}

}  // namespace

TFormMUMessage* FormMUMessage() { return theMessage; }

TFormMUMessage::TFormMUMessage(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FormMUMessage");
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(931, 258);

    PanelMessage = new QWidget(this);
    PanelMessage->setObjectName("PanelMessage");
    PanelMessage->setFixedSize(481, 137);
    LabelMessage = new QLabel(PanelMessage);
    LabelMessage->setObjectName("LabelMessage");
    LabelMessage->setGeometry(8, 0, 481 - 16, 88);
    LabelMessage->setAlignment(Qt::AlignCenter);
    LabelMessage->setWordWrap(true);
    // "Yes" and the left "Ok" share one place, "No" and "Cancel" another, so only one of each pair
    // may show. The single "Ok" is centred: 203 plus half of 75 is 240.5, half the panel's 481.
    BtnYes = MakeButton(PanelMessage, "BtnYes", "Yes", 117);
    BtnOk2 = MakeButton(PanelMessage, "BtnOk2", "Ok", 117);
    BtnOk1 = MakeButton(PanelMessage, "BtnOk1", "Ok", 203);
    BtnNo = MakeButton(PanelMessage, "BtnNo", "No", 290);
    BtnCancel = MakeButton(PanelMessage, "BtnCancel", "Cancel", 290);
    for (auto [button, result] : {std::pair{BtnYes, kMessageYes}, std::pair{BtnOk2, kMessageOk}, std::pair{BtnOk1, kMessageOk},
                                  std::pair{BtnNo, kMessageNo}, std::pair{BtnCancel, kMessageCancel}})
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });

    core::FrameDecorator::Install(this, core::FormBorderStyle::None, core::FormBorderIcons{false, false, false});
    theMessage = this;
}

TFormMUMessage::~TFormMUMessage()
{
    // A dialog built later may have taken the pointer over; the older one must not clear it then.
    if (theMessage == this) theMessage = nullptr;
}

void TFormMUMessage::Prepare(const std::string& text, MessageButtonSet buttons)
{
    LabelMessage->setText(QString::fromStdString(text));
    // Otherwise a button of an earlier question could stay visible or still answer Enter.
    for (QPushButton* button : {BtnYes, BtnOk2, BtnOk1, BtnNo, BtnCancel}) {
        button->hide();
        button->setDefault(false);
    }
    QPushButton* shown[2] = {nullptr, nullptr};
    switch (buttons) {
    case MessageButtonSet::Ok: shown[0] = BtnOk1; break;
    case MessageButtonSet::OkCancel: shown[0] = BtnOk2, shown[1] = BtnCancel; break;
    case MessageButtonSet::YesNo: shown[0] = BtnYes, shown[1] = BtnNo; break;
    }
    for (QPushButton* button : shown)
        if (button != nullptr) button->show();
    // The first of the row answers Enter.
    if (shown[0] != nullptr) shown[0]->setDefault(true);
}

int TFormMUMessage::Ask(const std::string& text, MessageButtonSet buttons, const QRect& place, QWidget* form)
{
    Prepare(text, buttons);
    if (!place.isEmpty()) setGeometry(place);
    // Needed besides resizeEvent, which does not come when the size stays the same.
    CentrePanel();
    return RunOverTheForm(*this, form);
}

void TFormMUMessage::reject()
{
    // Escape answers with the visible cancel button only.
    if (BtnNo->isVisibleTo(this)) done(kMessageNo);
    else if (BtnCancel->isVisibleTo(this)) done(kMessageCancel);
}

void TFormMUMessage::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    CentrePanel();
}

// Whole pixels: in the designed 931 by 258 the panel goes to 225, 61.
void TFormMUMessage::CentrePanel() { PanelMessage->move(width() / 2 - PanelMessage->width() / 2, height() / 2 - PanelMessage->height() / 2); }

}  // namespace korvan::manualupdates
