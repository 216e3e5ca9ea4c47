#include "apps/scrindel/TLogViewWin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "apps/scrindel/TMainWin.h"
#include "platform/vcl/CentreOnScreen.h"
#include "platform/vcl/FormFont.h"
#include "platform/vcl/Panel.h"

namespace korvan::scrindel {

TLogViewWin::TLogViewWin(TMainWin& mainWin, QWidget* parent) : QWidget(parent, Qt::Window), mainWin_(mainWin) {
    setObjectName("LogViewWin");
    setWindowTitle("Sorna Scrindel Log");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(900, 440);
    vcl::CentreOnScreen(*this);
    setFont(vcl::FormFont("Haettenschweiler", 20));
    MemoLog = new QPlainTextEdit(this);
    MemoLog->setObjectName("MemoLog");
    MemoLog->setReadOnly(true);
    MemoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PanelBottom = new vcl::Panel(this);
    PanelBottom->setObjectName("PanelBottom");
    PanelBottom->SetBevelOuter(vcl::Bevel::Lowered);
    auto counter = [&](const char* panelName, const char* labelName, const char* caption, const char* valueName,
                       int x, QLabel*& label, QLabel*& value) {
        auto* panel = new vcl::Panel(PanelBottom);
        panel->setObjectName(panelName);
        panel->SetBevelOuter(vcl::Bevel::Lowered);
        panel->setGeometry(x, 0, 217, 40);
        label = new QLabel(caption, panel);
        label->setObjectName(labelName);
        label->setGeometry(6, 7, 160, 26);
        value = new QLabel("0", panel);
        value->setObjectName(valueName);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setGeometry(160, 7, 50, 26);
        return panel;
    };
    Panel2 = counter("Panel2", "Label3", "UDP checksum errors ", "LabelUDPChecksumCount", 1, Label3,
                     LabelUDPChecksumCount);
    Panel3 = counter("Panel3", "Label5", "UDP header errors: ", "LabelUDPHeaderCount", 220, Label5,
                     LabelUDPHeaderCount);
    ButtonResetCount = new QPushButton("Reset Counts", PanelBottom);
    ButtonResetCount->setObjectName("ButtonResetCount");
    ButtonClose = new QPushButton("&Close", PanelBottom);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setDefault(true);
    // The default button: Enter presses it unless another button has the focus.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        connect(enter, &QShortcut::activated, this, [this] {
            auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            (focused != nullptr && isAncestorOf(focused) ? focused : static_cast<QAbstractButton*>(ButtonClose))->click();
        });
    }
    connect(ButtonResetCount, &QPushButton::clicked, this, [this] { ButtonResetCountClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

void TLogViewWin::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    MemoLog->setGeometry(0, 0, w, h - 41);
    PanelBottom->setGeometry(0, h - 41, w, 41);
    ButtonResetCount->setGeometry(w - 230, 4, 120, 33);
    ButtonClose->setGeometry(w - 104, 4, 96, 33);
}

void TLogViewWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TLogViewWin::FormShow() {
    MemoLog->clear();
    try {
        const std::string path = mainWin_.GetLogFileName();
        if (!std::filesystem::exists(path)) {
            MemoLog->appendPlainText(QString::fromStdString("Error MCE-506: Log file '" + path + "' not found"));
            return;
        }
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("Cannot open file \"" + path + "\". Permission denied");
        std::stringstream all;
        all << file.rdbuf();
        QString text = QString::fromLatin1(all.str().c_str());
        text.replace("\r\n", "\n");
        if (text.endsWith('\n')) text.chop(1);
        if (text.isEmpty()) {
            MemoLog->appendPlainText(QString::fromStdString("Error MCE-507: Log file '" + path + "' is empty"));
            return;
        }
        MemoLog->setPlainText(text);
        MemoLog->verticalScrollBar()->setValue(MemoLog->verticalScrollBar()->maximum());
        UpdateCounts();
    } catch (const std::exception& e) {
        MemoLog->appendPlainText(QString::fromStdString("Error MCE-508: " + ExceptionText(e)));
    }
}

void TLogViewWin::UpdateCounts() {
    MulticastManager* m = mainWin_.Multicast();
    if (m == nullptr) return;
    LabelUDPChecksumCount->setText(QString::number(m->checksum_errors));
    LabelUDPHeaderCount->setText(QString::number(m->header_errors));
}

void TLogViewWin::ButtonResetCountClick() {
    if (MulticastManager* m = mainWin_.Multicast()) {
        m->dropped_frames = 0;
        m->header_errors = 0;
        m->checksum_errors = 0;
    }
    UpdateCounts();
}

void TLogViewWin::ButtonCloseClick() { hide(); }

void TLogViewWin::AddLine(const std::string& line) { MemoLog->appendPlainText(QString::fromLatin1(line.c_str())); }

}  // namespace korvan::scrindel
