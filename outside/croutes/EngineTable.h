#pragma once
// A table of the engine held in memory: the records live in the engine (TableRecords), each
// opened table is a view of them with its own order and current record.

#include <cstdint>
#include <functional>
#include <vector>

#include "outside/croutes/RouteEngine.h"

namespace korvan::croutes {

struct TableRecords {
    int32_t fieldCount = 0;
    std::vector<std::vector<Variant>> rows;
};

class EngineTable final : public RouteTable {
public:
    // `saved` runs on each SaveChanges; a table without `writable` refuses writes.
    EngineTable(TableRecords& records, bool writable, std::function<void()> saved);

    HRESULT Move(int32_t position) override;
    HRESULT Find(int32_t start, const Variant& field, const Variant& value) override;
    HRESULT Filter(const Variant& field, const Variant& value) override;
    HRESULT Sort(int32_t field, int32_t ascending) override;
    HRESULT SaveChanges() override;
    HRESULT AddRecord() override;
    HRESULT DeleteCurrent() override;
    HRESULT ReadField(const Variant& field, Variant& out) override;
    HRESULT WriteField(const Variant& field, const Variant& value) override;
    HRESULT RecordCount(int32_t& out) override;
    HRESULT CurrentPosition(int32_t& out) override;

private:
    // The field number of a VT_I4 field variant within the table, or -1.
    int32_t FieldOf(const Variant& field) const;

    TableRecords& records_;
    bool writable_;
    std::function<void()> saved_;
    std::vector<std::size_t> order_;  // row indexes
    int32_t current_ = -1;            // position in order_
};

}  // namespace korvan::croutes
