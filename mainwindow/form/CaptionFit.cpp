#include "mainwindow/form/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include "platform/vcl/Panel.h"

#include <functional>

namespace korvan::mainwindow::form {

namespace {
constexpr char kOwnFont[] = "korvanCaptionOwnFont";
constexpr double kSmallestShare = 0.7;  // of the control's own font
constexpr double kStepPt = 0.5;
constexpr int kToolButtonMarginPx = 6;

bool ShowsCaption(const QAbstractButton& button)
{
    if (button.text().isEmpty()) return false;
    const auto* tool = qobject_cast<const QToolButton*>(&button);
    return tool == nullptr || tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull();
}

// One step smaller; false when the font would go below the smallest share of `own`.
bool Smaller(QFont& font, const QFont& own)
{
    if (own.pointSizeF() > 0) {
        const double next = font.pointSizeF() - kStepPt;
        if (next < own.pointSizeF() * kSmallestShare) return false;
        font.setPointSizeF(next);
        return true;
    }
    const int next = font.pixelSize() - 1;
    if (next < own.pixelSize() * kSmallestShare) return false;
    font.setPixelSize(next);
    return true;
}

// The control's own font, kept the first time it is fitted.
QFont OwnFont(QWidget& control)
{
    QVariant kept = control.property(kOwnFont);
    if (!kept.isValid()) {
        kept = control.font();
        control.setProperty(kOwnFont, kept);
    }
    return kept.value<QFont>();
}

// `control` in the largest font, from its own down to the smallest share, in which what it
// shows needs no more than `roomPx` (`neededPx` of a font).
void FitFont(QWidget& control, const std::function<int(const QFont&)>& neededPx, int roomPx)
{
    const QFont own = OwnFont(control);
    QFont font = own;
    while (neededPx(font) > roomPx && Smaller(font, own)) {
    }
    if (font != control.font()) control.setFont(font);
}

void FitText(QWidget& control, const QString& text, int roomPx)
{
    FitFont(control, [&text](const QFont& font) { return QFontMetrics(font).horizontalAdvance(text); }, roomPx);
}

void FitButton(QAbstractButton& button)
{
    if (ShowsCaption(button)) FitText(button, button.text(), CaptionRoomPx(button));
}

// Fits a watched button's caption again when it is shown or given another size.
class CaptionKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            if (auto* button = qobject_cast<QAbstractButton*>(watched)) FitButton(*button);
        return false;
    }
};

constexpr char kCaptionKeeper[] = "korvanCaptionKeeper";
}  // namespace

int CaptionRoomPx(const QAbstractButton& button)
{
    const QStyle* style = button.style();
    if (qobject_cast<const QCheckBox*>(&button) != nullptr)
        return button.width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &button) -
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &button);
    if (qobject_cast<const QRadioButton*>(&button) != nullptr)
        return button.width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &button) -
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &button);
    if (qobject_cast<const QPushButton*>(&button) != nullptr)
        return button.width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    return button.width() - kToolButtonMarginPx;
}

int ChoiceRoomPx(const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list).width();
}

void FitChoices(QComboBox& list)
{
    QString widest;
    int widestPx = -1;
    const QFontMetrics own(list.property(kOwnFont).isValid() ? list.property(kOwnFont).value<QFont>() : list.font());
    for (int i = 0; i < list.count(); ++i)
        if (const int px = own.horizontalAdvance(list.itemText(i)); px > widestPx) {
            widestPx = px;
            widest = list.itemText(i);
        }
    FitText(list, widest, ChoiceRoomPx(list));
}

void FitButtonCaptions(QWidget& panel)
{
    for (QAbstractButton* button : panel.findChildren<QAbstractButton*>()) FitButton(*button);
    // Panels that serve as buttons: a caption and no controls of their own (whose fonts would
    // follow theirs).
    for (vcl::Panel* button : panel.findChildren<vcl::Panel*>())
        if (!button->Caption().isEmpty() && !button->Caption().contains(u'\n') && button->findChildren<QWidget*>().isEmpty())
            FitText(*button, button->Caption(), button->contentsRect().width() - kToolButtonMarginPx);
}

void KeepButtonCaptionsFitted(QWidget& window)
{
    QObject* keeper = window.findChild<QObject*>(kCaptionKeeper, Qt::FindDirectChildrenOnly);
    if (keeper == nullptr) {
        keeper = new CaptionKeeper(&window);
        keeper->setObjectName(kCaptionKeeper);
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        button->installEventFilter(keeper);  // once per button, however often it is asked
        FitButton(*button);
    }
}

void FitPageTabs(QTabWidget& pages)
{
    // The bar's own measure of its row, each tab as wide as its whole caption needs.
    QTabBar& tabs = *pages.tabBar();
    FitFont(tabs, [&tabs](const QFont& font) {
        tabs.setFont(font);
        return tabs.sizeHint().width();
    }, pages.width());
}

void FitLabelText(QLabel& label)
{
    if (!label.wordWrap() && label.textFormat() != Qt::RichText && !label.text().isEmpty())
        FitText(label, label.text(), label.contentsRect().width() - 2 * label.margin());
}

void FitCaptions(QWidget& page)
{
    FitButtonCaptions(page);
    for (QLabel* label : page.findChildren<QLabel*>()) FitLabelText(*label);
}

}  // namespace korvan::mainwindow::form
