/*
 * Checks the message box, file dialog and modal runner services, both as recorders and, for boxes
 * and the runner, as the Qt objects. ScopedService puts a recorder in place of the current service
 * until its scope ends; ShowMessageBox, FileDialogService and RunModal then reach that recorder,
 * which answers from a script and keeps a list the test reads back. The Qt objects block in a loop
 * of their own, so those tests queue a zero timer before the call and let it act on the open
 * window.
 */
#include "platform/vcl/FileDialogs.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/ModalRunner.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace korvan::vcl {
namespace {

// A row holds flags and the answers expected from them. A default number past the last button
// falls back to the first: MB_OK with MB_DEFBUTTON3 still gives IDOK. A type that is not known
// gets a lone OK button.
TEST(MessageBoxes, ButtonsAndDefaultFollowTheFlags) {
    struct Row {
        const char* legend;
        uint32_t flags;
        // Order counts, since comparing vectors goes element by element; MB_DEFBUTTON2 picks the
        // second entry here.
        std::vector<int> buttons;
        int defaultResult;
        // 0 means that Escape has no result, as for abort, retry, ignore, where no button stands
        // for cancel or no.
        int escapeResult;
    } rows[] = {
        {"ok", MB_OK | MB_ICONWARNING, {IDOK}, IDOK, IDOK},
        {"ok cancel", MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL},
        {"yes no: Escape is No, not the default Yes", MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, IDNO},
        {"yes no, second default", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, {IDYES, IDNO}, IDNO, IDNO},
        {"yes no cancel, third default", MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
        {"default beyond the buttons", MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, IDOK},
        {"abort retry ignore: no escape", MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, 0},
        {"retry cancel", MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
        {"unknown type", 0x0000000E, {IDOK}, IDOK, IDOK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(MessageBoxButtons(row.flags), row.buttons);
        EXPECT_EQ(MessageBoxDefaultResult(row.flags), row.defaultResult);
        EXPECT_EQ(MessageBoxEscapeResult(row.flags), row.escapeResult);
    }
}

// One answer is scripted for two calls. The first box takes IDNO although its default is Yes; the
// second finds the script used up and gets the default of its own flags, IDOK.
TEST(MessageBoxes, RecorderAnswersFromScriptThenWithDefault) {
    RecordingMessageBoxes recorder;
    // Declared after the recorder, so it is destroyed first and the service is put back while the
    // recorder still exists.
    ScopedService<MessageBoxes> use(recorder);
    recorder.Answer(IDNO);
    EXPECT_EQ(ShowMessageBox("Delete route ?", "Confirm", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(ShowMessageBox("Stop Setup and try again!", "Error !", MB_OK | MB_ICONSTOP), IDOK);
    // An ASSERT, because the indexing below would run past the end if a call had not been
    // recorded.
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].caption, "Confirm");
    EXPECT_EQ(recorder.Calls()[0].result, IDNO);
    EXPECT_EQ(recorder.Calls()[1].text, "Stop Setup and try again!");
    EXPECT_EQ(recorder.Calls()[1].flags, MB_OK | MB_ICONSTOP);
}

TEST(Services, ScopedOverridesNestAndRestore) {
    RecordingMessageBoxes outer, inner;
    // Taken before any override, so that the last checks can tell the same object has come back,
    // not just an object of the same type.
    MessageBoxes* production = &MessageBoxService();
    {
        ScopedService<MessageBoxes> a(outer);
        EXPECT_EQ(&MessageBoxService(), &outer);
        {
            ScopedService<MessageBoxes> b(inner);
            EXPECT_EQ(&MessageBoxService(), &inner);
        }
        EXPECT_EQ(&MessageBoxService(), &outer);
    }
    EXPECT_EQ(&MessageBoxService(), production);
    EXPECT_NE(dynamic_cast<QtMessageBoxes*>(production), nullptr);
}

// The production box: caption, icon and buttons as the flags say, and the pressed button's
// result. A timer presses "No" once the box runs its own loop.
TEST(MessageBoxes, ProductionBoxShowsCaptionAndReturnsPressedButton) {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    // The lambda runs inside Show, while the locals it captures by reference are still alive.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // Copied out before the click, because the click ends the box and lets Show return.
        title = box->windowTitle();
        icon = box->icon();
        buttonCount = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::No)->click();
    });
    QtMessageBoxes boxes;
    EXPECT_EQ(boxes.Show("Save changes ?", "Route editor", MB_YESNO | MB_ICONWARNING | MB_TOPMOST), IDNO);
    EXPECT_EQ(title, "Route editor");
    EXPECT_EQ(icon, QMessageBox::Warning);
    // Yes and No; MB_TOPMOST adds no button.
    EXPECT_EQ(buttonCount, 2);
}

// A short text under a long caption (a route's name, a program's name): the box is wide enough
// for the caption in its title bar, beside the frame's icon and buttons.
TEST(MessageBoxes, AShortTextLeavesRoomForTheCaption) {
    struct Case {
        const char* text;
        const char* caption;
        uint32_t flags;
        // Must be a button that the flags bring, since QMessageBox::button returns null for one
        // the box lacks.
        QMessageBox::StandardButton answer;
        int result;
    };
    const Case cases[] = {
        {"Stop route monitoring?", "Peer Route from the other station, Bay passage South", MB_YESNO | MB_ICONQUESTION,
         QMessageBox::No, IDNO},
        {"Runs.", "Sorna Chart Loader, a caption longer than the text", MB_OK, QMessageBox::Ok, IDOK},
    };
    for (const Case& c : cases) {
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            width = box->width();
            box->button(c.answer)->click();
        });
        QtMessageBoxes boxes;
        EXPECT_EQ(boxes.Show(c.text, c.caption, c.flags), c.result);
        // The caption is measured in bold and 100 pixels are added: a caption 300 pixels wide asks
        // for a box of at least 400.
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(c.caption)) + 100) << c.caption;
    }
}

// Escape on the production box answers a yes/no question with No, whichever button is the
// default: "Stop route monitoring?" with Yes as default must not be confirmed by Escape.
TEST(MessageBoxes, ProductionBoxAnswersEscapeWithNo) {
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    });
    QtMessageBoxes boxes;
    // Without MB_DEFBUTTON2 the default is Yes, so IDNO here cannot be the default's result.
    EXPECT_EQ(boxes.Show("Stop route monitoring?", "", MB_YESNO | MB_ICONQUESTION), IDNO);
}

// The input alternates descriptions and patterns between bars. Semicolons turn into spaces, and
// the empty pattern after a trailing one is dropped: "*.crt;" gives "(*.crt)". A description with
// no pattern after it yields no entry.
TEST(FileDialogs, WindowLibraryFiltersBecomeQtFilters) {
    EXPECT_EQ(QtFilterList("Weather Data|*.grb;*.xml"),
              (std::vector<std::string>{"Weather Data (*.grb *.xml)"}));
    EXPECT_EQ(QtFilterList("Certificates|*.crt;|All files|*.*"),
              (std::vector<std::string>{"Certificates (*.crt)", "All files (*.*)"}));
    EXPECT_TRUE(QtFilterList("").empty());
    EXPECT_TRUE(QtFilterList("Dangling description").empty());
}

TEST(FileDialogs, RecorderRecordsRequestsAndCancelsWhenUnscripted) {
    RecordingFileDialogs recorder;
    ScopedService<FileDialogs> use(recorder);
    recorder.Answer(std::string("/tmp/a.grb"));
    FileDialogRequest open{.title = "Select weather data file", .filter = "Weather Data|*.grb;*.xml"};
    EXPECT_EQ(FileDialogService().Open(open), std::optional<std::string>("/tmp/a.grb"));
    // The single answer went to Open, so Save finds none and returns nullopt, which stands for a
    // cancelled dialog. The request is recorded all the same.
    EXPECT_EQ(FileDialogService().Save(FileDialogRequest{.overwritePrompt = true}), std::nullopt);
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].kind, RecordingFileDialogs::Kind::Open);
    EXPECT_EQ(recorder.Calls()[0].request.title, "Select weather data file");
    EXPECT_EQ(recorder.Calls()[1].kind, RecordingFileDialogs::Kind::Save);
    EXPECT_TRUE(recorder.Calls()[1].request.overwritePrompt);
}

// A scripted step is either a plain result or a function that works on the dialog and returns the
// result. The three runs use one of each and then an empty script.
TEST(ModalRunner, RecorderRunsScriptedStepsWithoutShowing) {
    RecordingModalRunner recorder;
    ScopedService<ModalRunner> use(recorder);
    QDialog dialog;
    dialog.setObjectName("FormCCErrorReport");
    auto* stop = new QPushButton("Stop", &dialog);
    QObject::connect(stop, &QPushButton::clicked, &dialog, [&] { dialog.done(3); });
    recorder.Answer(2);
    recorder.Answer([stop](QDialog& d) {
        // click() runs the connected handler before it returns, so done(3) has already set the
        // result read on the next line.
        stop->click();
        return d.result();
    });
    EXPECT_EQ(RunModal(dialog), 2);
    EXPECT_EQ(RunModal(dialog), 3);
    EXPECT_EQ(RunModal(dialog), 0);  // unscripted: closed
    EXPECT_FALSE(dialog.isVisible());
    // Runs are listed by object name, the unscripted one included, so the name has to be set
    // before the first run.
    EXPECT_EQ(recorder.Runs(), (std::vector<std::string>{"FormCCErrorReport", "FormCCErrorReport",
                                                         "FormCCErrorReport"}));
}

TEST(ModalRunner, ProductionReturnsTheModalResult) {
    QDialog dialog;
    // Queued before the blocking call; done(6) then ends the dialog's loop, and its argument comes
    // back as the result.
    QTimer::singleShot(0, &dialog, [&] { dialog.done(6); });
    QtModalRunner runner;
    EXPECT_EQ(runner.RunModal(dialog), 6);
}

}  // namespace
}  // namespace korvan::vcl
