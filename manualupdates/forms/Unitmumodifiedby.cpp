/*
 * Asks who made a manual update and hands back the name and the note only after "OK".
 * AskModifiedBy places the dialog, reloads the list and runs it; m_okClick stores the entries in
 * RespondentName and UpdateInfo, which carry the answer past the end of the modal run.
 * LoadRespondents empties both, so it has to come before the run and never between the run and the
 * reading of the answer.
 */
#include "manualupdates/forms/Unitmumodifiedby.h"

#include <exception>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/frame/FrameDecorator.h"
#include "manualupdates/forms/RespondentList.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/MessageBoxes.h"
#include "manualupdates/forms/OverTheForm.h"
#include "platform/win/Trace.h"

namespace korvan::manualupdates {

namespace {

TFormMUModifiedBy* theModifiedBy = nullptr;

// Counts the characters of the field. UpdateInfo holds them as UTF-8, so the string can be longer
// than this in bytes.
constexpr int kInfoMaxChars = 1024;

}  // namespace

TFormMUModifiedBy* FormMUModifiedBy() { return theModifiedBy; }

TFormMUModifiedBy::TFormMUModifiedBy(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FormMUModifiedBy");
    setWindowTitle("Modified By");
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(550, 209);

    PanelControls = new QWidget(this);
    PanelControls->setObjectName("PanelControls");
    PanelControls->setFixedSize(497, 113);
    Label2 = new QLabel("Update information", PanelControls);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditInfo = new QLineEdit(PanelControls);
    EditInfo->setObjectName("EditInfo");
    EditInfo->setFixedWidth(361);
    EditInfo->setMaxLength(kInfoMaxChars);
    Label1 = new QLabel("Modified By", PanelControls);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_list = new QComboBox(PanelControls);
    m_list->setObjectName("m_list");
    m_list->setEditable(true);
    // Without this, Enter in the editable box would add the typed text to the items; they come
    // from LoadRespondents alone.
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->lineEdit()->setMaxLength(kMaxRespondentNameChars);
    m_list->setFixedWidth(361);
    m_ok = new QPushButton("OK", PanelControls);
    m_ok->setObjectName("m_ok");
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", PanelControls);
    m_cancel->setObjectName("m_cancel");
    m_cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(PanelControls);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(EditInfo, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(m_list, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);

    connect(m_ok, &QPushButton::clicked, this, [this] { m_okClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelClick(); });

    core::FrameDecorator::Install(this, core::FormBorderStyle::None, core::FormBorderIcons{false, false, false});
    // Fills m_list and EditInfo, so it must follow their creation.
    LoadRespondents();
    theModifiedBy = this;
}

TFormMUModifiedBy::~TFormMUModifiedBy()
{
    // Leaves the pointer alone if a later dialog has taken it over.
    if (theModifiedBy == this) theModifiedBy = nullptr;
}

void TFormMUModifiedBy::LoadRespondents()
{
    RespondentName.clear();
    UpdateInfo.clear();
    EditInfo->clear();
    m_list->clear();
    // The qualified name is needed, because the member function of the same name hides the free
    // one here.
    const Respondents list = manualupdates::LoadRespondents();
    for (const std::string& name : list.names) m_list->addItem(QString::fromStdString(name));
    // An index outside the list selects nothing: with three names, 2 picks the third, while 3 and
    // -1 pick none.
    m_list->setCurrentIndex(list.lastUsed >= 0 && list.lastUsed < m_list->count() ? list.lastUsed : -1);
    if (m_list->currentIndex() < 0) m_list->setEditText({});
}

void TFormMUModifiedBy::m_cancelClick() { done(kModifiedByCancel); }

void TFormMUModifiedBy::m_okClick()
{
    QString name = m_list->currentText();
    // A field that was emptied while an entry is still selected counts as that entry, so the
    // refusal below applies when there is neither text nor a selection.
    if (name.isEmpty() && m_list->currentIndex() >= 0) name = m_list->itemText(m_list->currentIndex());
    RespondentName = name.toStdString();
    UpdateInfo = EditInfo->text().toStdString();
    if (RespondentName.empty()) {
        vcl::ShowMessageBox("Name is Mandatory Attribute", "Manual Update", vcl::MB_OK | vcl::MB_ICONWARNING);
        return;
    }
    // The name is stored before the dialog closes, so that a failure can still keep it open.
    try {
        RememberRespondent(RespondentName);
    } catch (const std::exception& e) {
        // The dialog stays open without an answer; the error goes to the program's error log.
        win::LogError("TFormMUModifiedBy::m_okClick", e.what());
        return;
    }
    done(kModifiedByOk);
}

std::optional<ModifiedBy> TFormMUModifiedBy::AskModifiedBy(const QRect& place, QWidget* form)
{
    if (!place.isEmpty()) setGeometry(place);
    CentrePanel();
    LoadRespondents();
    // The modal result is tested first: after a failed store followed by "Cancel", RespondentName
    // still holds a name that is no answer.
    if (RunOverTheForm(*this, form) != kModifiedByOk || RespondentName.empty()) return std::nullopt;
    return ModifiedBy{RespondentName, UpdateInfo};
}

void TFormMUModifiedBy::reject() { done(kModifiedByCancel); }

void TFormMUModifiedBy::showEvent(QShowEvent* event)
{
    // Puts the cursor in the name box, the mandatory field, though the note stands above it.
    m_list->setFocus();
    QDialog::showEvent(event);
}

void TFormMUModifiedBy::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    CentrePanel();
}

// In the designed 550 by 209 the panel goes to 27, 48.
void TFormMUModifiedBy::CentrePanel() { PanelControls->move(width() / 2 - PanelControls->width() / 2, height() / 2 - PanelControls->height() / 2); }

}  // namespace korvan::manualupdates
