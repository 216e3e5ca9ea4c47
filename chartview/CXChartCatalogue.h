#pragma once
// The catalogue overlay object: chart boundaries on the main chart view. It holds a chart
// catalogue whose data sets the chart library chooses, and draws the rectangle of every held
// data set, with its title as a label, each time the view draws its scene. The view makes it on
// the first request of its engine object kind 15 and deletes it when it is uninitialised.
//
// Selections come from the window thread and the chart library's loader thread, drawings from
// the view's draw thread: the object's own lock keeps them apart.

#include <QColor>
#include <QRect>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "chartview/ChartCatalogue.h"
#include "platform/win/Com.h"

class QPainter;

namespace ce {
struct DrawContext;
}

namespace korvan::chartview {

using korvan::win::HRESULT;

// The route a selection along a route takes, as a VARIANT: an array of unsigned 32-bit values
// (longitude, latitude pairs), or a reference to another such argument; any other VARIANT
// content (held as a Variant, such as an array of signed values) is refused.
struct RouteArgument {
    std::variant<std::vector<uint32_t>, const RouteArgument*, korvan::win::Variant> value;
};

class CXChartCatalogue {
public:
    // The entry's information record (S_FALSE, out empty, when it cannot be read).
    HRESULT GetDatasetInfo(uint32_t index, std::vector<uint8_t>& out) const;
    HRESULT GetCount(uint32_t& out) const;
    // The database of the last successful selection (null when none).
    HRESULT GetDatabase(std::shared_ptr<ce::Database>& out) const;
    HRESULT GetLevelMask(int32_t& out) const;
    // Selections replace the held data sets. Without a database the overlay is emptied and S_OK
    // returned; a selection that fails (E_FAIL) leaves it empty.
    HRESULT SelectByNames(const std::shared_ptr<ce::Database>& database, const char* names);
    HRESULT SelectByLevelMask(const std::shared_ptr<ce::Database>& database, int32_t mask, int32_t agency);
    // The data sets of the mask and agency along the route. E_NOINTERFACE without a database,
    // E_FAIL for a route that is not an array of unsigned 32-bit values or a selection that
    // adds nothing; both leave the overlay empty.
    HRESULT SelectAlongRoute(const std::shared_ptr<ce::Database>& database, const RouteArgument& route, int32_t mask,
                             int32_t agency);
    HRESULT GetShowLabels(int32_t& out) const;
    HRESULT SetShowLabels(int32_t on);
    // Draws the held data sets that meet the drawing's view: each outline cut to the view in a
    // 2-pixel pen of the outline colour and, while labels are shown, its title in 10-point bold
    // narrow type of the label colour at the top left of an outline left whole by the cut and
    // wider than 15 pixels. `device` is the drawing rectangle in device pixels. E_FAIL without
    // the drawing's projection; S_OK otherwise (nothing drawn for an empty catalogue).
    HRESULT Draw(QPainter& dc, const ce::DrawContext& view, const QRect& device, QColor outline, QColor reserved,
                 QColor label) const;
    // The entry's name (all 8 characters, up to a NUL), title and bounds; E_FAIL for an index
    // not below the count.
    HRESULT GetDatasetName(uint32_t index, std::string& out) const;
    HRESULT GetDatasetTitle(uint32_t index, std::string& out) const;
    HRESULT GetDatasetBounds(uint32_t index, int32_t& west, int32_t& north, int32_t& east, int32_t& south) const;
    // The first entry at or after `start` meeting the rectangle: S_OK; S_FALSE and -1 when none.
    HRESULT FindNext(uint32_t start, int32_t west, int32_t north, int32_t east, int32_t south, int32_t& out) const;

    // Changes with every selection (a drawing of the view compares it).
    uint64_t revision() const { return revision_.load(); }

private:
    template <class Select>
    HRESULT select(const std::shared_ptr<ce::Database>& database, Select&& run, int32_t mask);

    mutable std::mutex lock_;
    cChartCatalogue catalogue_;
    int32_t ShowLabels = 1;
    int32_t levelMask_ = 0;
    std::shared_ptr<ce::Database> selectedDatabase_;
    std::atomic<uint64_t> revision_{0};
};

}  // namespace korvan::chartview
