/*
 * Walks the table's rows, finds each row's widget through LanguageWindows, works out a default
 * text and writes the file's text or that default into the widget. LanguageWindows remembers
 * windows and their named controls, so rows of the same window share one search. ApplyLanguageRows
 * changes the widgets, while RowsWithoutTarget uses the same lookup only to report rows that
 * cannot reach theirs.
 */
#include "mainwindow/form/LanguageKeys.h"

#include <QApplication>
#include <QWidget>

#include <set>
#include <string>

#include "mainwindow/form/ControlTexts.h"
#include "platform/win/IniFile.h"
#include "reports/language/LanguageTable.h"

namespace korvan::mainwindow::form {

namespace {

using reports::language::Condition;

bool SetsAControl(const LanguageRow& row) { return row.field != Field::Message && row.field != Field::Code; }

// The windows the table names: a window's search for its controls stops at them.
const std::set<QString>& TableWindows()
{
    // Built on the first call and kept for the life of the program.
    static const std::set<QString> names = [] {
        std::set<QString> all;
        for (const LanguageRow& row : reports::language::LanguageRows()) all.insert(QString::fromLatin1(row.window));
        return all;
    }();
    return names;
}

bool IsTableWindow(const QWidget& w) { return TableWindows().count(w.objectName()) > 0; }

// Every named control of `window`, the first of each name, not descending into other windows
// of the table.
QHash<QString, QWidget*> NamedControls(QWidget& window)
{
    QHash<QString, QWidget*> named;
    // The list grows while it is walked, hence the index: push_back may move the elements and
    // would invalidate an iterator. The walk goes level by level, so of two controls with the same
    // name the one nearer the window wins.
    std::vector<QWidget*> pending{&window};
    for (std::size_t next = 0; next < pending.size(); ++next) {
        for (QObject* child : pending[next]->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // Skipping a table window here also skips everything below it, so its controls are
            // reached only under its own name. The starting window is not tested, otherwise
            // nothing would be found.
            if (w == nullptr || IsTableWindow(*w)) continue;
            if (!w->objectName().isEmpty() && !named.contains(w->objectName())) named.insert(w->objectName(), w);
            pending.push_back(w);
        }
    }
    return named;
}

}  // namespace

bool RowApplies(const LanguageRow& row, const LanguageConditions& conditions)
{
    switch (row.when) {
    case Condition::Always: return true;
    case Condition::RadarOrVideo: return conditions.radarOrVideo;
    case Condition::NoRadarNorVideo: return !conditions.radarOrVideo;
    case Condition::TrackToRoute: return conditions.trackToRoute;
    case Condition::NoTrackToRoute: return !conditions.trackToRoute;
    }
    // Reached only by a value outside the cases above; such a row is not applied.
    return false;
}

LanguageWindows::LanguageWindows(QWidget& mainWindow) : main_(mainWindow) {}

QWidget* LanguageWindows::Window(const QString& name)
{
    // A stored null counts as found too: a window created after a failed lookup stays unknown to
    // this object, so a later switch needs a new LanguageWindows.
    if (const auto found = windows_.constFind(name); found != windows_.constEnd()) return found.value();
    QWidget* window = nullptr;
    if (main_.objectName() == name) window = &main_;
    // A window of its own first; a window the main window holds as a panel otherwise.
    const QList<QWidget*> inside = main_.findChildren<QWidget*>(name);
    for (QWidget* w : inside)
        if (window == nullptr && w->isWindow()) window = w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (window == nullptr && w->objectName() == name) window = w;
    if (window == nullptr && !inside.isEmpty()) window = inside.front();
    windows_.insert(name, window);
    return window;
}

QWidget* LanguageWindows::Control(const QString& window, const QString& name)
{
    // For "A:b" the search restarts with window "A" and control "b", ignoring the window passed
    // in. A colon at position 0 is not taken as a separator.
    if (const qsizetype colon = name.indexOf(':'); colon > 0) return Control(name.left(colon), name.mid(colon + 1));
    QWidget* w = Window(window);
    if (w == nullptr) return nullptr;
    auto found = controls_.find(window);
    // The widget pointers are kept without ownership or tracking, so this object must not be used
    // after a widget it has found is destroyed.
    if (found == controls_.end()) found = controls_.insert(window, NamedControls(*w));
    return found->value(name, nullptr);
}

namespace {

QWidget* TargetOf(LanguageWindows& windows, const LanguageRow& row)
{
    const QString window = QString::fromLatin1(row.window);
    return row.field == Field::WindowCaption ? windows.Window(window) : windows.Control(window, QString::fromLatin1(row.target));
}

QString DefaultOf(LanguageWindows& windows, const LanguageRow& row, QWidget& target)
{
    // The literal default comes first, then the sibling's text, then the target's own. A named
    // sibling that does not exist also falls back to the target, and a control without such text
    // gives an empty string.
    if (row.literalDefault != nullptr) return QString::fromUtf8(row.literalDefault);
    QWidget* from = row.defaultFrom != nullptr
                        ? windows.Control(QString::fromLatin1(row.window), QString::fromLatin1(row.defaultFrom))
                        : nullptr;
    return ControlText(from != nullptr ? *from : target, row.field, row.index).value_or(QString());
}

}  // namespace

int ApplyLanguageRows(LanguageWindows& windows, std::span<const LanguageRow> rows, const win::IniFile* language,
                      const LanguageConditions& conditions)
{
    int applied = 0;
    for (const LanguageRow& row : rows) {
        if (!SetsAControl(row) || !RowApplies(row, conditions)) continue;
        QWidget* target = TargetOf(windows, row);
        if (target == nullptr) continue;
        // A key every language file must hold: without a file the control keeps its text.
        if (language == nullptr && row.literalDefault == kTextMissingFromFile) continue;
        // Read before the target is changed, and from the widgets as they stand now: if an earlier
        // row has already set the sibling, this row's default is the sibling's new text.
        const QString fallback = DefaultOf(windows, row, *target);
        const QString text =
            language != nullptr ? QString::fromStdString(language->ReadString(row.section, row.key, fallback.toStdString()))
                                : fallback;
        // Twins are written only after the target has accepted the text. Their own results are
        // ignored, and the row counts once however many twins it has.
        if (!SetControlText(*target, row.field, row.index, text)) continue;
        for (const char* twin : row.twins)
            if (twin != nullptr)
                if (QWidget* w = windows.Control(QString::fromLatin1(row.window), QString::fromLatin1(twin)))
                    SetControlText(*w, row.field, row.index, text);
        ++applied;
    }
    return applied;
}

std::vector<const LanguageRow*> RowsWithoutTarget(LanguageWindows& windows, std::span<const LanguageRow> rows)
{
    // The returned pointers refer into `rows`, so its storage must outlive the result. Conditions
    // are not consulted, so rows for either configuration are checked.
    std::vector<const LanguageRow*> missing;
    for (const LanguageRow& row : rows) {
        if (!SetsAControl(row)) continue;
        QWidget* target = TargetOf(windows, row);
        // The target must also yield text of the row's kind, whereas a twin only has to exist.
        bool reached = target != nullptr && ControlText(*target, row.field, row.index).has_value();
        for (const char* twin : row.twins)
            if (twin != nullptr && windows.Control(QString::fromLatin1(row.window), QString::fromLatin1(twin)) == nullptr)
                reached = false;
        if (!reached) missing.push_back(&row);
    }
    return missing;
}

}  // namespace korvan::mainwindow::form
