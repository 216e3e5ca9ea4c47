/*
 * Builds the autopilot panel inside the side panel, stores its widgets in the main form and
 * colours the mode display. Creation ends in the same offline state that a later status time-out
 * restores through ShowAutopilotOffline. Painting runs from a mode pair through ApModeColours,
 * which looks both colours up in the current scheme, to pnApMode.
 */
#include "mainwindow/trackcontrol/TrackControlPanel.h"

#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/colours/ColourScheme.h"
#include "mainwindow/TForm1.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PlaceControl.h"

namespace korvan::mainwindow {

namespace {
constexpr int kPanelHeight = 66;
constexpr int kModeHeight = 28;
constexpr int kButtonHeight = 30;
constexpr int kGap = 3;
constexpr int kModeFontPixels = 15;
}  // namespace

void CreateTrackControlPanel(TForm1& form)
{
    QWidget* side = form.MainPanel;
    const int width = side->width() - 1;  // the last column stays the side panel's own
    form.ApPanel = vcl::Place(new vcl::Panel(side), "ApPanel", 0, 0, width, kPanelHeight);
    form.ApPanel->SetBevelOuter(vcl::Bevel::None);
    form.ApPanel->hide();

    form.pnApMode = vcl::Place(new vcl::Panel(form.ApPanel), "pnApMode", kGap, kGap, width - 2 * kGap, kModeHeight);
    form.pnApMode->SetBevelOuter(vcl::Bevel::Lowered);
    QFont bold = form.pnApMode->font();
    bold.setPixelSize(kModeFontPixels);
    bold.setBold(true);
    form.pnApMode->setFont(bold);

    const int top = kGap + kModeHeight + kGap;
    // Two equal buttons share the width with three gaps. For a width of 200 each gets (200 - 9) /
    // 2 = 95 pixels; the second starts at 101 and ends at 196.
    const int buttonWidth = (width - 3 * kGap) / 2;
    const auto button = [&form, top, buttonWidth](const char* name, const char* caption, const char* hint, int x) {
        auto* b = vcl::Place(new QPushButton(QString::fromLatin1(caption), form.ApPanel), name, x, top, buttonWidth, kButtonHeight);
        b->setToolTip(QString::fromLatin1(hint));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    form.btnApTrack = button("btnApTrack", "Track", "Activate Trackcontrol", kGap);
    form.btnApHdg = button("btnApHdg", "Heading", "Set Heading mode", 2 * kGap + buttonWidth);
    QObject::connect(form.btnApTrack, &QPushButton::clicked, &form, [&form] { form.btnApTrackClick(form.btnApTrack); });
    // The button goes along as sender because btnApHdgClick tells an operator's click from the
    // program's own call by it: with a null sender it neither starts the link grace nor clears the
    // track-control alerts.
    QObject::connect(form.btnApHdg, &QPushButton::clicked, &form, [&form] { form.btnApHdgClick(form.btnApHdg); });
    // Has to come last, as it uses both buttons and pnApMode.
    ShowAutopilotOffline(form);
}

namespace {
// Of the scheme's window text and window colours, the one that stands out on `face`.
core::ColorRef ReadableOn(core::ColorRef face, const core::DerivedColours& d)
{
    const auto lightness = [](core::ColorRef c) { return core::ToQColor(c).lightness(); };
    const core::ColorRef text = d.Sys(core::COLOR_WINDOWTEXT), window = d.Sys(core::COLOR_WINDOW);
    // On a tie the text colour wins. With lightness 128 for the face, 0 for the text and 255 for
    // the window, the distances are 128 and 127, so the text colour is taken.
    return std::abs(lightness(text) - lightness(face)) >= std::abs(lightness(window) - lightness(face)) ? text : window;
}
}  // namespace

ApModeColourPair ApModeColours(const core::DerivedColours& d, sentences::ApPanelColours pair)
{
    // The rows are indexed by the number of the pair, so their order must follow ApPanelColours.
    const std::array<ApModeColourPair, 4> pairs{{
        {d.Sys(core::COLOR_BTNFACE), d.Sys(core::COLOR_WINDOWTEXT)},  // Window
        {d.samples.green, ReadableOn(d.samples.green, d)},            // Track
        {d.AlarmCounterFace, d.AlarmCounterText},                     // NotCertified
        {d.CautionCounterFace, d.CautionCounterText},                 // Request
    }};
    // A number outside the table gets the nearest end row instead of reading past the array.
    return pairs[size_t(std::clamp(int(pair), 0, int(pairs.size()) - 1))];
}

void PaintApMode(TForm1& form, sentences::ApPanelColours pair)
{
    const ApModeColourPair colours = ApModeColours(core::CurrentColours(), pair);
    form.pnApMode->SetColor(core::ToQColor(colours.face));
    form.pnApMode->SetFontColor(core::ToQColor(colours.text));
}

void ShowAutopilotOffline(TForm1& form)
{
    form.btnApTrack->setEnabled(false);
    form.btnApHdg->setEnabled(false);
    form.pnApMode->SetCaption(QStringLiteral("Offline"));
    sentences::AutopilotPanelState = int32_t(sentences::ApPanelColours::Window);
    PaintApMode(form, sentences::ApPanelColours::Window);
}

}  // namespace korvan::mainwindow
