/*
 * Raises, lays out, paints and hit-tests the indications, which live in one table of rows. For a
 * frame, RaiseNotices marks the rows to show from the condition record, then PaintNotices sets the
 * appearance and has Draw wrap the shown rows into centred lines and store each box. HitTest,
 * UpdateHint and Click work from those stored boxes, so they answer for the last layout and need a
 * Draw after the rows have changed. Click also reads the global NoticeStates for the scale it
 * passes on.
 */
#include "chartmanager/Noticemanager.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/win/Com.h"
#include "platform/win/IniFile.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

// RaiseNotices gets its record as a parameter, but Click reads this one directly, so the record
// raised from should be this one for the two to agree.
SrnNoticeStates NoticeStates;
NoticeManager GlobalNoticeManager;

namespace {

constexpr const char* kLanguageSection = "Notice";
constexpr int kBoxGap = 4;
constexpr int kTopMargin = 2;
constexpr double kFontSizePerMm = 3.1;
constexpr int32_t kNight = 2;
constexpr size_t kMostKeptColours = 16;

// Rows whose text the language file replaces: id, key, default text.
struct LanguageText {
    int32_t id;
    const char* key;
    const char* def;  // none: the built text
};
// The keys don't follow the indication numbers: kNoticeEcs is 15 but is read under "11". Changing
// a key here disconnects the row from existing language files.
constexpr std::array<LanguageText, 11> kLanguageTexts{{
    {kNoticeEcs, "11", nullptr}, {kNoticeChartInfoNotUpToDate, "10", nullptr}, {kNoticeReplay, "4", nullptr},
    {kNoticeNotRealTime, "9", nullptr}, {kNoticeNonEcdis, "2", "Not official presentation"}, {kNoticeNoEnc, "1", nullptr},
    {kNoticeNonEncData, "8", nullptr}, {kNoticeBetterEnc, "3", nullptr}, {kNoticeOverlap, "7", nullptr},
    {kNoticeBrighter, "12", nullptr}, {kNoticeDarker, "13", nullptr},
}};

// An undecodable day number gives an empty string, which then leaves a gap in the hint. Month
// names follow the system locale.
std::string FormatDate(double oleDate)
{
    const auto parts = korvan::win::DecodeOleDate(oleDate);
    if (!parts) return {};
    const QDate date(parts->year, parts->month, parts->day);
    return QLocale::system().toString(date, QStringLiteral("dd MMM yyyy")).toStdString();
}

// A pattern with a single %s uses just the first string; the surplus argument is ignored. Results
// are cut at 511 characters.
std::string Format(const char* pattern, const std::string& a, const std::string& b = {})
{
    char text[512];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
    return text;
}

// Rectangles hold all four edges, whichever way round they were given.
bool Contains(const QRect& r, int x, int y)
{
    // Edges are inclusive, so a point exactly on the right or bottom edge still hits.
    return x >= std::min(r.left(), r.right()) && x <= std::max(r.left(), r.right()) && y >= std::min(r.top(), r.bottom()) &&
           y <= std::max(r.top(), r.bottom());
}

}  // namespace

// 0x204080 gives red 128, green 64 and blue 32; the top byte is ignored.
QColor ColourOf(uint32_t v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
uint32_t ColourValue(const QColor& c)
{
    // Alpha is dropped, so a translucent colour comes back from ColourOf as opaque.
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

// The order of these calls is the order of the boxes on screen, left to right and then line by
// line, and also the order in which Hit searches. Rows start hidden.
NoticeManager::NoticeManager()
{
    const std::string clickToSelect = ".\nClick to select highlighting";
    AddNotice({kNoticeEcs, "ECS : NOT TO BE USED FOR NAVIGATION", ""});
    AddNotice({kNoticeEncNotUpToDate, "SSE 27 - ENC on screen is not up to date. MUST NOT be used for Primary NAVIGATION",
               "A New Edition, Re-issue or Update for this cell is missing"});
    AddNotice({kNoticeChartInfoNotUpToDate, "Chart information not up-to-date", ""});
    AddNotice({kNoticeReplay, "REPLAY MODE. Present position and status not monitored !", ""});
    AddNotice({kNoticeNotRealTime, "Display not real time", ""});
    AddNotice({kNoticeNonEcdis, "Non-ECDIS presentation, non SOLAS mode", "Refer to paper charts or S52 presentation"});
    AddNotice({kNoticeHighlightsOff, "Highlights are Off", "Navigational hazard, some special condition area higlights are off" + clickToSelect});
    AddNotice({kNoticeRouteHighlightsOff, "Route highlights are Off",
               "Route navigational hazard, some special condition area higlights are off" + clickToSelect});
    AddNotice({kNoticeNoEnc, "No ENC available", "At own ship. Refer to paper charts"});
    AddNotice({kNoticeNonEncData, "Non-ENC data", "On screen. Refer to paper charts"});
    AddNotice({kNoticeBetterEnc, "Better ENC is available", ""});
    AddNotice({kNoticeOverlap, "Overlap", ""});
    AddNotice({kNoticeUpdateReview, "Update review", ""});
    AddNotice({kNoticeRelativeVectors, "Relative vectors", "Target vectors are relative. Click to set true (ground stabilized) vectors"});
    AddNotice({kNoticeBrighter, "Uncalibrated brightness (+)", "Click to restore calibrated brightness level"});
    AddNotice({kNoticeDarker, "Uncalibrated brightness (-)", "Click to restore calibrated brightness level"});
    AddNotice({kNoticeNonStandardPresentation, "Non-standard presentation mode", "Click to restore standard presentation mode"});
    AddNotice({kNoticeAisFiltered, "AIS filtered",
               "One or more AIS targets or other objects are hidden by target filters.\nClick to access filter settings."});
}

void NoticeManager::AddNotice(const SrnNotice& row) { notices.push_back(row); }

void NoticeManager::SetAppearance(const std::string& font, int size, uint32_t text, uint32_t back)
{
    fontName = font;
    fontSize = size;
    textColour = text;
    backColour = back;
}

// An id without a row changes nothing.
void NoticeManager::SetNoticeState(int32_t id, bool shown)
{
    for (auto& n : notices)
        if (n.id == id) n.shown = shown;
}

void NoticeManager::ShowNotice(int32_t id) { SetNoticeState(id, true); }

void NoticeManager::HideAll()
{
    for (auto& n : notices) n.shown = false;
}

// An empty hint means "keep the present one", which lets LoadTexts replace a text alone. To clear
// a hint, use SetNoticeHint.
void NoticeManager::SetNoticeText(int32_t id, const std::string& text, const std::string& hint)
{
    for (auto& n : notices)
        if (n.id == id) {
            n.text = text;
            if (!hint.empty()) n.hint = hint;
        }
}

void NoticeManager::SetNoticeHint(int32_t id, const std::string& hint)
{
    for (auto& n : notices)
        if (n.id == id) n.hint = hint;
}

void NoticeManager::LoadTexts(const korvan::win::IniFile& language)
{
    // A fresh table supplies the built texts as defaults. Taking them from this object would make
    // a key missing in a second language fall back to the first language's text.
    NoticeManager built;
    for (const auto& t : kLanguageTexts) {
        // A default in the table wins over the built text, so a missing key "2" gives "Not
        // official presentation".
        std::string def = t.def ? t.def : std::string();
        if (!t.def)
            for (const auto& n : built.notices)
                if (n.id == t.id) def = n.text;
        SetNoticeText(t.id, language.ReadString(kLanguageSection, t.key, def), "");
    }
}

// Must run before the texts are laid out, since it decides whether the kept layouts still fit the
// font and resolution. Without a device the resolution counts as -1.
void NoticeManager::KeepFont(const QPaintDevice* device)
{
    const int dpi = device ? device->logicalDpiY() : -1;
    if (keptFontName_ == fontName && keptFontSize_ == fontSize && keptDpi_ == dpi) return;
    keptFontName_ = fontName;
    keptFontSize_ = fontSize;
    keptDpi_ = dpi;
    keptFont_ = QFont(QString::fromStdString(fontName));
    // Qt rejects point sizes of zero or less, so a very small scale still gets size 1.
    keptFont_.setPointSize(std::max(1, fontSize));
    keptFont_.setBold(true);
    keptHeight_ = QFontMetrics(keptFont_, device).height();
    // Layouts made with the old font have the wrong widths; emptying the list makes Draw build
    // them again.
    keptTexts_.clear();
}

// The reference points into a vector that the next call may clear or reallocate, so use it at
// once, as Draw does, and don't hold two together.
const NoticeManager::KeptColour& NoticeManager::Kept(uint32_t colour)
{
    for (const KeptColour& k : keptColours_)
        if (k.colour == colour) return k;
    // A 17th distinct colour empties the list and starts over, which bounds it without tracking
    // use.
    if (keptColours_.size() >= kMostKeptColours) keptColours_.clear();  // the schemes' colours come again
    const QColor c = ColourOf(colour);
    return keptColours_.emplace_back(KeptColour{colour, QPen(c, 1), QBrush(c)});
}

void NoticeManager::Draw(QPainter* canvas, const QRect& client)
{
    // Returning here leaves the boxes and hit area of the previous layout in force.
    if (!canvas || client.width() == 0 || client.height() == 0 || notices.empty()) return;
    // The texts are written from kept layouts, so the canvas's font stays; its pen and brush are
    // given back at the end.
    const QPen pen = canvas->pen();
    const QBrush brush = canvas->brush();
    try {
        const QPaintDevice* device = canvas->device();
        KeepFont(device);
        // Keeps the layouts parallel to the rows when AddNotice has added some; new entries have
        // made false and are laid out when first shown.
        keptTexts_.resize(notices.size());
        for (size_t i = 0; i < notices.size(); ++i) {
            KeptText& kept = keptTexts_[i];
            // Hidden rows are skipped but keep their layout, so one that reappears with the same
            // text costs nothing.
            if (!notices[i].shown || (kept.made && kept.text == notices[i].text)) continue;
            kept.text = notices[i].text;
            kept.layout = core::LayOutText(keptFont_, QString::fromStdString(kept.text), device);
            kept.made = true;
        }
        const int h = keptHeight_;
        // Trims the font's line height to a tighter box. With size 11 and a height of 18 the inset
        // is 2: boxes are 16 high and lines start 20 apart, leaving 4 pixels between them.
        const int inset = fontSize < 10 ? 0 : fontSize <= 13 ? 2 : 4;
        const int rowHeight = h - inset + 4;
        const int boxHeight = h - inset;
        // The margin is kept free on both sides: a client 1000 wide with the margin of 135 leaves
        // 730.
        const int usable = client.width() - 2 * sideMargin;
        if (usable >= 0) {
            placedCount = 0;
            // Greedy lines of the shown rows.
            lineOf_.assign(notices.size(), -1);
            // Starting at minus one gap cancels the gap added after the last box: widths 100 and
            // 60 give -4 + 104 + 64 = 164, the true extent.
            lineWidths_.assign(1, -kBoxGap);
            int running = 0;
            bool lineEmpty = true;
            for (size_t i = 0; i < notices.size(); ++i) {
                SrnNotice& n = notices[i];
                if (!n.shown) continue;
                // Two pixels of padding on each side of the text; the text is written at left + 2
                // to match.
                const int width = keptTexts_[i].layout.width + 4;
                // The trailing gap counts too: with 730 usable and 600 taken, a box of 130 needs
                // 734 and wraps. The lineEmpty test keeps an overwide first box from leaving a
                // blank line above it.
                if (!lineEmpty && running + width + kBoxGap > usable) {
                    lineWidths_.push_back(-kBoxGap);
                    running = 0;
                }
                lineOf_[i] = int(lineWidths_.size()) - 1;
                lineWidths_.back() += width + kBoxGap;
                lineEmpty = false;
                // Parks the width in the box until the placing pass below, which can run only once
                // the line widths are complete.
                n.box.setWidth(width);
                running += width + kBoxGap;
            }
            QRect area;
            for (size_t line = 0; line < lineWidths_.size(); ++line) {
                // Centres the line: 164 in a client of 1000 starts at 500 - 82 = 418, so the boxes
                // start at 418 and 522.
                int x = client.width() / 2 - lineWidths_[line] / 2;
                const int y = kTopMargin + int(line) * rowHeight;
                for (size_t i = 0; i < notices.size(); ++i) {
                    if (lineOf_[i] != int(line)) continue;
                    SrnNotice& n = notices[i];
                    // Read before the box is rebuilt: QRect includes its right edge, so a box made
                    // from x to x + width reports one pixel more.
                    const int width = n.box.width();
                    n.box = QRect(QPoint(x, y), QPoint(x + width, y + boxHeight));
                    area = area.isNull() ? n.box : area.united(n.box);
                    x += width + kBoxGap;
                    ++placedCount;
                }
            }
            // Spans the placed boxes together with the gaps between them, so being inside it
            // doesn't yet mean a row was hit.
            hitArea = placedCount ? QRect(QPoint(area.left(), kTopMargin), QPoint(area.right(), area.bottom())) : QRect();
            for (size_t i = 0; i < notices.size(); ++i) {
                const SrnNotice& n = notices[i];
                if (!n.shown) continue;
                // A row's own colour wins; kNoticeNoColour falls back to the manager's, which
                // SetAppearance changes with the scheme.
                canvas->setPen(Kept(n.textColour != kNoticeNoColour ? n.textColour : textColour).pen);
                canvas->setBrush(Kept(n.backColour != kNoticeNoColour ? n.backColour : backColour).brush);
                // Sizes come from edge differences because QRect's width() and height() would each
                // add one.
                canvas->drawRoundedRect(QRectF(n.box.left(), n.box.top(), n.box.right() - n.box.left(), n.box.bottom() - n.box.top()), 3, 2);
                canvas->setBrush(Qt::NoBrush);
                core::WriteText(*canvas, QPoint(n.box.left() + 2, n.box.top() - 1), keptTexts_[i].layout);
            }
        }
    } catch (const std::exception& e) {
        korvan::win::LogError("NoticeManager::Draw", e.what());
    }
    // Placed after the catch, so the canvas gets its pen and brush back even when painting failed
    // halfway.
    canvas->setPen(pen);
    canvas->setBrush(brush);
}

// The pointer refers into the row table and goes stale if AddNotice makes the table grow.
const SrnNotice* NoticeManager::Hit(int x, int y) const
{
    if (placedCount == 0 || !Contains(hitArea, x, y)) return nullptr;
    // The shown test matters because hidden rows keep the box of their last placement.
    for (const auto& n : notices)
        if (n.shown && Contains(n.box, x, y)) return &n;
    return nullptr;
}

bool NoticeManager::HitTest(int x, int y) const { return Hit(x, y) != nullptr; }

void NoticeManager::UpdateHint(int x, int y, QWidget* control) const
{
    if (!control) return;
    // Outside the hit area an open tooltip is closed at once; in a gap between boxes the code
    // below sets an empty tooltip instead.
    if (placedCount == 0 || !Contains(hitArea, x, y)) {
        QToolTip::hideText();
        control->setToolTipDuration(0);
        return;
    }
    const SrnNotice* n = Hit(x, y);
    control->setToolTip(n ? QString::fromStdString(n->hint) : QString());
    // -1 lets Qt choose the duration from the text's length; rows without a hint, such as Overlap
    // at first, get 0.
    control->setToolTipDuration(n && !n->hint.empty() ? -1 : 0);
}

// The result tells the caller whether the click was used. A miss, a row without a remedy and a
// throwing action give false.
bool NoticeManager::Click(int x, int y, NoticeActions* actions)
{
    const SrnNotice* n = Hit(x, y);
    if (!n || !actions) return false;
    try {
        switch (n->id) {
        case kNoticeNonEcdis: return actions->SwitchToS52();
        case kNoticeBetterEnc:
            // The scale test comes first, so the view isn't touched while no usable scale is
            // known.
            return NoticeStates.BetterEncScale < kNoBetterEncScale && actions->SetMainViewScale(NoticeStates.BetterEncScale);
        case kNoticeNotRealTime: return actions->ExtendDateDependentRange();
        case kNoticeRouteHighlightsOff: return actions->ShowRouteHighlightSettings();
        case kNoticeHighlightsOff: return actions->ShowHighlightSettings();
        case kNoticeUpdateReview: return actions->SwitchUpdateReviewOff();
        case kNoticeRelativeVectors: return actions->SetTrueVectors();
        case kNoticeBrighter:
        case kNoticeDarker: return actions->RestoreCalibratedBrightness();
        // This and the target filters count the click as used whatever the action answers.
        case kNoticeNonStandardPresentation: actions->RestoreChartBrightness(); return true;
        case kNoticeAisFiltered: actions->OpenTargetFilters(); return true;
        default: return false;
        }
    } catch (const std::exception& e) {
        korvan::win::LogError("NoticeManager::Click", e.what());
        return false;
    }
}

void RaiseNotices(NoticeManager& m, const SrnNoticeStates& s, const NoticeFrame& f)
{
    // Nothing carries over from the last frame, so a condition must be raised again each time.
    // Texts and hints do persist in the rows, which is why changeable ones are set again below.
    m.HideAll();
    if (!f.withIndications) return;
    // Replay suppresses the other indications, whatever the record holds.
    if (f.ReplayRunning) {
        m.ShowNotice(kNoticeReplay);
        return;
    }
    if (s.NoEnc) m.ShowNotice(kNoticeNoEnc);
    if (s.NonEcdisPresentation) {
        m.ShowNotice(kNoticeNonEcdis);
        m.SetNoticeHint(kNoticeNonEcdis, f.int1Presentation ? "Click to change to S52 presentation" : "Refer to paper charts or S52 presentation");
    }
    if (s.BetterEnc) {
        m.ShowNotice(kNoticeBetterEnc);
        if (s.BetterEncScale < kNoBetterEncScale) {
            char hint[128];
            // With scale 12000 at own ship this reads "At own ship. Click to set scale 1:12000".
            std::snprintf(hint, sizeof hint, "%s. Click to set scale 1:%u", s.AtOwnShip ? "At own ship" : "At centre", s.BetterEncScale);
            m.SetNoticeHint(kNoticeBetterEnc, hint);
        }
    }
    if (s.NonEncData) m.ShowNotice(kNoticeNonEncData);
    if (s.Overlap) m.ShowNotice(kNoticeOverlap);
    if (s.ChartInfoNotUpToDate) m.ShowNotice(kNoticeChartInfoNotUpToDate);
    if (s.NotRealTime) {
        m.ShowNotice(kNoticeNotRealTime);
        const std::string from = FormatDate(f.dateDepStart), to = FormatDate(f.dateDepStop);
        m.SetNoticeHint(kNoticeNotRealTime,
                        f.dateDepStart == f.dateDepStop
                            ? Format("Display is based on date %s. Click to extend range to current date.", from)
                            : Format("Display is based on viewing date range from %s to %s.\nClick to extend range to current date.", from, to));
    }
    if (s.HighlightsOff) {
        m.ShowNotice(kNoticeHighlightsOff);
        m.SetNoticeHint(kNoticeHighlightsOff, s.HighlightsHint);
    }
    if (s.RouteHighlightsOff) {
        m.ShowNotice(kNoticeRouteHighlightsOff);
        m.SetNoticeHint(kNoticeRouteHighlightsOff, s.RouteHighlightsHint);
    }
    if (s.RelativeVectors) m.ShowNotice(kNoticeRelativeVectors);
    if (s.EcsMode) m.ShowNotice(kNoticeEcs);
    // The two exclude each other, and brighter wins should both be set.
    if (s.UncalibratedBrighter)
        m.ShowNotice(kNoticeBrighter);
    else if (s.UncalibratedDarker)
        m.ShowNotice(kNoticeDarker);
    if (s.EncNotUpToDate) {
        m.ShowNotice(kNoticeEncNotUpToDate);
        // The text is replaced even by an empty one, while an empty hint leaves the row's present
        // hint.
        m.SetNoticeText(kNoticeEncNotUpToDate, s.EncNotUpToDateText, s.EncNotUpToDateHint);
    }
    // Needs three things together: adjustment enabled, a step other than zero and the night mode.
    if (f.ChartBrightnessAdjust && f.ChartBrightnessStep != 0 && f.daylightMode == kNight) m.ShowNotice(kNoticeNonStandardPresentation);
    if (f.AisFiltered) m.ShowNotice(kNoticeAisFiltered);
}

void PaintNotices(NoticeManager& m, const NoticeFrame& f, QPainter* canvas, const QRect& chart)
{
    // The size follows the screen's pixel density: 3.7 pixels per mm gives 11.47, cut to 11. Draw
    // notices the changed size through KeepFont.
    m.SetAppearance("Arial", static_cast<int>(std::trunc(f.pixelsPerMm * kFontSizePerMm)), ColourValue(f.textColour),
                    ColourValue(f.backColour));
    m.Draw(canvas, chart);
}

}  // namespace korvan::chartmanager
