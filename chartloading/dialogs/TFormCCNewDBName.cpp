/*
 * Asks for the middle part of a database name in a frameless dialog and returns it wrapped in
 * "(S57" and ")". Each change of the text passes through one test that switches Ok on or off, and
 * the same test is applied again to the result. Each showing starts with an empty box, so the name
 * has to be read before the dialog is shown again.
 */
#include "chartloading/dialogs/TFormCCNewDBName.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/frame/FrameDecorator.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/ModalRunner.h"

namespace korvan::chartloading {

namespace {

TFormCCNewDBName* theNewDBName = nullptr;

constexpr int kOk = 1;
constexpr int kCancel = 2;

}  // namespace

TFormCCNewDBName* FormCCNewDBName() { return theNewDBName; }

TFormCCNewDBName::TFormCCNewDBName(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("FormCCNewDBName");
    setWindowTitle("New Database name");
    setFont(vcl::FormFont("Haettenschweiler", 20));
    resize(931, 256);

    PanelNewDBName = new QWidget(this);
    PanelNewDBName->setObjectName("PanelNewDBName");
    PanelNewDBName->setFixedSize(353, 97);
    LabelNewDBName = new QLabel("Enter a name for the new Database:");
    EditNewDBName = new QLineEdit;
    EditNewDBName->setObjectName("EditNewDBName");
    BtnNewDBNameOk = new QPushButton("Ok");
    BtnNewDBNameOk->setObjectName("BtnNewDBNameOk");
    BtnNewDBNameOk->setDefault(true);
    // The box starts empty, and clearing an empty box sends no textChanged, so the first showing
    // relies on this state.
    BtnNewDBNameOk->setEnabled(false);
    BtnNewDBNameCancel = new QPushButton("Cancel");
    BtnNewDBNameCancel->setObjectName("BtnNewDBNameCancel");
    BtnNewDBNameCancel->setAutoDefault(false);

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel("(S57"));
    name->addWidget(EditNewDBName, 1);
    name->addWidget(new QLabel(")"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnNewDBNameOk);
    buttons->addWidget(BtnNewDBNameCancel);
    auto* panel = new QGridLayout(PanelNewDBName);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->addWidget(LabelNewDBName, 0, 0);
    panel->addLayout(name, 1, 0);
    panel->addLayout(buttons, 2, 0);

    connect(EditNewDBName, &QLineEdit::textChanged, this, [this] { EditNewDBNameKeyUp(); });
    connect(BtnNewDBNameOk, &QPushButton::clicked, this, [this] {
        if (BtnNewDBNameOk->isEnabled()) done(kOk);
    });
    connect(BtnNewDBNameCancel, &QPushButton::clicked, this, [this] { done(kCancel); });

    core::FrameDecorator::Install(this, core::FormBorderStyle::None, core::FormBorderIcons{false, false, false});
    theNewDBName = this;
}

TFormCCNewDBName::~TFormCCNewDBName()
{
    // A dialog made later may own the pointer by now; then it stays.
    if (theNewDBName == this) theNewDBName = nullptr;
}

// "Baltic.1" passes; "Baltic..1", "a/b" and a text with a tab do not. Characters below 0x20 are
// refused, the space itself (0x20) is allowed.
bool TFormCCNewDBName::IsUsableNamePart(const QString& part)
{
    if (part.isEmpty() || part.contains("..")) return false;
    for (const QChar c : part)
        if (c == '/' || c == '\\' || c.unicode() < 0x20) return false;
    return true;
}

void TFormCCNewDBName::EditNewDBNameKeyUp() { BtnNewDBNameOk->setEnabled(IsUsableNamePart(EditNewDBName->text())); }

// "Baltic" gives "(S57Baltic)". The text is not tested here; AskNewDatabaseName does that first.
std::string TFormCCNewDBName::DatabaseName() const { return "(S57" + EditNewDBName->text().toStdString() + ")"; }

std::optional<std::string> TFormCCNewDBName::AskNewDatabaseName()
{
    // Hiding the dialog leaves the text in place, so it can still be read and tested after the
    // modal run.
    if (vcl::RunModal(*this) != kOk || !IsUsableNamePart(EditNewDBName->text())) return std::nullopt;
    return DatabaseName();
}

// Esc ends with the same result as the Cancel button instead of the base class's 0.
void TFormCCNewDBName::reject() { done(kCancel); }

void TFormCCNewDBName::showEvent(QShowEvent* event)
{
    // Clearing a name left from the last showing also fires textChanged, which disables Ok again.
    EditNewDBName->clear();
    EditNewDBName->setFocus();
    QDialog::showEvent(event);
}

void TFormCCNewDBName::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The panel stays in the middle of the window.
    PanelNewDBName->move((width() - PanelNewDBName->width()) / 2, (height() - PanelNewDBName->height()) / 2);
}

}  // namespace korvan::chartloading
