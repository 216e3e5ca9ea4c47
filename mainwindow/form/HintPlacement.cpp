/*
 * Chooses a hint's corner and greatest width, and separately breaks text to a given width by
 * greedy filling.
 */
#include "mainwindow/form/HintPlacement.h"

#include <QStringList>

#include <algorithm>

namespace korvan::mainwindow::form {

namespace {
constexpr int kScreenMargin = 4;
}

HintPlace PlaceHint(QPoint wanted, int sidePanelLeft, int sidePanelWidth, int screenRight)
{
    if (sidePanelWidth > 0 && wanted.x() > sidePanelLeft)
        return {QPoint(sidePanelLeft, wanted.y()), sidePanelWidth};
    // With screenRight 1920 and x 1800 this gives 1920 - 4 - 1800 = 112 wait-free pixels; the
    // floor of 1 keeps the width positive beyond the margin.
    return {wanted, std::max(1, screenRight - kScreenMargin - wanted.x())};
}

QString WrapHint(const QString& text, const QFontMetrics& metrics, int maxWidth)
{
    QStringList lines;
    for (const QString& paragraph : text.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            // The empty-line test stops an overlong first word from putting a blank line before
            // itself.
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > maxWidth) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // Also keeps an empty paragraph as a blank line.
        lines << line;
    }
    return lines.join('\n');
}

}  // namespace korvan::mainwindow::form
