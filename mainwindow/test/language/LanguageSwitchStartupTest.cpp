// The language switch through the real start-up: the program's windows as its entry makes them,
// the English file of the installation, a test language with every text marked, and damaged
// language files.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QStackedWidget>
#include <QStyle>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/form/CaptionFit.h"
#include "mainwindow/form/ControlTexts.h"
#include "mainwindow/form/LanguageKeys.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/links/navtools/ForPiracy.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/links/reports/ForScreenshots.h"
#include "mainwindow/frame/LanguageReaders.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/language/LanguageWindowsFixture.h"
#include "navtools/brglist/TBrgList.h"
#include "navtools/layers/TPiracyInfo.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TTrackDlg.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Service.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/Paths.h"
#include "reports/language/LanguageTable.h"
#include "routemonitor/RoutePanelTexts.h"
#include "reports/windows/TFormReport.h"
#include "reports/windows/TScreenDlg.h"

namespace korvan::mainwindow::test {
namespace {

using reports::language::Field;
using reports::language::LanguageRow;
using reports::language::LanguageRows;

// The test language's text of a key: its section and key, so that a text in the wrong place
// names where it came from.
std::string Marked(std::string_view section, std::string_view key)
{
    return "#" + std::string(section) + "." + std::string(key);
}

std::string MarkedLanguageFile()
{
    std::string text;
    for (const std::string_view section : reports::language::LanguageSections()) {
        text += "[" + std::string(section) + "]\r\n";
        std::set<std::string> keys;
        for (const LanguageRow& row : LanguageRows())
            if (section == row.section && keys.insert(row.key).second) text += std::string(row.key) + "=" + Marked(section, row.key) + "\r\n";
    }
    return text;
}

std::string RowName(const LanguageRow& row, const char* control)
{
    return std::string(row.section) + " " + row.key + " " + row.window + ":" + (control ? control : "") + " field " +
           std::to_string(int(row.field)) + "." + std::to_string(row.index);
}

class LanguageSwitchStartupTest : public LanguageWindowsTest {
protected:
    // Picks the language of that name in the list, as the operator does.
    void Pick(const QString& name)
    {
        const int index = form->cmbLanguage->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        form->cmbLanguage->setCurrentIndex(index);
        form->cmbLanguageChange(nullptr);
    }

    // The texts of every control the table sets in this configuration, twins included.
    std::map<std::string, QString> TableTexts()
    {
        std::map<std::string, QString> texts;
        form::LanguageWindows windows(*form);
        const form::LanguageConditions conditions{core::IniGlobals.vidorra_enabled, core::SettingsBlock.track2route != 0};
        for (const LanguageRow& row : LanguageRows()) {
            if (row.field == Field::Message || row.field == Field::Code || !form::RowApplies(row, conditions)) continue;
            std::vector<const char*> controls{row.target};
            for (const char* twin : row.twins)
                if (twin != nullptr) controls.push_back(twin);
            for (const char* name : controls) {
                QWidget* w = row.field == Field::WindowCaption ? windows.Window(row.window) : windows.Control(row.window, name);
                if (w == nullptr) continue;
                if (const auto text = form::ControlText(*w, row.field, row.index)) texts[RowName(row, name)] = *text;
            }
        }
        return texts;
    }

    // Every caption and hint of every control of the program's windows, by window and name.
    std::map<std::string, QString> AllTexts()
    {
        std::map<std::string, QString> texts;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QList<QWidget*> all = top->findChildren<QWidget*>();
            all.prepend(top);
            for (QWidget* w : all) {
                if (w->objectName().isEmpty()) continue;
                const std::string name = top->objectName().toStdString() + ":" + w->objectName().toStdString();
                if (const auto caption = form::ControlText(*w, Field::Caption, 0); caption && !caption->isEmpty())
                    texts[name + " caption"] = *caption;
                if (!w->toolTip().isEmpty()) texts[name + " hint"] = w->toolTip();
            }
        }
        return texts;
    }
};

TEST_F(LanguageSwitchStartupTest, EveryControlOfTheTableTakesTheTestLanguageAndEnglishGivesItsTextsBack)
{
    home().write("Marked.lng", MarkedLanguageFile());
    StartProgramWindows();
    Pick("English");
    const std::map<std::string, QString> english = TableTexts();
    const std::map<std::string, QString> everything = AllTexts();
    ASSERT_GT(english.size(), 500u);

    Pick("Marked");
    std::vector<std::string> unchanged;
    for (const auto& [name, text] : TableTexts()) {
        const std::string section = name.substr(0, name.find(' '));
        const std::string key = name.substr(section.size() + 1, name.find(' ', section.size() + 1) - section.size() - 1);
        // The distance unit buttons take the unit's hint of [AuxText] right after, as they should.
        const bool unitHint = text.startsWith("#AuxText.") && section == "Nmea" && key == "h6";
        // The Std buttons name the display category before their hint.
        const bool categoryHint = section == "ToolBar" && key == "h4" && text.endsWith(". #ToolBar.h4");
        if (text.toStdString() != Marked(section, key) && !unitHint && !categoryHint)
            unchanged.push_back(name + " shows \"" + text.toStdString() + "\"");
    }
    EXPECT_TRUE(unchanged.empty()) << ::testing::PrintToString(unchanged);
    // The message texts, the rebuilt lists and the stored texts follow too.
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), Marked("AuxText", "31"));
    EXPECT_EQ(form::LanguageText(form::kTextLibrarySearchCentre, ""), Marked("ListDlg", "10b"));
    auto* library = form->findChild<objects::TDbObjWindow*>("DbObj");
    ASSERT_NE(library, nullptr);
    library->cmbSort->setCurrentIndex(4);  // " age"
    library->UpdateSearchControls();
    EXPECT_EQ(library->txTxt->text().toStdString(), Marked("ListDlg", "10a")) << "the sort caption follows";
    library->cmbSort->setCurrentIndex(1);  // " from"
    library->UpdateSearchControls();
    EXPECT_EQ(library->txTxt->text().toStdString(), Marked("ListDlg", "10b"));
    EXPECT_EQ(form->cmbSetup->itemText(2).toStdString(), Marked("MenuSetup", "2h"));
    EXPECT_EQ(form->F1Panel->findChild<QListWidget*>("F1Text")->item(41)->text().toStdString(), Marked("F1Text", "43"));
    auto* tracks = form->findChild<objects::TTrackDlg*>("TrackDlg");
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->cbTimeLast->count(), 11);
    EXPECT_EQ(tracks->cbTimeLast->itemText(1).toStdString(), Marked("TrackDlg", "23l"));
    EXPECT_EQ(tracks->cbTimeLast->itemText(10).toStdString(), Marked("TrackDlg", "23j"));
    // The side panel's seven page tabs stay in their row with the test language's longer texts.
    form->ToolDlg->show();
    QApplication::processEvents();
    const QTabBar* pageTabs = form->ToolDlg->tabBar();
    EXPECT_LE(pageTabs->tabRect(pageTabs->count() - 1).right(), pageTabs->width()) << "the last page tab is in the row";
    form->ToolDlg->hide();
    auto* screens = form->findChild<reports::TScreenDlg*>("ScreenDlg");
    ASSERT_NE(screens, nullptr);
    EXPECT_EQ(screens->ButtonScreenshot->text().toStdString(), Marked("ScreenDlg", "4"));
    // The bearing list keeps both captions of its Export button: the empty list offers the
    // route library's Import caption; the library keeps its Export caption.
    auto* bearings = form->findChild<navtools::brglist::TBrgList*>("BrgList");
    ASSERT_NE(bearings, nullptr);
    EXPECT_EQ(bearings->ExportCaption().toStdString(), Marked("BrgList", "9"));
    EXPECT_EQ(bearings->btnExport->text().toStdString(), Marked("ListDlg", "6"));
    EXPECT_EQ(library->ExportCaption(), Marked("ListDlg", "7"));

    // What the test language leaves as it was: texts no row of the table sets.
    std::vector<std::string> untranslated;
    for (const auto& [name, text] : AllTexts())
        if (const auto before = everything.find(name); before != everything.end() && before->second == text)
            untranslated.push_back(name + " \"" + text.toStdString() + "\"");
    RecordProperty("untranslated", int(untranslated.size()));
    std::cout << "Control texts that no language row sets (" << untranslated.size() << "):\n";
    for (const std::string& line : untranslated) std::cout << "  " << line << "\n";

    Pick("English");
    std::vector<std::string> notBack;
    for (const auto& [name, text] : TableTexts())
        if (english.at(name) != text) notBack.push_back(name + ": \"" + text.toStdString() + "\" for \"" + english.at(name).toStdString() + "\"");
    EXPECT_TRUE(notBack.empty()) << ::testing::PrintToString(notBack);
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), "planned spd.");
}

// The rows whose control or reader the program does not have yet. A row leaves this list when
// its target is built, and the list grows when a control is renamed or removed.
TEST_F(LanguageSwitchStartupTest, ListsEveryRowWhoseTargetDoesNotExistYet)
{
    StartProgramWindows();
    form::LanguageWindows windows(*form);
    std::set<std::string> missing;
    for (const LanguageRow* row : form::RowsWithoutTarget(windows, LanguageRows()))
        missing.insert(std::string(row->section) + " " + row->key + " " + row->target);
    for (const LanguageRow& row : LanguageRows())
        if (row.field == Field::Code && !LanguageReaderBuilt(row.target))
            missing.insert(std::string(row.section) + " " + row.key + " " + row.target);
    const std::set<std::string> expected = {
#include "mainwindow/test/language/RowsWithoutTarget.inc"
    };
    EXPECT_EQ(missing, expected);
    if (missing != expected)
        for (const std::string& row : missing) std::cout << "    \"" << row << "\",\n";
}

// The main window and five other windows in English and in the test language, by day and by
// night, for looking at (KORVAN_KEEP_PNG).
TEST_F(LanguageSwitchStartupTest, TheWindowsArePicturedInBothLanguages)
{
    home().write("Marked.lng", MarkedLanguageFile());
    StartProgramWindows();
    form::LanguageWindows windows(*form);
    for (const char* language : {"English", "Marked"}) {
        Pick(language);
        KeepDayAndNight(*form, std::string("language-") + language + "-main");
        for (const char* name : {"TrackDlg", "SymbDlg", "MarCalc", "BrgList", "ArpaDlg", "AlarmDlg"}) {
            QWidget* window = windows.Window(name);
            ASSERT_NE(window, nullptr) << name;
            window->show();
            QApplication::processEvents();
            KeepDayAndNight(*window, std::string("language-") + language + "-" + name);
            window->hide();
        }
    }
}

// The stored index picks a language by its place in the list sorted by name, letter case
// ignored, whatever order the folder holds the files in: adding a file that sorts after the
// chosen one does not move the choice.
TEST_F(LanguageSwitchStartupTest, TheLanguageListIsSortedByNameSoThatTheStoredIndexKeepsItsLanguage)
{
    for (const char* name : {"norsk", "Zulu", "Deutsch", "bokmal", "Svenska", "dansk", "Yoruba", "Quechua"})
        home().write(std::string(name) + ".lng", "[AuxText]\r\n31=" + std::string(name) + "\r\n");
    home().write("Brisline.ini", "[ShipData]\nlanguage=6\n");
    StartProgramWindows();
    QStringList names;
    for (int i = 0; i < form->cmbLanguage->count(); ++i) names << form->cmbLanguage->itemText(i);
    EXPECT_EQ(names, QStringList({"bokmal", "dansk", "Deutsch", "English", "norsk", "Quechua", "Svenska", "Yoruba", "Zulu"}));
    EXPECT_EQ(form->cmbLanguage->currentText(), "Svenska");
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), "Svenska");
}

// A second language whose texts run longer than the English ones (each English text with
// accents and a third more letters), for looking at cut captions.
std::string LongerLanguageFile()
{
    std::string text;
    for (const std::string_view section : reports::language::LanguageSections()) {
        text += "[" + std::string(section) + "]\r\n";
        std::set<std::string> keys;
        for (const LanguageRow& row : LanguageRows()) {
            if (section != row.section || !keys.insert(row.key).second) continue;
            std::string longer = row.english != nullptr ? row.english : "";
            longer += std::string((longer.size() + 2) / 3, 'w');
            text += std::string(row.key) + "=" + longer + "\r\n";
        }
    }
    return text;
}

// Each page of the window's page controls (tab pages and the named page stacks), the page
// shown first put back afterwards, pictured by day and by night.
void KeepEveryPage(QWidget& window, const std::string& name)
{
    KeepDayAndNight(window, name);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == shown || !tabs->isTabVisible(page)) continue;
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            KeepDayAndNight(window, name + "-" + tabs->objectName().toStdString() + "-" + std::to_string(page));
        }
        tabs->setCurrentIndex(shown);
    }
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>()) {
        if (!stack->objectName().startsWith("PageControl")) continue;
        const int shown = stack->currentIndex();
        for (int page = 0; page < stack->count(); ++page) {
            if (page == shown) continue;
            stack->setCurrentIndex(page);
            QApplication::processEvents();
            KeepDayAndNight(window, name + "-" + stack->objectName().toStdString() + "-" + std::to_string(page));
        }
        stack->setCurrentIndex(shown);
    }
    QApplication::processEvents();
}

// Where a button's caption is measured: against the button's whole width, or inside its frame
// (beside a check box's or radio button's mark either way).
enum class ButtonRoom { Whole, InsideFrame };

// Every shown button's caption fits its button, but for the captions still cut (named).
void CheckCaptions(QWidget& window, const std::string& name, ButtonRoom room = ButtonRoom::Whole)
{
    static const std::set<std::string> stillCut = {};
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Shown, and not on a page the window gives no room at its size.
        if (!button->isVisibleTo(&window) || button->visibleRegion().isEmpty() || button->text().isEmpty()) continue;
        // A tool button that shows only its picture shows no caption to cut.
        if (const auto* tool = qobject_cast<const QToolButton*>(button); tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) continue;
        const std::string control = name + ":" + button->objectName().toStdString();
        const int advance = button->fontMetrics().horizontalAdvance(button->text());
        const bool marked = qobject_cast<const QCheckBox*>(button) != nullptr || qobject_cast<const QRadioButton*>(button) != nullptr;
        const int roomPx = room == ButtonRoom::InsideFrame || marked ? form::CaptionRoomPx(*button) : button->width();
        if (stillCut.count(control) == 0) {
            EXPECT_GE(roomPx, advance)
                << control << " \"" << button->text().toStdString() << "\" " << button->width() << " px";
        }
    }
    // Every column title of a shown grid fits its column.
    for (const vcl::StringGrid* grid : window.findChildren<vcl::StringGrid*>()) {
        if (!grid->isVisibleTo(&window) || grid->FixedRows() == 0) continue;
        for (int column = 0; column < grid->ColCount(); ++column) {
            const QString title = grid->Cells(column, 0);
            if (title.isEmpty() || grid->ColWidths(column) <= 0) continue;
            EXPECT_GE(grid->ColWidths(column), grid->fontMetrics().horizontalAdvance(title) + 4)
                << name << ":" << grid->objectName().toStdString() << " column " << column << " \"" << title.toStdString() << "\"";
        }
    }
    // Every shown one-line caption label holds its caption.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->visibleRegion().isEmpty() || label->text().isEmpty() ||
            label->wordWrap() || label->text().contains('\n') || label->textFormat() == Qt::RichText)
            continue;
        const std::string control = name + ":" + label->objectName().toStdString();
        if (stillCut.count(control) == 0) {
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << control << " \"" << label->text().toStdString() << "\" " << label->width() << " px";
        }
    }
}

// A shown window: it stands whole on the 1280 x 1024 screen, its captions fit, and every page
// of it is pictured (KORVAN_KEEP_PNG).
void CheckShownWhole(QWidget& window, const std::string& name, const std::string& language,
                     ButtonRoom room = ButtonRoom::Whole)
{
    if (window.isWindow()) {
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(frame))
            << name << " " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
    CheckCaptions(window, name, room);
    KeepEveryPage(window, "language-" + language + "-" + name);
}

// The windows of the alerts, targets, mariner objects, route library, network input and route
// exchange in English and in a longer language, by day and by night, every page of them, for
// looking at (KORVAN_KEEP_PNG); each stands whole on the 1280 x 1024 screen with its captions
// whole inside their buttons' frames.
TEST_F(LanguageSwitchStartupTest, TheRouteAndAlertWindowsArePicturedInALongerLanguage)
{
    home().write("Longer.lng", LongerLanguageFile());
    StartProgramWindows();
    form::LanguageWindows windows(*form);
    for (const char* language : {"English", "Longer"}) {
        Pick(language);
        for (const char* name : {"AlarmList", "AlertTestWin", "AisDbDlg", "AisObjectSelDlg", "SimDlg", "RadarDlg", "WpDlg",
                                 "ArpaDlg", "DbObj", "QueryDlg", "ListDlg", "PositionDlg", "SarDlg", "SymbDlg", "TrackDlg", "ReplayDlg",
                                 "Manage450Win", "RTZTransferDlg", "CRoutesDlg"}) {
            QWidget* window = windows.Window(name);
            ASSERT_NE(window, nullptr) << name;
            window->show();
            QApplication::processEvents();
            CheckShownWhole(*window, name, language, ButtonRoom::InsideFrame);
            window->hide();
            QApplication::processEvents();
        }
    }
    Pick("English");
}

// The windows of the tides, the weather and its download, the weather routing and the
// navigation tools in English and in a longer language, by day and by night, every page of
// them (KORVAN_KEEP_PNG); each stands whole on the 1280 x 1024 screen.
TEST_F(LanguageSwitchStartupTest, TheTideWeatherAndToolWindowsArePicturedInALongerLanguage)
{
    home().write("Longer.lng", LongerLanguageFile());
    StartProgramWindows();
    form::LanguageWindows windows(*form);
    for (const char* language : {"English", "Longer"}) {
        Pick(language);
        for (const char* name : {"TideWin", "TotalTideWin", "WeatherDlg2", "SWRoutingDlg", "PiracyInfo", "SupplementaryDlg",
                                 "DockingForm", "BrgList", "MarCalc", "NavtexDlg", "EtaList", "AisListDlg"}) {
            QWidget* window = windows.Window(name);
            ASSERT_NE(window, nullptr) << name;
            // The piracy window is opened as its layer opens it: filled from the view's filter,
            // so that its three period choices carry their captions and one is chosen.
            if (std::string(name) == "PiracyInfo") {
                PiracyWindow* piracy = PiracyWindowOf(*form);
                ASSERT_NE(piracy, nullptr);
                piracy->LayerSwitched(true);
                const navtools::TPiracyInfo& info = *piracy->Dialog();
                for (const QRadioButton* period : {info.RadioButtonAll, info.RadioButtonLastWeeks, info.RadioButtonMonth})
                    EXPECT_FALSE(period->text().isEmpty()) << period->objectName().toStdString();
                EXPECT_TRUE(info.RadioButtonLastWeeks->isChecked());
            } else {
                window->show();
            }
            QApplication::processEvents();
            CheckShownWhole(*window, name, language);
            // The weather window's sheets open beside it from its option buttons.
            for (const char* option : {"sbtLegend", "sbtData", "sbtUnits", "sbtTimeline", "sbtAlarms"}) {
                auto* button = window->findChild<QAbstractButton*>(option);
                if (button == nullptr) continue;
                SCOPED_TRACE(option);
                button->click();
                QApplication::processEvents();
                KeepEveryPage(*window, std::string("language-") + language + "-" + name + "-" + option);
                CheckCaptions(*window, name);
                button->click();
                QApplication::processEvents();
            }
            window->hide();
            QApplication::processEvents();
        }
    }
    Pick("English");
}

// The chart manager's windows (the legend, the viewing groups, the danger highlight, the
// paper-chart symbol list, the object inspector) in English and in a
// longer language, by day and by night, every page of them (KORVAN_KEEP_PNG): each stands whole
// on the 1280 x 1024 screen with its captions whole.
TEST_F(LanguageSwitchStartupTest, TheChartWindowsArePicturedInALongerLanguage)
{
    home().write("Longer.lng", LongerLanguageFile());
    StartProgramWindows();
    form::LanguageWindows windows(*form);
    for (const char* language : {"English", "Longer"}) {
        Pick(language);
        for (const char* name : {"Legend", "ViewGroupsDlg", "DngHighlightDlg", "Int1Dic", "CM93Inspector"}) {
            QWidget* window = windows.Window(name);
            ASSERT_NE(window, nullptr) << name;
            window->show();
            QApplication::processEvents();
            CheckShownWhole(*window, name, language);
            window->hide();
            QApplication::processEvents();
        }
    }
    Pick("English");
}

// The main window's tool bars and every page of its side panel in English and in a longer
// language, by day and by night (KORVAN_KEEP_PNG): each shown button holds its caption whole.
TEST_F(LanguageSwitchStartupTest, TheSidePanelPagesKeepTheirCaptionsWholeInALongerLanguage)
{
    home().write("Longer.lng", LongerLanguageFile());
    StartProgramWindows();
    for (const char* language : {"English", "Longer"}) {
        SCOPED_TRACE(language);
        Pick(language);
        if (!form->ToolDlg->isVisible()) form->ToolBtn->click();
        QApplication::processEvents();
        ASSERT_TRUE(form->ToolDlg->isVisible());
        const int shown = form->ToolDlg->currentIndex();
        for (int page = 0; page < form->ToolDlg->count(); ++page) {
            if (!form->ToolDlg->isTabVisible(page)) continue;
            form->ToolDlg->setCurrentIndex(page);
            QApplication::processEvents();
            QWidget& tab = *form->ToolDlg->widget(page);
            CheckCaptions(tab, tab.objectName().toStdString());
            for (const QLabel* label : tab.findChildren<QLabel*>()) {
                if (label->isVisibleTo(&tab) && !label->wordWrap() && !label->text().isEmpty()) {
                    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                        << tab.objectName().toStdString() << ":" << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\"";
                }
            }
            KeepDayAndNight(*form, std::string("language-") + language + "-side-" + tab.objectName().toStdString());
        }
        form->ToolDlg->setCurrentIndex(shown);
        QApplication::processEvents();
        // The seven page tabs stand in one row, each as wide as its whole caption needs.
        const QTabBar& tabs = *form->ToolDlg->tabBar();
        const int tabSpacePx = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
        for (int tab = 0; tab < tabs.count(); ++tab) {
            if (!tabs.isTabVisible(tab)) continue;
            EXPECT_GE(tabs.tabRect(tab).width(), tabs.fontMetrics().horizontalAdvance(tabs.tabText(tab)) + tabSpacePx)
                << "tab \"" << tabs.tabText(tab).toStdString() << "\"";
            EXPECT_LE(tabs.tabRect(tab).right(), form->ToolDlg->width()) << tabs.tabText(tab).toStdString();
        }
        CheckCaptions(*form, "TForm1");
        // The overview panel's alert list button holds its caption inside its frame.
        ASSERT_TRUE(form->btnAlert->isVisible());
        EXPECT_GE(form::CaptionRoomPx(*form->btnAlert), form->btnAlert->fontMetrics().horizontalAdvance(form->btnAlert->text()))
            << form->btnAlert->text().toStdString();
        // The route monitor panel's speed basis button holds its caption.
        const auto* speedBasis = form->findChild<vcl::Panel*>("btnWpSpd");
        ASSERT_NE(speedBasis, nullptr);
        EXPECT_GE(speedBasis->width(), speedBasis->fontMetrics().horizontalAdvance(speedBasis->Caption()))
            << speedBasis->Caption().toStdString();
        // The side panel's check boxes hold their captions beside their check marks.
        for (const QCheckBox* box : form->MainPanel->findChildren<QCheckBox*>()) {
            if (box->isVisibleTo(form->MainPanel) && !box->visibleRegion().isEmpty() && !box->text().isEmpty()) {
                EXPECT_GE(form::CaptionRoomPx(*box), box->fontMetrics().horizontalAdvance(box->text()))
                    << box->objectName().toStdString() << " \"" << box->text().toStdString() << "\"";
            }
        }
        // The colour scheme and orientation choices of the horizontal tool bar in use.
        for (const QComboBox* list : {form->Daylight, form->DispMode})
            for (int i = 0; i < list->count(); ++i)
                EXPECT_GE(form::ChoiceRoomPx(*list), list->fontMetrics().horizontalAdvance(list->itemText(i)))
                    << list->objectName().toStdString() << " \"" << list->itemText(i).toStdString() << "\"";
        // The route, symbol and line bars as their buttons open them.
        for (form::ToolBarStrip* bar : {form->RouteBar, form->SymbBar, form->LineBar}) {
            bar->show();
            QApplication::processEvents();
            CheckCaptions(*bar, bar->objectName().toStdString());
            bar->hide();
        }
    }
    Pick("English");
}

// The chart page's check boxes, labels and period lists take the picked language's texts from
// the chart settings section, which the shipped English file holds, and give the English back.
TEST_F(LanguageSwitchStartupTest, TheChartPageTakesThePickedLanguagesChartSettingsTexts)
{
    home().write("Longer.lng", LongerLanguageFile());
    StartProgramWindows();
    auto* important = form->pnCSMain->findChild<QCheckBox*>(QStringLiteral("ckCSTextImportant"));
    auto* page = form->pnCSMain->findChild<QLabel*>(QStringLiteral("lblCSPage"));
    ASSERT_NE(important, nullptr);
    ASSERT_NE(page, nullptr);
    const struct {
        const char* language;
        const char* box;
        const char* label;
    } cases[] = {{"Longer", "important textwwwww", "Pageww"}, {"English", "important text", "Page"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Pick(c.language);
        EXPECT_EQ(important->text().toStdString(), c.box);
        EXPECT_EQ(page->text().toStdString(), c.label);
    }
}

// The route monitor panel's ETA button holds the language's word for the final waypoint,
// which monitoring writes into it on every pass.
TEST_F(LanguageSwitchStartupTest, TheRouteMonitorPanelsEtaButtonHoldsTheFinalWaypointInALongerLanguage)
{
    home().write("Longer.lng", LongerLanguageFile());
    StartProgramWindows();
    for (const char* language : {"Longer", "English"}) {
        SCOPED_TRACE(language);
        Pick(language);
        routemonitor::RoutePanelTexts texts;
        texts.etaButton = form::LanguageText(form::kTextFinalWaypoint, "WP end");
        form->ShowRouteMonitorValues(texts);
        const auto* button = form->WpPanel->findChild<QLabel*>(QStringLiteral("btnWpEta"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().toStdString(), texts.etaButton);
        EXPECT_GE(button->contentsRect().width(), button->fontMetrics().horizontalAdvance(button->text()))
            << button->text().toStdString();
    }
}

// On a wide screen the vertical tool bar is the default: its colour scheme and orientation
// choices show their widest choice whole, beside nothing else of the bar, in either language.
TEST_F(LanguageSwitchStartupTest, TheVerticalToolBarShowsItsChoicesWholeInALongerLanguage)
{
    home().write("Longer.lng", LongerLanguageFile());
    startup.screenSize = [] { return core::ScreenSize{1920, 1080}; };
    StartProgramWindows();
    ASSERT_TRUE(form->VerticalToolBarMode());
    ASSERT_TRUE(form->ToolBar2->isVisible());
    for (const char* language : {"English", "Longer"}) {
        SCOPED_TRACE(language);
        Pick(language);
        QApplication::processEvents();
        for (const QComboBox* list : {form->Daylight2, form->DispMode2}) {
            for (int i = 0; i < list->count(); ++i)
                EXPECT_GE(form::ChoiceRoomPx(*list), list->fontMetrics().horizontalAdvance(list->itemText(i)))
                    << list->objectName().toStdString() << " \"" << list->itemText(i).toStdString() << "\"";
            const QRect onBar(list->mapTo(form->ToolBar2, QPoint(0, 0)), list->size());
            EXPECT_TRUE(form->ToolBar2->rect().contains(onBar)) << list->objectName().toStdString();
        }
        const QWidget* cell = form->Daylight2->parentWidget();
        for (const QWidget* other : form->ToolBar2->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != cell && other->isVisibleTo(form->ToolBar2)) {
                EXPECT_FALSE(other->geometry().intersects(cell->geometry())) << other->objectName().toStdString();
            }
        }
        EXPECT_GE(form->MapPanel->x(), form->ToolBar2->width());
        KeepDayAndNight(*form, std::string("language-") + language + "-vertical-toolbar");
    }
    Pick("English");
}

// The language choice on the Setup page, the screenshot list and the report viewer opened as
// the operator opens them, in English and in a longer language, by day and by night, for
// looking at (KORVAN_KEEP_PNG); each window stands whole on the 1280 x 1024 screen.
TEST_F(LanguageSwitchStartupTest, TheLanguageChoiceScreenshotsAndReportWindowsArePicturedInALongerLanguage)
{
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes(boxes);
    home().write("Longer.lng", LongerLanguageFile());
    StartProgramWindows();
    auto* page = form->findChild<LogPage*>("LogPage");
    ScreenshotsWindow* screenshots = ScreenshotsWindowOf(*form);
    ReportWindow* report = ReportWindowOf(*form);
    ASSERT_TRUE(page != nullptr && screenshots != nullptr && report != nullptr);
#ifdef KORVAN_REPORT_PROGRAMS
    report->PlaceGenerators(KORVAN_REPORT_PROGRAMS);
#endif
    const QRect screen(0, 0, 1280, 1024);
    for (const char* language : {"English", "Longer"}) {
        Pick(language);
        if (!form->ToolDlg->isVisible()) form->ToolBtn->click();
        form->ToolDlg->setCurrentWidget(form->TabSetup);
        QApplication::processEvents();
        EXPECT_TRUE(form->TabSetup->rect().contains(form->cmbLanguage->geometry())) << language;
        KeepDayAndNight(*form, std::string("language-") + language + "-setup-page");

        page->btnScreenshots->click();
        QApplication::processEvents();
        ASSERT_TRUE(screenshots->dialog->isVisible()) << language;
        EXPECT_TRUE(screen.contains(screenshots->dialog->frameGeometry())) << language;
        KeepDayAndNight(*screenshots->dialog, std::string("language-") + language + "-ScreenDlg");
        page->btnScreenshots->click();
        QApplication::processEvents();

        report->OpenChartReport();
        QApplication::processEvents();
        ASSERT_TRUE(report->dialog->isVisible()) << language;
        EXPECT_TRUE(screen.contains(report->dialog->frameGeometry())) << language;
        KeepDayAndNight(*report->dialog, std::string("language-") + language + "-FormReport");
        report->dialog->close();
        QApplication::processEvents();
    }
    Pick("English");
}

// Language files a translator or a damaged disk may leave: each switch gives what the file
// holds, the defaults for the rest and the line-break rule, and never fails.
TEST_F(LanguageSwitchStartupTest, DamagedLanguageFilesGiveTheirTextsTheDefaultsAndTheLineBreakRule)
{
    const std::string tenKb(10240, 'x');
    home().write("Gone.lng", "[AuxText]\r\n31=never read\r\n");
    home().write("Empty.lng", "");
    home().write("Utf8.lng", "\xEF\xBB\xBF[Nmea]\r\n[AuxText]\r\n31=Geplant \xC3\xBC\r\n");
    home().write("Utf16.lng", std::string("\xFF\xFE[\0A\0u\0x\0T\0e\0x\0t\0]\0\r\0\n\0" "3\0" "1\0=\0a\0|\0b\0\r\0\n\0", 40));
    home().write("Shuffled.lng", "[ToolBar]\r\nh25=defaults\r\nh1=exit\r\n[PopUps]\r\nh1=offset\r\n[Nmea]\r\n");
    home().write("Long.lng", "[ToolBar]\r\nh1=" + tenKb + "\r\n[AuxText]\r\n31=" + tenKb + "\r\n");
    home().write("Bars.lng", "[AuxText]\r\n31=|planned|\r\n40=|saved|\r\n");
    StartProgramWindows();
    Pick("English");
    const QString exitHint = form->ExitBtn->toolTip();

    std::filesystem::remove(home() / "Gone.lng");
    Pick("Gone");  // listed at the start, gone since: every default, no message text
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, "fallback"), "fallback");
    EXPECT_EQ(form->ExitBtn->toolTip(), exitHint);

    Pick("Empty");
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), "!");
    EXPECT_EQ(form::LanguageText(form::kTextRouteSavedAs, ""), "The route has been saved as");
    EXPECT_EQ(form->btnRtBack->toolTip(), "!");
    EXPECT_EQ(form->ExitBtn->toolTip(), exitHint) << "a missing key keeps the text";

    Pick("Utf8");  // bytes of the single-byte code page, the mark a part of the first line
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), "Geplant \u00C3\u00BC");

    Pick("Utf16");
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), "a\r\n b");

    Pick("Shuffled");
    EXPECT_EQ(form->ExitBtn->toolTip(), "exit");
    EXPECT_EQ(form->ExitBtn2->toolTip(), "exit");
    EXPECT_EQ(form->DefBtn->toolTip(), "defaults");
    EXPECT_EQ(form->OffsetPanel->toolTip(), "offset");

    Pick("Long");
    EXPECT_EQ(form->ExitBtn->toolTip().size(), 10240);
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, "").size(), 10240u);

    Pick("Bars");  // slots below 52 break their lines; the route prefixes keep the bars
    EXPECT_EQ(form::LanguageText(form::kTextPlannedSpeed, ""), "\r\n planned\r\n ");
    EXPECT_EQ(form::LanguageText(form::kTextRouteSavedAs, ""), "|saved|");

    Pick("English");
    EXPECT_EQ(form->ExitBtn->toolTip(), exitHint);
}

}  // namespace
}  // namespace korvan::mainwindow::test
