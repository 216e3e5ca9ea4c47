// The tool windows the operator opens, through the program's start-up: an opened window has the
// keyboard, so Escape typed on the keyboard goes to it, closes it and never reaches the main
// window (where it would acknowledge the newest alert); and its frame lies on the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <filesystem>
#include <functional>

#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/Setupdate.h"
#include "mainwindow/links/chartlibrary/ForChartLibrary.h"
#include "mainwindow/links/chartloading/ForChartLoading.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/windows/TSymbDlg.h"
#include "reports/windows/TFormReport.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::mainwindow::test {
namespace {

// Counts the keys the main window's widgets are given.
class KeysOfTheMainWindow : public QObject {
public:
    // The filter sits on the application, so it sees an event before the widget it is meant for.
    explicit KeysOfTheMainWindow(const QWidget& form) : form_(form) { QApplication::instance()->installEventFilter(this); }
    ~KeysOfTheMainWindow() override { QApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The watched object may be a QWindow or another plain QObject, so isWidgetType has to
        // come before the cast. window() leads from a child to its top-level window, so a key
        // given to an edit inside the main window counts too. An unaccepted key is offered to the
        // parents in turn and may be counted more than once: only a count of zero is exact.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &form_)
            ++count;
        // Returning false lets the event go on, so counting does not change what the key does.
        return false;
    }

private:
    // Held by reference: the window must outlive the counter.
    const QWidget& form_;
};

class OpenedWindowsStartupTest : public StartedWindowTest {
protected:
    void ChooseSetupEntry(const char* text)
    {
        const int entry = form->cmbSetup->findText(text);
        // findText gives -1 for a missing text, and entry 0 is where the list rests between
        // choices, so neither is accepted. A failed assertion leaves only this helper, not the
        // test that called it.
        ASSERT_GT(entry, 0) << text;
        form->cmbSetup->setCurrentIndex(entry);
        // setCurrentIndex does not emit activated, the signal of a user's choice, so the handler
        // is called directly.
        form->cmbSetupChange(form->cmbSetup);
    }
    // Made in the test body, so that a test can set the start-up hooks first.
    std::unique_ptr<TForm1> form;
};

TEST_F(OpenedWindowsStartupTest, AnOpenedWindowHasTheKeyboardAndClosesWithEscape)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    // Has to exist before the table below is built, because WeatherDlg2() is read there and not
    // when the row is opened.
    const weather::TWeatherDlg2 weatherWindow;  // made after the main window, as the program does
    ReportWindow* report = ReportWindowOf(*form);
    ASSERT_NE(report, nullptr);
    const struct {
        const char* name;
        std::function<void()> open;
        QWidget* window;
    } rows[] = {
        {"Mariner Objects", [&] { PressShown(form->SymbolBtn); }, form->findChild<objects::TSymbDlg*>("SymbDlg")},
        {"Weather", [&] { PressShown(form->WeatherBtn); }, weather::WeatherDlg2()},
        {"Chart engine update", [&] { ChooseSetupEntry("Chart engine update"); }, form->Cm93Update.get()},
        {"ENC update status", [&] { ChooseSetupEntry("ENC update status"); }, report->dialog.get()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.window, nullptr);
        // Each row begins with the keyboard in the main window, so the later change of focus is
        // due to open(). The window system may hand over focus with a delay, hence the waiting.
        form->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return QGuiApplication::focusWindow() == form->windowHandle(); }));
        row.open();
        ASSERT_TRUE(row.window->isVisible());
        EXPECT_TRUE(WaitFor([&] { return QGuiApplication::focusWindow() == row.window->windowHandle(); }));
        // frameGeometry includes the title bar and borders, so a title bar above the screen's edge
        // would fail here as well.
        EXPECT_TRUE(row.window->screen()->availableGeometry().contains(row.window->frameGeometry()))
            << "frame " << row.window->frameGeometry().bottom() << " on a screen to " << row.window->screen()->availableGeometry().bottom();

        // The keyboard's Escape, to whichever window has the keyboard.
        const KeysOfTheMainWindow mainKeys(*form);
        // Sent to the QWindow and not to a chosen widget, so Qt itself finds the receiver as it
        // does for a real key. The counter is made after open() and sees only this Escape.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        EXPECT_FALSE(row.window->isVisible());
        EXPECT_EQ(mainKeys.count, 0) << "the main window took the Escape";
        EXPECT_TRUE(form->isVisible());
    }
}

// While charts are being loaded, the setup list's chart windows stay closed.
TEST_F(OpenedWindowsStartupTest, TheChartWindowsStayClosedWhileChartsAreLoaded)
{
    std::filesystem::create_directories(home().path() / "S63SYS/CERT");  // the import engine's system folder
    // Must be set before StartShown. The lambda reads form when it is called, since the pointer is
    // still null here.
    startup.initializeChartLoading = [this] {
        if (ChartLoadingOfProgram* loading = CompositionRoot::ChartLoadingOf(*form)) loading->InitializeChartLoading();
    };
    form = std::make_unique<TForm1>();
    StartShown(*form, true);
    ReportWindow* report = ReportWindowOf(*form);
    ChartLibraryWindow* library = ChartLibraryOf(*form);
    ManualUpdateWindow* updates = ManualUpdateWindowOf(*form);
    ASSERT_TRUE(report != nullptr && library != nullptr && updates != nullptr);
    ChooseSetupEntry("Load Charts");
    chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(*form);
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->isVisible());
    const struct {
        const char* entry;
        QWidget* window;
    } rows[] = {
        {"Chart library", library->window.get()},
        {"Manual update", updates->window.get()},
        {"Chart engine update", form->Cm93Update.get()},
        {"ENC update status", report->dialog.get()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        ASSERT_NE(row.window, nullptr);
        ChooseSetupEntry(row.entry);
        EXPECT_FALSE(row.window->isVisible());
        // The list goes back to entry 0 even when the window is refused, ready for the next
        // choice.
        EXPECT_EQ(form->cmbSetup->currentIndex(), 0);
    }
    // The counter-check: with the loading window hidden, the same entry opens its window, so the
    // refusals above were due to the loading and not to a dead entry.
    loading->hide();
    ChooseSetupEntry("Chart library");
    EXPECT_TRUE(library->window->isVisible());
    library->window->hide();
}

}  // namespace
}  // namespace korvan::mainwindow::test
