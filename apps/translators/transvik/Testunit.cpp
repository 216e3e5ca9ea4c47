#include "apps/translators/transvik/Testunit.h"

#include <json/json.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>

#include "apps/translators/common/ConfigFormunit.h"
#include "apps/translators/transvik/SelfTest.h"
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/AtomicWrite.h"

namespace korvan::transvik {

TTestWin::TTestWin(nmea_manager& manager, QWidget* parent) : QWidget(parent, Qt::Window), Manager(manager) {
    setObjectName("TestWin");
    setWindowTitle("Transvik Self Tests");
    QFont f("Haettenschweiler");
    f.setPixelSize(20);
    QFont mono("Courier New");
    mono.setPixelSize(11);
    ButtonParse = new QPushButton("&Process manual input");
    LabelHint = new QLabel("(Tag block required. Use checksum *hh to calculate checksum)");
    ButtonTestScript = new QPushButton("&Run test script...");
    ButtonSave = new QPushButton("&Save output...");
    ButtonClearOutput = new QPushButton("C&lear");
    ButtonClose = new QPushButton("&Close");
    MemoInput = new QPlainTextEdit;
    MemoOutput = new QPlainTextEdit;
    const std::pair<QWidget*, const char*> named[] = {
        {ButtonParse, "ButtonParse"}, {LabelHint, "LabelHint"}, {ButtonTestScript, "ButtonTestScript"},
        {ButtonSave, "ButtonSave"}, {ButtonClearOutput, "ButtonClearOutput"}, {ButtonClose, "ButtonClose"},
        {MemoInput, "MemoInput"}, {MemoOutput, "MemoOutput"}};
    for (auto [w, name] : named) {
        w->setObjectName(name);
        w->setFont(f);
    }
    for (QPlainTextEdit* memo : {MemoInput, MemoOutput}) {
        memo->setFont(mono);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    MemoOutput->setReadOnly(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonParse);
    buttons->addWidget(LabelHint);
    buttons->addStretch(1);
    for (QPushButton* b : {ButtonTestScript, ButtonSave, ButtonClearOutput, ButtonClose}) buttons->addWidget(b);
    auto* top = new QWidget;
    top->setFixedHeight(139);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(buttons);
    topLayout->addWidget(MemoInput, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(MemoOutput, 1);
    BindEvents();
    translators::SetSizeableWindowFrame(this, QSize(1108, 619));
}

void TTestWin::BindEvents() {
    connect(ButtonParse, &QPushButton::clicked, this, [this] { ButtonParseClick(); });
    connect(ButtonTestScript, &QPushButton::clicked, this, [this] { ButtonTestScriptClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonClearOutput, &QPushButton::clicked, this, [this] { ButtonClearOutputClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::hide);
}

void TTestWin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Manager.StartRejectedLog();
}

void TTestWin::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    Manager.StopRejectedLog();
}

void TTestWin::ShowProcessingResults(const std::vector<std::string>& lines) {
    for (const std::string& l : lines) MemoOutput->appendPlainText(QString::fromStdString(l));
    MemoOutput->verticalScrollBar()->setValue(MemoOutput->verticalScrollBar()->maximum());
}

void TTestWin::ButtonParseClick() {
    std::vector<std::string> out;
    try {
        ProcessManualInput(MemoInput->toPlainText().toStdString(), Manager, out);
    } catch (const std::exception&) {
        // what was found so far is shown
    }
    ShowProcessingResults(out);
}

void TTestWin::ButtonTestScriptClick() {
    MemoOutput->clear();
    vcl::FileDialogRequest OpenDialog1;
    OpenDialog1.title = "Select test script to run";
    OpenDialog1.filter = "JSON file (*.json)|*.json";
    const std::optional<std::string> file = vcl::FileDialogService().Open(OpenDialog1);
    if (!file) return;
    repaint();
    RunScript(*file);
}

void TTestWin::RunScript(const std::string& fileName) {
    MemoOutput->clear();
    std::vector<std::string> out;
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        out.push_back("Running test script " + fileName + "...");
        out.push_back("Failed to open test script");
        ShowProcessingResults(out);
        return;
    }
    const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        RunTestScript(fileName, json, Manager, out);
        ShowProcessingResults(out);
    } catch (const Json::Exception& e) {
        ShowProcessingResults(out);
        vcl::ShowMessageBox(std::string("The test script has a value of the wrong type: ") + e.what(), "Transvik",
                            vcl::MB_OK | vcl::MB_ICONERROR);
    }
}

void TTestWin::ButtonSaveClick() {
    if (MemoOutput->document()->isEmpty()) return;
    vcl::FileDialogRequest SaveDialog1;
    SaveDialog1.title = "Save test output to file";
    SaveDialog1.filter = "Text file (*.txt)|*.txt";
    SaveDialog1.overwritePrompt = true;
    const std::optional<std::string> file = vcl::FileDialogService().Save(SaveDialog1);
    if (!file) return;
    std::string text = MemoOutput->toPlainText().toStdString();
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    win::AtomicWriteFile(*file, crlf + "\r\n");
}

void TTestWin::ButtonClearOutputClick() {
    MemoInput->clear();
    MemoOutput->clear();
}

}  // namespace korvan::transvik
