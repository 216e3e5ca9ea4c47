#include "mainwindow/form/ControlTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>

#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"

namespace korvan::mainwindow::form {

namespace {

using reports::language::Field;

// The tab widget whose page the control is (a page sits in the tab widget's stack).
QTabWidget* TabsOfPage(QWidget& page)
{
    QWidget* stack = page.parentWidget();
    auto* tabs = qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
    return tabs != nullptr && tabs->indexOf(&page) >= 0 ? tabs : nullptr;
}

// The radio buttons of a group, in the order they were made.
QList<QRadioButton*> RadioItems(QGroupBox& group) { return group.findChildren<QRadioButton*>(); }

std::optional<QString> ItemText(QWidget& w, int index)
{
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        if (index < combo->count()) return combo->itemText(index);
    } else if (auto* list = qobject_cast<QListWidget*>(&w)) {
        if (index < list->count()) return list->item(index)->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(&w)) {
        if (const QList<QRadioButton*> items = RadioItems(*group); index < items.size()) return items[index]->text();
    }
    return std::nullopt;
}

bool SetItemText(QWidget& w, int index, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
        if (index >= combo->count()) return false;
        combo->setItemText(index, text);
        return true;
    }
    if (auto* list = qobject_cast<QListWidget*>(&w)) {
        if (index >= list->count()) return false;
        list->item(index)->setText(text);
        return true;
    }
    if (auto* group = qobject_cast<QGroupBox*>(&w)) {
        const QList<QRadioButton*> items = RadioItems(*group);
        if (index >= items.size()) return false;
        items[index]->setText(text);
        return true;
    }
    return false;
}

std::optional<QString> CaptionText(QWidget& w)
{
    if (auto* b = qobject_cast<QAbstractButton*>(&w)) return b->text();
    if (auto* l = qobject_cast<QLabel*>(&w)) return l->text();
    if (auto* p = qobject_cast<vcl::Panel*>(&w)) return p->Caption();
    if (auto* g = qobject_cast<QGroupBox*>(&w)) return g->title();
    if (QTabWidget* tabs = TabsOfPage(w)) return tabs->tabText(tabs->indexOf(&w));
    return std::nullopt;
}

bool SetCaptionText(QWidget& w, const QString& text)
{
    if (auto* b = qobject_cast<QAbstractButton*>(&w)) b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(&w)) l->setText(text);
    else if (auto* p = qobject_cast<vcl::Panel*>(&w)) p->SetCaption(text);
    else if (auto* g = qobject_cast<QGroupBox*>(&w)) g->setTitle(text);
    else if (QTabWidget* tabs = TabsOfPage(w)) tabs->setTabText(tabs->indexOf(&w), text);
    else return false;
    return true;
}

}  // namespace

std::optional<QString> ControlText(QWidget& control, Field field, int index)
{
    switch (field) {
    case Field::Caption: return CaptionText(control);
    case Field::Hint: return control.toolTip();
    case Field::Item: return ItemText(control, index);
    case Field::Column:
        if (auto* grid = qobject_cast<vcl::StringGrid*>(&control); grid != nullptr && index < grid->ColCount())
            return grid->Cells(index, 0);
        return std::nullopt;
    case Field::WindowCaption: return control.windowTitle();
    case Field::Message:
    case Field::Code: return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// A column keeps the width it was built with while its title fits; a longer title widens it.
void FitColumnToTitle(vcl::StringGrid& grid, int column, const QString& title)
{
    constexpr int kCellMargin = 8;  // the cell's padding on both sides
    const QString key = QStringLiteral("builtColWidth%1").arg(column);
    if (!grid.property(key.toLatin1().constData()).isValid()) grid.setProperty(key.toLatin1().constData(), grid.ColWidths(column));
    const int built = grid.property(key.toLatin1().constData()).toInt();
    const int width = std::max(built, grid.fontMetrics().horizontalAdvance(title) + kCellMargin);
    if (grid.ColWidths(column) != width) grid.SetColWidths(column, width);
}

}  // namespace

bool SetControlText(QWidget& control, Field field, int index, const QString& text)
{
    switch (field) {
    case Field::Caption: return SetCaptionText(control, text);
    case Field::Hint: control.setToolTip(text); return true;
    case Field::Item: return SetItemText(control, index, text);
    case Field::Column:
        if (auto* grid = qobject_cast<vcl::StringGrid*>(&control); grid != nullptr && index < grid->ColCount()) {
            grid->SetCells(index, 0, text);
            FitColumnToTitle(*grid, index, text);
            return true;
        }
        return false;
    case Field::WindowCaption: control.setWindowTitle(text); return true;
    case Field::Message:
    case Field::Code: return false;
    }
    return false;
}

}  // namespace korvan::mainwindow::form
