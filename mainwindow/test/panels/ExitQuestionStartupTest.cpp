// The exit question on the started window by day, as the operator meets it: its text stands
// out from the window face as every window text of the day scheme must, not in a grey that can
// hardly be read.

#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/colours/ColourScheme.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"

namespace korvan::mainwindow {
namespace {

// The contrast ratio of two colours (WCAG 2): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class ExitQuestionStartupTest : public test::StartedWindowTest {};

TEST_F(ExitQuestionStartupTest, TheExitQuestionsTextCanBeReadOnItsFaceByDay)
{
    std::unique_ptr<TForm1> form;
    StartWithRmcPosition(form);
    form->Daylight->setCurrentIndex(core::kSchemeDay);
    emit form->Daylight->activated(core::kSchemeDay);
    form->ChartViewChanged();  // the day scheme from the chart's own colours
    QApplication::processEvents();
    ASSERT_EQ(core::CurrentColours().scheme, core::kSchemeDay);

    vcl::QtMessageBoxes shown;
    vcl::ScopedService<vcl::MessageBoxes> real(shown);
    std::string text;
    QColor ink, face;
    bool answered = false;
    // The question is modal: look at it and answer "No" from within its own loop.
    std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(10, look);
            return;
        }
        if (const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            text = label->text().toStdString();
            ink = label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled, label->foregroundRole());
            face = box->palette().color(QPalette::Active, box->backgroundRole());
        }
        answered = true;
        box->button(QMessageBox::No)->click();
    };
    QTimer::singleShot(0, look);
    form->ExitBtn->click();
    ASSERT_TRUE(answered);
    EXPECT_EQ(text, form->ExitBtn->toolTip().toStdString());
    EXPECT_GE(ContrastRatio(ink, face), 4.5) << "text " << ink.name().toStdString() << " on " << face.name().toStdString();
}

}  // namespace
}  // namespace korvan::mainwindow
