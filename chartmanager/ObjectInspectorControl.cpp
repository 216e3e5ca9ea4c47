/*
 * Shows chart objects as a two-level tree: one top row per object, with its attributes as child
 * rows. SetObject and SetInfo replace objects_ and SetValueFormat replaces the format; all three
 * then rebuild the tree through fill(), which looks the objects up again in their databases. The
 * top rows carry the object's GUID text, and selecting, searching and reporting go by that text.
 * The flag filling_ keeps OnSelectObject silent while rows are built or a selection is restored.
 */
#include "chartmanager/ObjectInspectorControl.h"

#include <QHeaderView>
#include <cstdio>

#include "chartsupport/DataSetInfo.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/Dictionary.h"

namespace korvan::chartmanager {

namespace {

// Set on column 0 of the top rows only, so code starting from an attribute row must go to its
// parent first.
constexpr int kGuidRole = Qt::UserRole + 1;

// A list of 1, 2 and 3 gives "1,2,3" and a double of 12.50 gives "12.5", as %g drops trailing
// zeros and keeps six significant digits. A value of another type gives an empty text.
std::string valueText(const korvan::win::Variant& v)
{
    if (const auto* s = v.Get<std::string>()) return *s;
    if (const auto* i = v.Get<int32_t>()) return std::to_string(*i);
    if (const auto* d = v.Get<double>()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", *d);
        return buf;
    }
    if (const auto* list = v.Get<std::vector<int32_t>>()) {
        std::string out;
        for (int32_t x : *list) out += (out.empty() ? "" : ",") + std::to_string(x);
        return out;
    }
    return {};
}

// The meaning of an enumerated value, or of each value of a list.
std::string valueMeaning(const ce::Dictionary* dictionary, int32_t code, const korvan::win::Variant& v)
{
    // Strings and doubles also end with an empty text, which fill() takes as "no meaning to add".
    if (!dictionary) return {};
    if (const auto* i = v.Get<int32_t>()) return dictionary->enumText(code, *i);
    std::string out;
    if (const auto* list = v.Get<std::vector<int32_t>>())
        for (int32_t x : *list) {
            const std::string text = dictionary->enumText(code, x);
            // Codes without a text are left out, so a list can show fewer meanings than codes.
            if (!text.empty()) out += (out.empty() ? "" : ", ") + text;
        }
    return out;
}

}  // namespace

ObjectInspectorControl::ObjectInspectorControl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Object / attribute"), QStringLiteral("Value")});
    header()->setStretchLastSection(true);
    setColumnWidth(0, 320);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Clearing the tree can make the current item null, and a rebuild must not look like a
        // choice by the operator.
        if (filling_ || !item || !OnSelectObject) return;
        QTreeWidgetItem* top = item->parent() ? item->parent() : item;
        OnSelectObject(top->data(0, kGuidRole).toString().toStdString());
    });
}

void ObjectInspectorControl::SetAppearanceFonts(const QFont&, const QFont& caption, const QFont& text)
{
    header()->setFont(caption);
    setFont(text);
}

void ObjectInspectorControl::SetObject(const chartview::goGUID& object)
{
    objects_ = {object};
    fill();
}

void ObjectInspectorControl::SetValueFormat(const std::string& format)
{
    if (format == valueFormat_) return;
    valueFormat_ = format;
    // The same objects in the new format: the one selected stays selected, and as nothing
    // changed for the operator no selection is reported.
    const QTreeWidgetItem* current = currentItem();
    const QTreeWidgetItem* top = current && current->parent() ? current->parent() : current;
    // Taken as a text before fill(), because clear() deletes the items and both pointers would
    // dangle.
    const QString selected = top ? top->data(0, kGuidRole).toString() : QString();
    fill();
    // fill() leaves the flag false, so it has to be raised again around setCurrentItem, or the
    // callback would run.
    filling_ = true;
    if (QTreeWidgetItem* item = listedItem(selected)) setCurrentItem(item);
    filling_ = false;
}

void ObjectInspectorControl::SetInfo(const std::vector<chartview::goGUID>& report, const chartview::goGUID* preselect)
{
    objects_ = report;
    fill();
    // Runs after fill() with filling_ false, so unlike SetValueFormat this preselection does reach
    // OnSelectObject.
    if (preselect) SelectObject(preselect->id);
}

void ObjectInspectorControl::SelectObject(const ce::GeoId& id)
{
    if (QTreeWidgetItem* item = listedItem(QString::fromStdString(chartsupport::GuidToText(id)))) setCurrentItem(item);
}

QTreeWidgetItem* ObjectInspectorControl::listedItem(const QString& guidText) const
{
    for (int i = 0; i < topLevelItemCount() && !guidText.isEmpty(); ++i)
        if (topLevelItem(i)->data(0, kGuidRole).toString() == guidText) return topLevelItem(i);
    return nullptr;
}

std::vector<std::string> ObjectInspectorControl::ListedObjects() const
{
    std::vector<std::string> out;
    for (int i = 0; i < topLevelItemCount(); ++i) out.push_back(topLevelItem(i)->data(0, kGuidRole).toString().toStdString());
    return out;
}

void ObjectInspectorControl::fill()
{
    filling_ = true;
    clear();
    for (const chartview::goGUID& g : objects_) {
        std::shared_ptr<ce::ChartObject> object;
        // An object without a database, or no longer found in it, gets no row. It stays in
        // objects_, so a later rebuild tries it again.
        if (!g.database || g.database->findObject(g.id, object) != korvan::win::S_OK || !object) continue;
        const auto dictionary = g.database->dictionary();
        const ce::ObjectClassInfo* cls = dictionary ? dictionary->objectClass(object->classCode()) : nullptr;
        auto* item = new QTreeWidgetItem(this);
        // Without a dictionary entry the bare class number stands in for the acronym, and the name
        // column stays empty.
        item->setText(0, cls ? QString::fromStdString(cls->acronym) : QString::number(object->classCode()));
        item->setText(1, cls ? QString::fromStdString(cls->name) : QString());
        item->setData(0, kGuidRole, QString::fromStdString(chartsupport::GuidToText(g.id)));
        for (int32_t code : object->attributeCodes()) {
            korvan::win::Variant v;
            object->attribute(code, v);
            const ce::AttributeInfo* a = dictionary ? dictionary->attribute(code) : nullptr;
            std::string value = valueText(v);
            const std::string meaning = valueMeaning(dictionary.get(), code, v);
            // The meaning is put in place of "%s" by hand. With the format " (%s)", a value "3"
            // meaning "red" becomes "3 (red)"; a format without "%s" leaves "3".
            const size_t slot = valueFormat_.find("%s");
            if (!meaning.empty() && slot != std::string::npos)
                value += valueFormat_.substr(0, slot) + meaning + valueFormat_.substr(slot + 2);
            auto* child = new QTreeWidgetItem(item);
            child->setText(0, a ? QString::fromStdString(a->acronym) : QString::number(code));
            child->setText(1, QString::fromStdString(value));
        }
    }
    expandAll();
    filling_ = false;
}

}  // namespace korvan::chartmanager
