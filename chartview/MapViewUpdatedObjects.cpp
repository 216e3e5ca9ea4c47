// The objects that chart updates of the review period changed: found in the data sets a drawing
// pass showed, and drawn over the scene as highlights.

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "chartview/EnumeratedObject.h"
#include "chartview/MapView.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/store/Database.h"
#include "platform/win/Trace.h"

namespace korvan::chartview {

namespace {

using korvan::win::S_OK;
using korvan::win::Variant;

constexpr int32_t kObjectFlags = 0;
constexpr size_t kCellBytes = 8, kCellOffset = 8;
// Data-set kinds whose updates are reviewed (property 258).
constexpr int32_t kReviewedKinds[] = {0, 1, 2};

bool sameCell(const ce::GeoId& a, const uint8_t* cell)
{
    return std::memcmp(a.bytes.data() + kCellOffset, cell, kCellBytes) == 0;
}

ce::GeoId withUpdateNumber(const ce::GeoId& cell, uint32_t number)
{
    ce::GeoId id = cell;
    for (size_t i = 0; i < 4; ++i) id.bytes[i] = uint8_t(number >> (8 * i));
    return id;
}

// An object and the update that changed it, ordered by the object's id bytes, then the number.
using sorna_guid_pair = std::pair<ce::GeoId, uint32_t>;

// One update-list entry of a database: its cell's update data sets of the period, walked in
// turn. The previous state of the cell is opened once, by the first object that needs it.
class CellReview {
public:
    CellReview(ce::Database& db, const ce::GeoId& drawnCell, std::vector<MapView::UpdatedObject>& updated,
               std::vector<std::shared_ptr<ce::ChartObject>>& oldVersions, std::map<sorna_guid_pair, size_t>& keys)
        : db_(db), cell_(drawnCell), updated_(updated), oldVersions_(oldVersions), keys_(keys)
    {
    }

    void walk(ce::DataSet& update)
    {
        const uint32_t u = ce::leadingWord(update.id());
        std::shared_ptr<ce::ObjectIterator> objects;
        if (update.objects(objects) != S_OK || !objects) throw std::runtime_error("no object iterator for an update data set");
        objects->reset();
        std::shared_ptr<ce::ChartObject> object;
        const auto dictionary = db_.dictionary();
        while (objects->next(object) == S_OK && object) {
            const ce::ObjectClassInfo* cls = dictionary ? dictionary->objectClass(object->classCode()) : nullptr;
            if (!cls || cls->acronym.starts_with('$')) continue;
            Variant value;
            int32_t raw = 0;
            if (object->property(kObjectFlags, value) != S_OK || value.ToInt32(raw) != S_OK) continue;
            const uint32_t flags = uint32_t(raw);
            const bool deleted = (flags & ce::kUpdateDeleted) != 0;
            if (deleted || (flags & ce::kUpdateModified) != 0) replaced(*object, u);
            if (!deleted) {
                updated_.push_back({object, 0});
                keys_[{object->id(), u}] = updated_.size() - 1;
            }
        }
    }

private:
    // The object was changed or deleted by update u: an earlier update of the period that
    // listed it is marked; otherwise its state before the period is an old version. Our store's
    // property 5 names the later update on the earlier update's object, so the earlier entry is
    // found by the object's id among those listed from updates before u.
    void replaced(const ce::ChartObject& object, uint32_t u)
    {
        auto listed = keys_.lower_bound({object.id(), u});
        if (listed != keys_.begin() && (--listed)->first.first == object.id()) {
            updated_[listed->second].mark = 1;
            return;
        }
        // Tried again by later objects while none could be opened: a later update's previous
        // state may be there when this one's is not. An update that failed is not asked again.
        if (!previous_ && u != failedUpdate_) {
            const uint32_t before = u - 1 == 0 ? ce::kBaseEditionNumber : u - 1;
            if (db_.dataSet(withUpdateNumber(cell_, before), previous_) != S_OK || !previous_) {
                previous_.reset();
                failedUpdate_ = u;
            }
        }
        std::shared_ptr<ce::ChartObject> old;
        if (previous_ && previous_->object(object.id(), old) == S_OK && old) oldVersions_.push_back(std::move(old));
    }

    ce::Database& db_;
    ce::GeoId cell_;
    std::vector<MapView::UpdatedObject>& updated_;
    std::vector<std::shared_ptr<ce::ChartObject>>& oldVersions_;
    std::map<sorna_guid_pair, size_t>& keys_;
    std::shared_ptr<ce::DataSet> previous_;
    std::optional<uint32_t> failedUpdate_;  // the update whose previous state could not be opened
};

bool inPeriod(const ce::DataSet& update, const MapView::UpdateReviewPeriod& review)
{
    Variant value;
    if (update.property(ce::kPropUpdateDate, value) != S_OK) return false;
    const korvan::win::OleDate* date = value.Get<korvan::win::OleDate>();
    return date && review.start <= date->days && (!review.fixedEnd || date->days <= review.end);
}

}  // namespace

int32_t MapView::CollectUpdatedObjects(std::vector<UpdatedObject>& updated, std::vector<std::shared_ptr<ce::ChartObject>>& oldVersions,
                                       const ce::DisplayList& drawn, const std::vector<TMapViewDatabase>& databases,
                                       const UpdateReviewPeriod& review) const
{
    if (!mapManager || databases.empty()) return 0;
    try {
        for (const TMapViewDatabase& entry : databases) {
            ce::Database* db = entry.database.get();
            if (!db) continue;
            const std::vector<ce::GeoId> shown = drawn.dataSets(*db);
            if (shown.empty()) continue;
            const std::vector<uint8_t> list = mapManager->UpdateList(entry.name);
            if (list.empty()) continue;
            std::map<sorna_guid_pair, size_t> keys;
            for (size_t at = 0; at + 12 <= list.size(); at += 12) {
                const uint8_t* cell = list.data() + at;
                // Our store names a current cell by its latest update number: the drawn data set
                // of the cell is the one with the same cell bytes.
                const auto drawnCell = std::find_if(shown.begin(), shown.end(), [&](const ce::GeoId& id) { return sameCell(id, cell); });
                if (drawnCell == shown.end()) continue;
                Variant kind;
                int32_t k = -1;
                if (db->datasetProperty(*drawnCell, ce::kPropKind, kind) != S_OK || kind.ToInt32(k) != S_OK ||
                    std::find(std::begin(kReviewedKinds), std::end(kReviewedKinds), k) == std::end(kReviewedKinds))
                    continue;
                std::shared_ptr<ce::DataSetIterator> updates;
                if (db->updateDataSets(updates) != S_OK || !updates) continue;
                CellReview cellReview(*db, withUpdateNumber(*drawnCell, 0), updated, oldVersions, keys);
                std::array<uint8_t, kCellBytes> key;
                std::copy_n(cell, kCellBytes, key.begin());
                std::shared_ptr<ce::DataSet> update;
                while (FindEnumeratedObject(*db, *updates, key, update) == S_OK && update)
                    if (inPeriod(*update, review)) cellReview.walk(*update);
            }
        }
    } catch (const std::exception& e) {
        korvan::win::LogError("MapView::CollectUpdatedObjects", e.what());
    }
    return 0;
}

void MapView::DrawUpdatedObjects(ce::Draw& draw, const ce::DrawContext& ctx, const ce::PropertyTable& parameters,
                                 const ObjectFilterSettings& filter, const std::vector<UpdatedObject>& updated,
                                 const std::vector<std::shared_ptr<ce::ChartObject>>& oldVersions)
{
    auto with = [](ce::PropertyTable table, std::initializer_list<int32_t> added) {
        for (int32_t id : added) table[id] = Variant(int32_t(1));
        return table;
    };
    const ce::PropertyTable base = with(parameters, {ce::kDispHighlight});
    const ce::PropertyTable current = with(base, {ce::kDispHighlightCurrent});
    const ce::PropertyTable changedAgain = with(current, {ce::kDispHighlightSuperseded});
    const ce::PropertyTable old = with(base, {ce::kDispHighlightSuperseded});
    std::atomic<int32_t> hidden{0};
    auto shown = [&](const ce::ChartObject& object) {
        int32_t answer = 0;
        return !(FilterObject(filter, false, &object, answer, hidden) == S_OK && answer != 0);
    };
    // The engine draws them in its highlight mode (draw property 5), on for these objects only.
    struct HighlightMode {
        ce::Draw& draw;
        explicit HighlightMode(ce::Draw& d) : draw(d) { draw.setProperty(ce::kDrawHighlight, Variant(int32_t(1))); }
        ~HighlightMode() { draw.setProperty(ce::kDrawHighlight, Variant(int32_t(0))); }
        HighlightMode(const HighlightMode&) = delete;
        HighlightMode& operator=(const HighlightMode&) = delete;
    } mode(draw);
    for (const UpdatedObject& u : updated)
        if (u.object && shown(*u.object)) draw.drawObject(ctx, *u.object, u.mark ? changedAgain : current);
    for (const auto& o : oldVersions)
        if (o && shown(*o)) draw.drawObject(ctx, *o, old);
}

}  // namespace korvan::chartview
