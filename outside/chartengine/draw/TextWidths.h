#pragma once
// The advance widths of texts in one font, each text measured once: for the figures and labels a
// drawing repeats many times, whose shaping would otherwise be done again for every one.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <optional>

namespace ce {

class TextWidths {
public:
    void setFont(const QFont& font)
    {
        metrics_.emplace(font);
        widths_.clear();
    }
    // The width of `text` in pixels, as QFontMetricsF::horizontalAdvance gives it.
    double of(const QString& text)
    {
        const auto found = widths_.constFind(text);
        if (found != widths_.cend()) return *found;
        const double w = metrics_->horizontalAdvance(text);
        widths_.insert(text, w);
        return w;
    }
    double ascent() const { return metrics_->ascent(); }

private:
    std::optional<QFontMetricsF> metrics_;
    QHash<QString, double> widths_;
};

}  // namespace ce
