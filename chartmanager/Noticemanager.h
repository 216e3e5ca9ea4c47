#pragma once
// The on-screen indications along the top edge of the main chart: a fixed table of short texts
// in rounded boxes, raised once per overlay frame from the record of their conditions, with a
// tooltip for each and a remedy on a click for some.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "core/helpers/TextLayouts.h"

class QPaintDevice;
class QPainter;
class QWidget;

namespace korvan::win {
class IniFile;
}

namespace korvan::chartmanager {

// Indication numbers.
enum NoticeId : int32_t {
    kNoticeNoEnc = 1, kNoticeNonEcdis = 2, kNoticeBetterEnc = 3, kNoticeReplay = 4, kNoticeEncNotUpToDate = 6,
    kNoticeNonEncData = 7, kNoticeOverlap = 8, kNoticeNotRealTime = 9, kNoticeChartInfoNotUpToDate = 10,
    kNoticeRouteHighlightsOff = 11, kNoticeHighlightsOff = 12, kNoticeUpdateReview = 13, kNoticeRelativeVectors = 14,
    kNoticeEcs = 15, kNoticeBrighter = 16, kNoticeDarker = 17, kNoticeNonStandardPresentation = 18, kNoticeAisFiltered = 20,
};

// 32-bit colours with red in the low byte; this value means "the manager's colour".
inline constexpr uint32_t kNoticeNoColour = 0x1FFFFFFF;
// A better ENC scale of this or more is no usable scale.
inline constexpr uint32_t kNoBetterEncScale = 20000000;

struct SrnNotice {
    SrnNotice(int32_t id, std::string text, std::string hint, uint32_t textColour = kNoticeNoColour,
              uint32_t backColour = kNoticeNoColour)
        : id(id), text(std::move(text)), hint(std::move(hint)), textColour(textColour), backColour(backColour)
    {
    }
    int32_t id;
    std::string text;
    std::string hint;
    uint32_t textColour;
    uint32_t backColour;
    QRect box;  // where the last layout placed it, chart pixels
    bool shown = false;
};

// The conditions of the indications, kept by the main window's timers.
struct SrnNoticeStates {
    bool AtOwnShip = false;
    bool NoEnc = false;
    bool NonEcdisPresentation = false;
    bool BetterEnc = false;
    uint32_t BetterEncScale = kNoBetterEncScale;
    bool ReplayMode = false;
    bool EncNotUpToDate = false;
    bool ChartInfoNotUpToDate = false;
    std::string EncNotUpToDateText;
    std::string EncNotUpToDateHint;
    bool NonEncData = false;
    bool NotRealTime = false;
    bool Overlap = false;
    bool HighlightsOff = false;
    bool RouteHighlightsOff = false;
    std::string HighlightsHint;
    std::string RouteHighlightsHint;
    bool UpdateReview = false;
    bool UpdateReviewCustom = false;
    bool RelativeVectors = false;
    bool EcsMode = false;
    bool UncalibratedBrighter = false;
    bool UncalibratedDarker = false;
    friend bool operator==(const SrnNoticeStates&, const SrnNoticeStates&) = default;
};

extern SrnNoticeStates NoticeStates;

// What the remedies of the indications need of the main window. Each answers whether the click
// was used up, as the table of remedies says.
class NoticeActions {
public:
    virtual ~NoticeActions() = default;
    virtual bool SwitchToS52() = 0;                       // 2: only while INT 1 symbols are shown
    virtual bool SetMainViewScale(uint32_t scale) = 0;    // 3
    virtual bool ExtendDateDependentRange() = 0;          // 9
    virtual bool ShowRouteHighlightSettings() = 0;        // 11
    virtual bool ShowHighlightSettings() = 0;             // 12
    virtual bool SwitchUpdateReviewOff() = 0;             // 13
    virtual bool SetTrueVectors() = 0;                    // 14
    virtual bool RestoreCalibratedBrightness() = 0;       // 16, 17
    virtual bool RestoreChartBrightness() = 0;            // 18
    virtual bool OpenTargetFilters() = 0;                 // 20
};

// What one overlay frame raises the indications from, beyond the record.
struct NoticeFrame {
    bool withIndications = true;  // false for the frames of a pan drag
    bool ReplayRunning = false;
    bool int1Presentation = false;
    double dateDepStart = 0, dateDepStop = 0;  // OLE day numbers of the active configuration
    bool ChartBrightnessAdjust = false;
    int32_t ChartBrightnessStep = 0;
    int32_t daylightMode = 0;  // 0 day, 1 dusk, 2 night
    bool AisFiltered = false;
    double pixelsPerMm = 3.7;
    QColor textColour = Qt::black, backColour = Qt::white;
};

class NoticeManager {
public:
    NoticeManager();

    std::vector<SrnNotice> notices;  // table order is drawing order
    std::string fontName = "Haettenschweiler";
    int fontSize = 15;
    uint32_t textColour = 0;
    uint32_t backColour = 0xFFFFFF;
    int sideMargin = 135;
    QRect hitArea;  // null when nothing was placed
    int placedCount = 0;

    void AddNotice(const SrnNotice& row);
    void SetAppearance(const std::string& font, int size, uint32_t text, uint32_t back);
    void SetNoticeState(int32_t id, bool shown);
    void ShowNotice(int32_t id);
    void HideAll();
    void SetNoticeText(int32_t id, const std::string& text, const std::string& hint);
    void SetNoticeHint(int32_t id, const std::string& hint);
    void Draw(QPainter* canvas, const QRect& client);
    bool HitTest(int x, int y) const;
    void UpdateHint(int x, int y, QWidget* control) const;
    bool Click(int x, int y, NoticeActions* actions);
    // The language file's texts (section "Notice").
    void LoadTexts(const korvan::win::IniFile& language);

    // The shown row under the point, or none.
    const SrnNotice* Hit(int x, int y) const;

private:
    // What the painting keeps from pass to pass, so that a pass with unchanged rows allocates
    // nothing: the font with its metrics (made again when the font, its size or the canvas's
    // resolution changes), each row's text layout (made again when its text changes), the pens
    // and brushes of the colours met, and the lines of the layout.
    struct KeptText {
        std::string text;
        core::TextLayout layout;
        bool made = false;
    };
    struct KeptColour {
        uint32_t colour;
        QPen pen;
        QBrush brush;
    };
    void KeepFont(const QPaintDevice* device);
    const KeptColour& Kept(uint32_t colour);

    std::string keptFontName_;
    int keptFontSize_ = -1;
    int keptDpi_ = -1;
    QFont keptFont_;
    int keptHeight_ = 0;
    std::vector<KeptText> keptTexts_;  // parallel to the rows
    std::vector<KeptColour> keptColours_;
    std::vector<int> lineOf_;          // parallel to the rows: the line a shown row was placed on
    std::vector<int> lineWidths_;
};

extern NoticeManager GlobalNoticeManager;

// One overlay frame's raising sequence, followed by the layout and painting.
void RaiseNotices(NoticeManager& manager, const SrnNoticeStates& states, const NoticeFrame& frame);
void PaintNotices(NoticeManager& manager, const NoticeFrame& frame, QPainter* canvas, const QRect& chart);

// 32-bit colour (red in the low byte) to a QColor and back.
QColor ColourOf(uint32_t value);
uint32_t ColourValue(const QColor& colour);

}  // namespace korvan::chartmanager
