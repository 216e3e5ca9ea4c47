#pragma once
// The tab style of the side pages: tabs only as wide as their text and a small padding, so that
// all seven page tabs stand in one row across the side panel. It changes sizes alone, so the
// tabs and pages keep following the application palette of the colour scheme (a style sheet
// would freeze them in the colours they had when it was set).

#include <QProxyStyle>

namespace korvan::mainwindow::form {

class CompactTabStyle final : public QProxyStyle {
public:
    // `padding`: pixels left and right of a tab's text.
    explicit CompactTabStyle(int padding);
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;

private:
    int padding_;
};

}  // namespace korvan::mainwindow::form
