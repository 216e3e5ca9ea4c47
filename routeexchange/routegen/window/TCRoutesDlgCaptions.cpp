// The route generation window's controls made wide enough for their captions in the window's
// font (a language's captions run longer than the English ones): the neighbours of a widened
// control give way, and the window widens when a row needs more room than it has.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <tuple>

#include "platform/vcl/KeyBoard.h"
#include "routeexchange/routegen/window/TCRoutesDlg.h"

namespace korvan::routeexchange {

namespace {

constexpr int kGap = 2;
constexpr int kGroupGap = 8;        // between the restriction buttons and the option buttons
constexpr int kEdge = 4;            // the window's margin at its right edge
constexpr int kMinFieldWidth = 80;  // an edit or box beside a widened caption keeps at least this

// The geometry the control was built with, noted at its first fitting.
QRect Made(QWidget& control)
{
    const QVariant made = control.property("madeGeometry");
    if (made.isValid()) return made.toRect();
    control.setProperty("madeGeometry", control.geometry());
    return control.geometry();
}

// The width the control needs for its caption in its own font, never below its built width. A
// push button needs its caption and the button margin on either side (the room the program
// gives a button's caption); a tool button its caption and the style's margins (their size
// hints would also hold the style's least width of an ordinary button); check boxes, radio
// buttons and labels their size hint (indicator, caption and margins).
int Fitted(QWidget& control)
{
    int needed = control.sizeHint().width();
    const QStyle* style = control.style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control);
    const int captionPx = [&control] {
        const auto* button = qobject_cast<QAbstractButton*>(&control);
        return button != nullptr ? control.fontMetrics().horizontalAdvance(button->text()) : 0;
    }();
    if (qobject_cast<QPushButton*>(&control) != nullptr)
        needed = captionPx + 2 * margin;
    else if (qobject_cast<QToolButton*>(&control) != nullptr)
        needed = captionPx + 2 * (margin / 2 + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control));
    return std::max(Made(control).width(), needed);
}

void Place(QWidget& control, int x, int width) { control.setGeometry(x, Made(control).y(), width, Made(control).height()); }

int RightOf(const QWidget& control) { return control.x() + control.width(); }

}  // namespace

void TCRoutesDlg::FitCaptions()
{
    // The route name: its label, then the edit up to the new stop group's right edge.
    const int groupRight = RightOf(*GroupBoxAddStop);
    Place(*LabelRouteName, Made(*LabelRouteName).x(), Fitted(*LabelRouteName));
    const int editLeft = std::clamp(RightOf(*LabelRouteName) + kGap, Made(*EditRouteName).x(), groupRight - kMinFieldWidth);
    Place(*EditRouteName, editLeft, groupRight - editLeft);

    // The new stop's choices inside their group; the boxes beside them give way.
    const int inner = GroupBoxAddStop->width() - Made(*RadioButtonToCurrent).x() - kEdge;
    Place(*RadioButtonToCurrent, Made(*RadioButtonToCurrent).x(), std::min(inner, Fitted(*RadioButtonToCurrent)));
    const int boxRight = Made(*ComboBoxToCountry).x() + Made(*ComboBoxToCountry).width();
    const int infoWidth = Fitted(*SpeedButtonToPortInfo);
    Place(*SpeedButtonToPortInfo, boxRight - infoWidth, infoWidth);
    Place(*RadioButtonToPort, Made(*RadioButtonToPort).x(), Fitted(*RadioButtonToPort));
    Place(*LabelToPort, Made(*LabelToPort).x(), Fitted(*LabelToPort));
    const int fieldLeft = std::min(std::max({Made(*ComboBoxToCountry).x(), RightOf(*RadioButtonToPort) + kGap,
                                             RightOf(*LabelToPort) + kGap}),
                                   SpeedButtonToPortInfo->x() - kGap - kMinFieldWidth);
    Place(*ComboBoxToCountry, fieldLeft, boxRight - fieldLeft);
    Place(*ComboBoxToPort, fieldLeft, SpeedButtonToPortInfo->x() - kGap - fieldLeft);

    // The stop list's buttons share one column right of the list; the window ends after it.
    const std::initializer_list<QWidget*> stopButtons = {SpdBtnSelInfo, ButtonSelUp, ButtonSelDown, ButtonSelDel};
    int column = 0;
    for (QWidget* b : stopButtons) column = std::max(column, Fitted(*b));
    for (QWidget* b : stopButtons) Place(*b, Made(*b).x(), column);
    int width = Made(*SpdBtnSelInfo).x() + column + kEdge;

    // The bottom row: the restriction label and buttons, the option buttons, and at the right
    // edge "CREATE ROUTE" and "Cancel".
    Place(*LabelRestrictions, Made(*LabelRestrictions).x(), Fitted(*LabelRestrictions));
    int x = std::max(Made(*SpdBtnNewRestrict).x(), RightOf(*LabelRestrictions) + kGap);
    for (const auto& [button, gapAfter] :
         {std::tuple<QWidget*, int>{SpdBtnNewRestrict, kGap}, {SpdBtnDelRestrict, kGroupGap}, {SpeedButtonMore, kGap},
          {SpeedButtonKey, kGroupGap}}) {
        const int w = Fitted(*button);
        Place(*button, x, w);
        x += w + gapAfter;
    }
    const int generateWidth = Fitted(*ButtonGenerate);
    const int cancelWidth = Fitted(*ButtonCancel);
    width = std::max(width, x + generateWidth + kEdge + cancelWidth + kEdge);

    // The options page: the check boxes, then the passages right of them.
    const std::initializer_list<QWidget*> optionBoxes = {CheckBoxIgnoreDraft, CheckBoxRivers, CheckBoxDeepwater,
                                                         CheckBoxInshore, CheckBoxDefaultDev};
    int options = 0;
    for (QWidget* option : optionBoxes) options = std::max(options, Fitted(*option));
    for (QWidget* option : optionBoxes) Place(*option, Made(*option).x(), options);
    const int passagesLeft = std::max(Made(*CheckListBoxPassages).x(), Made(*CheckBoxIgnoreDraft).x() + options + kGroupGap);
    Place(*LabelPassages, passagesLeft, std::max(Fitted(*LabelPassages), Made(*CheckListBoxPassages).width()));
    Place(*CheckListBoxPassages, passagesLeft, Made(*CheckListBoxPassages).width());
    // Positions are the window's: they include the frame's left edge and top when the program
    // paints its own frame; `width` ends at the client area's right edge.
    const QMargins frame = contentsMargins();
    const int pageLeft = Made(*PageControlBottom).x();
    width = std::max({width, pageLeft + RightOf(*LabelPassages) + kEdge + kEdge, Made(*this).width() - frame.right()});

    // The stop buttons at the right edge; the stop list (and the preview notice over it) takes
    // the room the window gained.
    const int columnLeft = width - kEdge - column;
    for (QWidget* b : stopButtons) Place(*b, columnLeft, column);
    const int listWidth = columnLeft - kEdge - Made(*StringGridStops).x();
    for (QWidget* list : std::initializer_list<QWidget*>{StringGridStops, PanelGenWait})
        Place(*list, Made(*list).x(), listWidth);
    Place(*ButtonCancel, width - kEdge - cancelWidth, cancelWidth);
    Place(*ButtonGenerate, ButtonCancel->x() - kEdge - generateWidth, generateWidth);
    // The bottom pages span the window.
    const int pageWidth = width - pageLeft - (pageLeft - frame.left());
    Place(*PageControlBottom, pageLeft, pageWidth);
    for (QWidget* page : std::initializer_list<QWidget*>{GroupBoxInfo, iKeyBoard1, iKeyBoard2}) Place(*page, 0, pageWidth);
    setFixedWidth(width + frame.right());
}

}  // namespace korvan::routeexchange
