#pragma once
// The object windows' date pickers against the settings' day numbers (days since 30 December
// 1899; the time of day is dropped), and their small tool buttons.

#include <QDate>
#include <QToolButton>

#include <cmath>

namespace korvan::objects {

inline QDate DateOfDays(double days) { return QDate(1899, 12, 30).addDays(qint64(std::floor(days))); }
inline double DaysOfDate(const QDate& date) { return double(QDate(1899, 12, 30).daysTo(date)); }

inline QToolButton* NewToolButton(QWidget* parent, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

}  // namespace korvan::objects
