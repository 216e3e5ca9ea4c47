/*
 * Builds a reusable text dialog whose show event loads the file named by ReportTextFile and whose
 * hide event clears both mode flags. The path must therefore be set before showing, and the modes
 * set again for each showing.
 */
#include "mainwindow/TDlgFileEdit.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/win/TextCodec.h"

namespace korvan::mainwindow {

TDlgFileEdit::TDlgFileEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName("DlgFileEdit");
    setWindowTitle("Text Edit");
    resize(751, 229);
    // The dialog is the parent, so Qt deletes the memo with it.
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    // Unwrapped lines and a fixed-pitch font keep the report's columns aligned.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setBold(true);
    Memo->setFont(font);
    CancelBtn = new QPushButton("Close", this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addWidget(CancelBtn);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TDlgFileEdit::FormShow()
{
    setWindowTitle(QString::fromStdString(ReportTextFile.string()));
    // Clearing first leaves an empty memo, not the last report, when the file cannot be opened.
    Memo->clear();
    QFile file(QString::fromStdString(ReportTextFile.string()));
    // The reports are Windows-1252 text.
    if (file.open(QIODevice::ReadOnly))
        Memo->setPlainText(QString::fromStdString(win::Cp1252ToUtf8(file.readAll().toStdString())));
}

void TDlgFileEdit::FormHide()
{
    EncLogMode = false;
    RouteMode = false;
}

// Hiding keeps the dialog for its next use and still reaches FormHide through hideEvent.
void TDlgFileEdit::CancelBtnClick() { hide(); }

void TDlgFileEdit::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TDlgFileEdit::hideEvent(QHideEvent* event)
{
    FormHide();
    QDialog::hideEvent(event);
}

}  // namespace korvan::mainwindow
