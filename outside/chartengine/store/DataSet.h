#pragma once
// A data set (cell) of a chart database, its chart objects and the iterators over both.

#include <memory>
#include <vector>

#include "outside/chartengine/store/Database.h"

namespace ce {

// The objects of one data set, in storage order, read from the database a few hundred at a time.
class ObjectIterator {
public:
    ObjectIterator(std::shared_ptr<Database> db, DataSetRecord dataSet, bool coverageOnly)
        : db_(std::move(db)), dataSet_(std::move(dataSet)), coverageOnly_(coverageOnly)
    {
    }
    // S_OK with the next object, S_FALSE (out null) at the end.
    HRESULT next(std::shared_ptr<ChartObject>& out);
    HRESULT reset();

private:
    std::shared_ptr<Database> db_;
    DataSetRecord dataSet_;
    bool coverageOnly_;
    int64_t lastRow_ = 0;
    std::vector<std::shared_ptr<ChartObject>> buffer_;
    size_t pos_ = 0;
    bool ended_ = false;
};

class DataSet {
public:
    DataSet(std::shared_ptr<Database> db, DataSetRecord record) : db_(std::move(db)), record_(std::move(record)) {}
    const GeoId& id() const { return record_.id; }
    std::shared_ptr<Database> database() const { return db_; }
    const DataSetRecord& record() const { return record_; }
    HRESULT info(std::vector<uint8_t>& out) const;  // the 576-byte information record
    HRESULT property(int32_t property, Variant& out) const { return dataSetRecordProperty(record_, property, out); }
    HRESULT objects(std::shared_ptr<ObjectIterator>& out) const;
    HRESULT coverageObjects(std::shared_ptr<ObjectIterator>& out) const;
    // The object of this data set with that id; E_INVALIDARG when it has none.
    HRESULT object(const GeoId& id, std::shared_ptr<ChartObject>& out) const { return db_->objectOf(record_, id, out); }

private:
    std::shared_ptr<Database> db_;
    DataSetRecord record_;
};

class ChartObject {
public:
    ChartObject(std::shared_ptr<Database> db, ObjectRecord record) : db_(std::move(db)), own_(std::move(record)) {}
    // An object over a record that others share (kept by the store, never changed).
    ChartObject(std::shared_ptr<Database> db, std::shared_ptr<const ObjectRecord> shared)
        : db_(std::move(db)), shared_(std::move(shared))
    {
    }
    const GeoId& id() const { return record().id; }
    HRESULT dataSet(std::shared_ptr<DataSet>& out) const { return db_->dataSet(record().dataSet, out); }
    std::shared_ptr<Database> database() const { return db_; }
    int32_t classCode() const { return record().classCode; }
    int32_t primitive() const { return record().primitive; }
    // The record: the shared one where there is one, else its own.
    const ObjectRecord& record() const { return shared_ ? *shared_ : own_; }
    bool sharesRecord() const { return shared_ != nullptr; }
    HRESULT metrics(std::vector<uint8_t>& out) const;
    // S_OK with the value; S_FALSE (out empty) when the object has no such attribute.
    HRESULT attribute(int32_t code, Variant& out) const;
    std::vector<int32_t> attributeCodes() const;
    // 0: flags (update flags in bits 24..31); 2: key text; 5: the later update that changed the
    // object again (0: none).
    HRESULT property(int32_t index, Variant& out) const;
    HRESULT bounds(GeoRect& out) const;
    // The objects this one points to; S_FALSE when none.
    HRESULT related(std::vector<ObjectRelation>& out) const { return db_->relationsOf(record().id, out); }
    // The object whose slave this one is; S_FALSE (out null) when none.
    HRESULT parent(std::shared_ptr<ChartObject>& out) const { return db_->parentOf(record().id, out); }

private:
    std::shared_ptr<Database> db_;
    ObjectRecord own_;
    std::shared_ptr<const ObjectRecord> shared_;
};

// What a reader of a data-set iteration needs: the database of the data sets and their ids in
// turn. The engine's DataSetIterator gives one; a program may give its own (a kept copy).
class DataSetIdSource {
public:
    virtual ~DataSetIdSource() = default;
    virtual std::shared_ptr<Database> database() const = 0;
    // Up to n ids; S_OK when n were given, S_FALSE when fewer.
    virtual HRESULT nextIds(uint32_t n, GeoId* out, uint32_t* got) = 0;
    // Back to the first data set.
    virtual HRESULT reset() = 0;
};

class DataSetIterator : public DataSetIdSource {
public:
    explicit DataSetIterator(std::shared_ptr<Database> db, DataSetLayer layer = DataSetLayer::Current)
        : db_(std::move(db)), layer_(layer)
    {
    }
    std::shared_ptr<Database> database() const override { return db_; }
    DataSetLayer layer() const { return layer_; }
    // Only data sets whose rectangle meets the cover and whose compilation scale lies within
    // minScale..maxScale (denominators). Resets the iteration.
    HRESULT setFilter(const geo::GeoCover& cover, uint32_t minScale, uint32_t maxScale);
    // Only data sets of that kind (information record offset 56); -1 for all. Resets.
    HRESULT setKindFilter(int32_t kind);
    // Up to n ids / data sets; S_OK when n were given, S_FALSE when fewer.
    HRESULT nextIds(uint32_t n, GeoId* out, uint32_t* got) override;
    HRESULT next(uint32_t n, std::shared_ptr<DataSet>* out, uint32_t* got);
    HRESULT skip(uint32_t n);
    HRESULT reset() override;
    std::shared_ptr<DataSetIterator> clone() const;

private:
    void load();
    template <class T, class Make>
    HRESULT give(const char* where, uint32_t n, T* out, uint32_t* got, Make make);

    std::shared_ptr<Database> db_;
    DataSetLayer layer_;
    bool filtered_ = false;
    geo::GeoCover cover_;
    uint32_t minScale_ = 0, maxScale_ = 0xFFFFFFFFu;
    int32_t kind_ = -1;
    bool loaded_ = false;
    std::vector<DataSetRecord> matches_;
    size_t pos_ = 0;
};

}  // namespace ce
