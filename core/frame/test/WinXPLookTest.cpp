/*
 * Tests the frame painter without a window system: FakeForm stands for the window, paints into an
 * image and records what it is told to do. Most tests build a Framed, which turns the switch on,
 * attaches the painter and paints once, since HitTest knows no rectangles before that. They then
 * send messages as a window would and check the result, the flags, the recorded calls or single
 * pixels. The pixel tests give the system colours known values first, so the colour of a pixel
 * shows which drawing step reached it last.
 */
#include "core/frame/WinXPLook.h"

#include "core/colours/SysColours.h"
#include "core/colours/test/SysColourGuard.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace korvan::core {
namespace {

// A window for the painter without Qt widgets: records what the painter asks of it and
// paints into an image when asked to paint now.
struct FakeForm : FrameForm {
    FormBorderStyle style = FormBorderStyle::Sizeable;
    FormBorderIcons icons;
    // Away from the screen's origin, so a mix-up of screen and window coordinates shows as a wrong
    // hit.
    QRect screen{100, 50, 400, 300};
    bool maximized = false;
    QString caption;
    // Must be set before anything asks for a paint, because FramePaintNow uses it unchecked. Tests
    // with a bare FakeForm leave it null and send no message that paints.
    WinXPLook* look = nullptr;
    QImage canvas;
    int paints = 0, closes = 0;
    std::vector<ShowCommand> shows;
    std::vector<bool> captures;

    FormBorderStyle FrameBorderStyle() const override { return style; }
    FormBorderIcons FrameBorderIcons() const override { return icons; }
    QRect FrameScreenRect() const override { return screen; }
    bool FrameMaximized() const override { return maximized; }
    bool FrameMinimized() const override { return false; }
    QString FrameCaption() const override { return caption; }
    QImage FrameIcon() const override { return QImage(); }
    void FrameClose() override { ++closes; }
    void FrameShow(ShowCommand c) override { shows.push_back(c); }
    void FrameCapture(bool on) override { captures.push_back(on); }
    void FramePaintNow() override {
        ++paints;
        // A new white image of the current size for each paint, so pixels that PaintFrame leaves
        // alone stay white.
        canvas = QImage(screen.size(), QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        look->PaintFrame(p);
    }
};

// The painter with the switch on, attached and painted once.
struct Framed {
    FakeForm form;
    // Declared after form, because its constructor already asks form for style and icons. It sees
    // the default Sizeable there; the style given to Framed counts because attached is false again
    // and the first message repeats Attach.
    WinXPLook look{&form};
    explicit Framed(FormBorderStyle style, FormBorderIcons icons = {}) {
        SetWin95LookEnabled(true);
        form.style = style;
        form.icons = icons;
        form.look = &look;
        // One message does both: HandleMessage attaches, then FramePaintNow fills the canvas and
        // the rectangles.
        Send(FrameMessageKind::NcPaint);
    }
    ~Framed() { SetWin95LookEnabled(false); }
    FrameMessage Send(FrameMessageKind kind, int wParam = 0, QPoint point = {}, bool* dflt = nullptr,
                      bool* repaint = nullptr) {
        // rect stays null, so an NcCalcSize sent this way shrinks nothing; a test of the client
        // area has to build its own message.
        FrameMessage m{kind, wParam, point};
        bool r = false, d = true;
        look.HandleMessage(m, &form, r, d);
        if (dflt) *dflt = d;
        if (repaint) *repaint = r;
        return m;
    }
    int HitWindow(QPoint p) { return look.HitTest(form.screen.topLeft() + p, false); }
};

TEST(WinXPLook, MetricsByBorderStyle) {
    struct Row {
        FormBorderStyle style;
        int frame, caption, buttonW, buttonH, closeOffset;
        bool thick, icon, close, minMax, smallFont;
    } rows[] = {
        {FormBorderStyle::None, 0, 0, 0, 0, 0, false, false, false, false, false},
        {FormBorderStyle::Single, 3, 25, 22, 20, 24, false, true, true, true, false},
        {FormBorderStyle::Sizeable, 4, 25, 22, 20, 24, true, true, true, true, false},
        {FormBorderStyle::Dialog, 3, 25, 22, 20, 24, false, false, true, false, false},
        {FormBorderStyle::ToolWindow, 3, 16, 10, 11, 12, false, false, true, false, true},
        {FormBorderStyle::SizeToolWin, 4, 16, 10, 11, 12, true, false, true, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.style));
        FakeForm form;
        form.style = r.style;
        WinXPLook look(&form);
        EXPECT_FALSE(look.attached);  // the constructor leaves it for the first message
        look.Attach(&form);
        EXPECT_EQ(look.frameWidth, r.frame);
        EXPECT_EQ(look.topBorder, r.frame);
        EXPECT_EQ(look.captionHeight, r.caption);
        EXPECT_EQ(look.thick, r.thick);
        EXPECT_EQ(look.showIcon, r.icon);
        EXPECT_EQ(look.showClose, r.close);
        EXPECT_EQ(look.showMinMax, r.minMax);
        EXPECT_EQ(look.smallFont, r.smallFont);
        // Attach leaves the button sizes alone for a style without a border, so the zeros in the
        // None row are not compared.
        if (r.close) {
            EXPECT_EQ(look.buttonWidth, r.buttonW);
            EXPECT_EQ(look.buttonHeight, r.buttonH);
            EXPECT_EQ(look.closeOffset, r.closeOffset);
        }
        EXPECT_EQ(look.closeRect, FrameRect{});
    }
}

TEST(WinXPLook, BorderIconsLimitTheParts) {
    FakeForm form;
    // minimise and maximise stay on to show that a missing system menu overrules them.
    form.icons = {.systemMenu = false, .minimize = true, .maximize = true};
    WinXPLook look(&form);
    look.Attach(&form);
    EXPECT_FALSE(look.showIcon);
    EXPECT_FALSE(look.showClose);
    EXPECT_FALSE(look.showMinMax);
}

TEST(WinXPLook, SwitchedOffLeavesEveryMessageToTheWindow) {
    SetWin95LookEnabled(false);
    FakeForm form;
    WinXPLook look(&form);
    for (auto kind : {FrameMessageKind::NcCalcSize, FrameMessageKind::NcHitTest, FrameMessageKind::NcPaint,
                      FrameMessageKind::NcActivate, FrameMessageKind::NcLButtonDown,
                      FrameMessageKind::MouseMove, FrameMessageKind::LButtonUp, FrameMessageKind::Other}) {
        FrameRect rect{0, 0, 400, 300};
        FrameMessage m{kind, HTCLOSE, {}, &rect};
        // Both start opposite to the expected answer, which proves that HandleMessage writes them
        // even when it is switched off.
        bool repaint = true, dflt = false;
        look.HandleMessage(m, &form, repaint, dflt);
        EXPECT_TRUE(dflt);
        EXPECT_FALSE(repaint);
        EXPECT_EQ(rect, (FrameRect{0, 0, 400, 300}));
    }
    EXPECT_EQ(form.paints, 0);
    // The switch is tested before Attach, so messages that arrive while it is off do not fix the
    // metrics.
    EXPECT_FALSE(look.attached);
}

TEST(WinXPLook, SizeableWindowOf400By300) {
    Framed f(FormBorderStyle::Sizeable);
    FrameRect rect{0, 0, 400, 300};
    bool dflt = true;
    FrameMessage calc{FrameMessageKind::NcCalcSize, 0, {}, &rect};
    bool repaint = false;
    f.look.HandleMessage(calc, &f.form, repaint, dflt);
    EXPECT_FALSE(dflt);
    // Left 0 + 4, top 4 + 25 = 29, right 400 - 4 and bottom 300 - 4.
    EXPECT_EQ(rect, (FrameRect{4, 29, 396, 296}));
    EXPECT_EQ(f.look.closeRect, (FrameRect{372, 6, 394, 26}));

    // The last two points test the edges: 394 is the first column outside the close button, since
    // right is exclusive, and counts as caption; x = 3 is still border, one column before the
    // caption starts at 4. (10, 10) falls in the icon's rectangle, x 4 to 28.
    struct Row {
        QPoint at;
        int code;
    } rows[] = {{{380, 10}, HTCLOSE}, {{200, 10}, HTCAPTION}, {{10, 10}, HTSYSMENU}, {{200, 40}, HTNOWHERE},
                {{330, 10}, HTMINBUTTON}, {{360, 10}, HTMAXBUTTON}, {{394, 10}, HTCAPTION}, {{3, 10}, HTNOWHERE}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.at.x()) + "," + std::to_string(r.at.y()));
        EXPECT_EQ(f.HitWindow(r.at), r.code);
        const FrameMessage m = f.Send(FrameMessageKind::NcHitTest, 0, f.form.screen.topLeft() + r.at, &dflt);
        // Only a point that hits nothing is handed on to the normal handling.
        EXPECT_EQ(dflt, r.code == HTNOWHERE);
        if (r.code != HTNOWHERE) {
            EXPECT_EQ(m.result, r.code);
        }
    }
}

TEST(WinXPLook, NegativeScreenCoordinatesHitTestCorrectly) {
    Framed f(FormBorderStyle::Sizeable);
    // Moved without a new paint: the stored rectangles are relative to the window, so they still
    // fit. (-1320, -30) less (-1700, -40) is (380, 10).
    f.form.screen = QRect(-1700, -40, 400, 300);
    EXPECT_EQ(f.look.HitTest(QPoint(-1700 + 380, -40 + 10), false), HTCLOSE);
    EXPECT_EQ(f.look.HitTest(QPoint(-1700 + 10, -40 + 10), false), HTSYSMENU);
}

TEST(WinXPLook, NothingHitsBeforeTheFirstPaint) {
    SetWin95LookEnabled(true);
    FakeForm form;
    WinXPLook look(&form);
    look.Attach(&form);
    // Attach alone is not enough: it knows the metrics but not the window's width, so the
    // rectangles are still empty.
    EXPECT_EQ(look.HitTest(form.screen.topLeft() + QPoint(380, 10), false), HTNOWHERE);
    EXPECT_EQ(look.HitTest(form.screen.topLeft() + QPoint(200, 10), false), HTNOWHERE);
    SetWin95LookEnabled(false);
}

TEST(WinXPLook, MinimiseWithoutMaximiseShowsBothAndDefersTheDisabledOne) {
    Framed f(FormBorderStyle::Single, {.systemMenu = true, .minimize = true, .maximize = false});
    EXPECT_TRUE(f.look.showMinMax);
    // Single has a border of 3, so the maximise button starts at 400 - 3 - 48 = 349 and this point
    // is x = 354.
    const QPoint onMax(400 - 3 - 48 + 5, 10);
    EXPECT_EQ(f.HitWindow(onMax), kHitDisabledButton);
    bool dflt = false;
    f.Send(FrameMessageKind::NcHitTest, 0, f.form.screen.topLeft() + onMax, &dflt);
    EXPECT_TRUE(dflt);
    // pressing the disabled button is swallowed but presses nothing
    f.Send(FrameMessageKind::NcLButtonDown, HTMAXBUTTON, {}, &dflt);
    EXPECT_FALSE(dflt);
    EXPECT_FALSE(f.look.maximizePressed);
    EXPECT_TRUE(f.form.captures.empty());
}

TEST(WinXPLook, CloseFiresOnlyWhenReleasedOverTheButton) {
    Framed f(FormBorderStyle::Sizeable);
    // MouseMove carries client coordinates, so the insets (4, 29) come off: window point (380, 10)
    // becomes (376, -19), which HitTest turns back.
    const QPoint clientOfClose(380 - 4, 10 - 29);
    const QPoint clientElsewhere(200 - 4, 10 - 29);

    f.Send(FrameMessageKind::NcLButtonDown, HTCLOSE);
    EXPECT_TRUE(f.look.closePressed);
    EXPECT_TRUE(f.look.overClose);
    EXPECT_EQ(f.form.captures, std::vector<bool>{true});
    bool repaint = false, dflt = false;
    f.Send(FrameMessageKind::MouseMove, 0, clientElsewhere, &dflt, &repaint);
    EXPECT_TRUE(repaint);
    EXPECT_TRUE(dflt);
    EXPECT_FALSE(f.look.overClose);
    // The release carries no useful point. What decides is overClose, which the last move cleared.
    f.Send(FrameMessageKind::LButtonUp, 0, {}, &dflt);
    EXPECT_FALSE(dflt);
    EXPECT_EQ(f.form.closes, 0);
    EXPECT_FALSE(f.look.closePressed);
    EXPECT_EQ(f.form.captures, (std::vector<bool>{true, false}));

    f.Send(FrameMessageKind::NcLButtonDown, HTCLOSE);
    f.Send(FrameMessageKind::MouseMove, 0, clientElsewhere);
    // Coming back over the button while it is still held arms it again.
    f.Send(FrameMessageKind::MouseMove, 0, clientOfClose, nullptr, &repaint);
    EXPECT_TRUE(repaint);
    f.Send(FrameMessageKind::LButtonUp);
    EXPECT_EQ(f.form.closes, 1);

    // moves and releases without a pressed button are the window's own
    f.Send(FrameMessageKind::MouseMove, 0, clientOfClose, &dflt);
    EXPECT_TRUE(dflt);
    f.Send(FrameMessageKind::LButtonUp, 0, {}, &dflt);
    EXPECT_TRUE(dflt);
}

TEST(WinXPLook, MaximiseButtonRestoresAMaximisedWindow) {
    Framed f(FormBorderStyle::Sizeable);
    // No move is needed between press and release, as the press itself marks the pointer as over
    // the button.
    f.Send(FrameMessageKind::NcLButtonDown, HTMAXBUTTON);
    f.Send(FrameMessageKind::LButtonUp);
    f.form.maximized = true;
    f.Send(FrameMessageKind::NcLButtonDown, HTMAXBUTTON);
    f.Send(FrameMessageKind::LButtonUp);
    f.Send(FrameMessageKind::NcLButtonDown, HTMINBUTTON);
    f.Send(FrameMessageKind::LButtonUp);
    EXPECT_EQ(f.form.shows, (std::vector<ShowCommand>{ShowCommand::ShowMaximized, ShowCommand::Restore,
                                                       ShowCommand::Minimize}));
}

TEST(WinXPLook, ActivationRepaintsAfterTheNormalHandling) {
    Framed f(FormBorderStyle::Single);
    bool dflt = false, repaint = false;
    // The message paints nothing itself; it only asks the caller to paint after the normal
    // handling.
    f.Send(FrameMessageKind::NcActivate, 1, {}, &dflt, &repaint);
    EXPECT_TRUE(dflt);
    EXPECT_TRUE(repaint);
    EXPECT_TRUE(f.look.active);
    f.Send(FrameMessageKind::NcActivate, 0);
    EXPECT_FALSE(f.look.active);
}

TEST(WinXPLook, CaptionFontHeights) {
    FakeForm form;
    WinXPLook look(&form);
    look.Attach(&form);
    // 15 points: (15 * 96 + 36) / 72 = 20.5, cut to 20.
    EXPECT_EQ(look.CaptionFont(96).pixelSize(), 20);
    EXPECT_TRUE(look.CaptionFont(96).bold());
    FakeForm tool;
    tool.style = FormBorderStyle::ToolWindow;
    WinXPLook small(&tool);
    small.Attach(&tool);
    // 8 points are 10.67 pixels at 96 dpi, so this value shows that the height is rounded and not
    // cut.
    EXPECT_EQ(small.CaptionFont(96).pixelSize(), 11);
}

// Frame pixels: every system colour distinct, so each pixel tells which line drew it.
class WinXPLookPixels : public ::testing::Test {
protected:
    void SetUp() override {
        const int elements[] = {COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_BTNSHADOW,
                                COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_BTNFACE,
                                COLOR_CAPTIONTEXT, COLOR_INACTIVECAPTIONTEXT};
        // Paired with elements by position, so the two lists must stay in the same order and of
        // equal length. Both title colours are kText.
        const ColorRef values[] = {kLight, kHighlight, kDark, kShadow, kActive, kInactive, kFace, kText, kText};
        SetSysColors(elements, values);
    }
    static QRgb Px(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }
    // Expected values go through the same ToQColor as the painter's colours, so the byte order of
    // the constants does not matter here. The mask drops alpha, as in Px.
    static QRgb Q(ColorRef c) { return ToQColor(c).rgb() & 0xFFFFFFu; }

    static constexpr ColorRef kLight = 0x111111, kHighlight = 0x222222, kDark = 0x333333, kShadow = 0x444444;
    static constexpr ColorRef kActive = 0x550000, kInactive = 0x000066, kFace = 0x007700, kText = 0xEEEEEE;
    test::SysColourGuard guard_;
};

TEST_F(WinXPLookPixels, BorderLinesFollowTheLineEndRules) {
    Framed f(FormBorderStyle::Sizeable);
    const QImage& img = f.form.canvas;
    const int W = 400, H = 300;
    // Most points sit where two lines meet, because there the left-out end points show. (W - 1, 0)
    // is dark: the light top line stops before it and the dark right line runs through it. (200,
    // 28) is the line under the caption, and x = 3 and W - 4 belong to the fourth line of a thick
    // frame.
    struct Row {
        int x, y;
        ColorRef colour;
    } rows[] = {
        {0, 0, kLight},         {W - 2, 0, kLight},      {W - 1, 0, kDark},       {0, H - 2, kLight},
        {0, H - 1, kDark},      {W - 1, H - 1, kDark},   {1, 1, kHighlight},      {W - 3, 1, kHighlight},
        {1, H - 3, kHighlight}, {1, H - 2, kShadow},     {W - 2, H - 2, kShadow}, {W - 2, 1, kShadow},
        {2, 2, kLight},         {W - 3, H - 3, kLight},  {3, 100, kLight},        {W - 4, 100, kLight},
        {200, H - 4, kLight},   {200, 28, kLight},       {4, 28, kLight},         {W - 5, 28, kLight},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + "," + std::to_string(r.y));
        EXPECT_EQ(Px(img, r.x, r.y), Q(r.colour));
    }
    // the client area (4, 29)-(396, 296) is not painted
    for (QPoint p : {QPoint(4, 29), QPoint(W - 5, 100), QPoint(200, H - 5), QPoint(200, 100)})
        EXPECT_EQ(Px(img, p.x(), p.y()), 0xFFFFFFu) << p.x() << "," << p.y();
}

TEST_F(WinXPLookPixels, CaptionButtonsAndGapsInTheCaptionColour) {
    Framed f(FormBorderStyle::Sizeable);
    // A reference to the live canvas, not a copy: after the next paint it would show the new
    // picture, so the checks through it come first. The painter starts inactive.
    const QImage& inactive = f.form.canvas;
    EXPECT_EQ(Px(inactive, 200, 10), Q(kInactive));      // caption fill
    EXPECT_EQ(Px(inactive, 380, 4), Q(kInactive));       // above the buttons
    EXPECT_EQ(Px(inactive, 380, 5), Q(kInactive));
    EXPECT_EQ(Px(inactive, 380, 26), Q(kInactive));      // below them
    EXPECT_EQ(Px(inactive, 380, 27), Q(kInactive));
    EXPECT_EQ(Px(inactive, 394, 10), Q(kInactive));      // right of close
    EXPECT_EQ(Px(inactive, 395, 10), Q(kInactive));
    EXPECT_EQ(Px(inactive, 370, 10), Q(kInactive));      // between maximise and close
    EXPECT_EQ(Px(inactive, 4, 10), Q(kInactive));        // left of the icon
    EXPECT_EQ(Px(inactive, 372, 6), Q(kLight));          // raised close button: outer light edge
    EXPECT_EQ(Px(inactive, 393, 25), Q(kDark));          // and its dark outer edge
    // Past the two edge lines at 372 and 373 and short of the glyph box, which starts at x = 377.
    EXPECT_EQ(Px(inactive, 373 + 2, 7 + 2), Q(kFace));   // button face
    f.Send(FrameMessageKind::NcActivate, 1);
    // NcActivate leaves the paint to its caller, so the test does it here. The press below needs
    // no such call, because the painter asks for that paint itself.
    f.form.FramePaintNow();
    EXPECT_EQ(Px(f.form.canvas, 200, 10), Q(kActive));
    // pressed: the edges turn over
    f.Send(FrameMessageKind::NcLButtonDown, HTCLOSE);
    EXPECT_EQ(Px(f.form.canvas, 372, 6), Q(kDark));
}

TEST_F(WinXPLookPixels, AWindowWithoutAnIconOfItsOwnShowsTheProgramIcon) {
    Framed f(FormBorderStyle::Sizeable);
    const QImage& img = f.form.canvas;
    // the icon's 22 by 22 box at (b + 2, t + 1) = (6, 5)
    int drawn = 0;
    // Counts the pixels of the box's 484 that differ from the caption colour; without an image the
    // fill alone would give 0.
    for (int y = 5; y < 27; ++y)
        for (int x = 6; x < 28; ++x)
            if (Px(img, x, y) != Q(kInactive)) ++drawn;
    EXPECT_GT(drawn, 50) << "the program icon is drawn over the caption colour";
    EXPECT_EQ(Px(img, 6, 5), Q(kInactive)) << "its transparent corners show the caption";
}

TEST_F(WinXPLookPixels, DialogTitleStartsTwoPixelsInsideTheBorder) {
    Framed f(FormBorderStyle::Dialog);
    f.form.caption = "WWW";
    f.form.FramePaintNow();
    EXPECT_FALSE(f.look.showIcon);
    int firstInk = -1;
    // Searches column by column for the first pixel that is not caption colour. The rows stop at
    // 26, since y = 3 + 25 - 1 = 27 is the line under the caption and would count as ink.
    for (int x = 3; x < 60 && firstInk < 0; ++x)
        for (int y = 3; y < 27 && firstInk < 0; ++y)
            if (Px(f.form.canvas, x, y) != Q(kInactive)) firstInk = x;
    // The text box starts at 3 + 2 = 5; the upper bound leaves two pixels for the blank space
    // before the first letter.
    EXPECT_GE(firstInk, 3 + 2);
    EXPECT_LE(firstInk, 3 + 4);

    // an empty caption still fills the caption
    f.form.caption.clear();
    f.form.FramePaintNow();
    for (int x = 3; x < 60; ++x) ASSERT_EQ(Px(f.form.canvas, x, 15), Q(kInactive)) << x;
}

TEST_F(WinXPLookPixels, LongTitlesEndWithAnEllipsisBeforeTheButtons) {
    Framed f(FormBorderStyle::Single);
    // The width alone is enough, as FramePaintNow sizes the canvas and PaintFrame places the
    // buttons from the current screen rectangle.
    f.form.screen.setWidth(160);
    f.form.caption = QString(60, 'W');
    f.form.FramePaintNow();
    // the title is cut before the minimise button: its face stays
    const int minLeft = 160 - 3 - 70;
    // The title is drawn after the buttons, so one that ran on would leave ink on this column of
    // the button face. Column 89 lies between the two edge lines and the glyph.
    for (int y = 7; y < 20; ++y) EXPECT_EQ(Px(f.form.canvas, minLeft + 2, y), Q(kFace)) << y;
}

}  // namespace
}  // namespace korvan::core
