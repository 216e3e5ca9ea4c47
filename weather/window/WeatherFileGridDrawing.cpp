// The cells of the stored forecasts' list: the header as a raised button face, the selected row
// in the highlight colour, every other row coloured by the age of its forecast.

#include <QPainter>
#include <QTableWidgetItem>

#include "core/colours/ColourScheme.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "weather/window/FileGridColours.h"
#include "weather/window/TWeatherDlg2.h"

namespace korvan::weather {

namespace {

constexpr int kTextIndentPx = 4;

}  // namespace

void TWeatherDlg2::WDLsgrFilesDrawCell(QPainter& canvas, int col, int row, const QRect& rect, vcl::GridDrawState state)
{
    const QTableWidgetItem* first = WDLsgrFiles->item(row, 0);
    const int ageState = first ? first->data(Qt::UserRole).toInt() : 0;
    const QPalette& palette = WDLsgrFiles->palette();
    canvas.setFont(WDLsgrFiles->font());
    QColor back, text;
    if (state.fixed) {
        back = WDLsgrFiles->FixedCellColor();
        text = palette.color(QPalette::ButtonText);
    } else if (state.selected || state.focused) {
        back = palette.color(QPalette::Highlight);
        text = palette.color(QPalette::Text);
    } else {
        const RowColours colours = ForecastRowColours(ageState, row, core::CurrentColours());
        back = colours.back;
        text = colours.text;
    }
    canvas.fillRect(rect, back);
    if (state.fixed) vcl::DrawFrame3D(canvas, rect, palette.color(QPalette::Light), palette.color(QPalette::Dark), 1);
    canvas.setPen(text);
    canvas.drawText(rect.adjusted(kTextIndentPx, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    WDLsgrFiles->Cells(col, row));
}

}  // namespace korvan::weather
