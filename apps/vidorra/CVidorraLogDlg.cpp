#include "apps/vidorra/CVidorraLogDlg.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>

#include "apps/vidorra/CVidorraDlg.h"
#include "apps/vidorra/VidorraLog.h"
#include "platform/vcl/CentreOnScreen.h"
#include "platform/win/Paths.h"

namespace korvan::vidorra {

std::string ReadLastLines(std::istream& stream, int n) {
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    if (!stream || size <= 0) return {};
    std::string block;
    for (std::streamoff length = 0; length < size;) {
        length = std::min<std::streamoff>(size, length + static_cast<std::streamoff>(n) * 100);
        block.assign(static_cast<std::size_t>(length), '\0');
        stream.seekg(size - length);
        if (!stream.read(block.data(), length)) break;
        if (std::count(block.begin(), block.end(), '\n') >= n) break;
    }
    int lineEnds = static_cast<int>(std::count(block.begin(), block.end(), '\n'));
    std::size_t from = 0;
    while (lineEnds > n) {
        from = block.find('\n', from) + 1;
        --lineEnds;
    }
    std::string kept;
    for (std::size_t i = from; i < block.size(); ++i)
        if (block[i] != '\r') kept += block[i];
    return kept;
}

CVidorraLogDlg::CVidorraLogDlg(CVidorraDlg& owner) : QWidget(nullptr), m_owner(owner) {
    setObjectName("CVidorraLogDlg");
    setWindowTitle("Sorna Picture in picture log");
    // A sizeable window with the system menu only, centred on the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(989, 193);  // 659 x 119 dialog units
    vcl::CentreOnScreen(*this);
    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName("m_edit");
    m_edit->setReadOnly(true);
    m_edit->setMaximumBlockCount(m_maxLines);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
}

CVidorraLogDlg::~CVidorraLogDlg() {
    if (m_owner.m_logDlg == this) m_owner.m_logDlg = nullptr;
}

void CVidorraLogDlg::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    OnShowWindow();
}

void CVidorraLogDlg::closeEvent(QCloseEvent* e) {
    e->accept();
    m_owner.m_logDlg = nullptr;
    deleteLater();
}

void CVidorraLogDlg::OnShowWindow() {
    std::ifstream file(win::ProgramPath("Vidorra.log"), std::ios::binary);
    if (!file) {
        m_edit->setPlainText("Error opening 'Vidorra.log'.");
        VidorraLog::Write(Severity::Error, "CVidorraLogDlg::OnShowWindow", "Log file 'Vidorra.log could not be opened");
        return;
    }
    const std::string text = ReadLastLines(file, m_maxLines);
    const QString shown = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    if (shown.toUtf8() != QByteArray(text.data(), static_cast<int>(text.size()))) {
        m_edit->setPlainText("Error reading 'Vidorra.log'.");
        VidorraLog::Write(Severity::Error, "CVidorraLogDlg::OnShowWindow", "Log file 'Vidorra.log could not be read");
        return;
    }
    m_edit->setPlainText(shown.endsWith('\n') ? shown.chopped(1) : shown);
    m_edit->verticalScrollBar()->setValue(m_edit->verticalScrollBar()->maximum());
}

void CVidorraLogDlg::Append(const std::string& line) {
    QString text = QString::fromUtf8(line.c_str());
    if (text.endsWith('\n')) text.chop(1);
    m_edit->appendPlainText(text);
    m_edit->verticalScrollBar()->setValue(m_edit->verticalScrollBar()->maximum());
}

}  // namespace korvan::vidorra
