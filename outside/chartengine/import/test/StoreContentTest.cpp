// What the import of the NOAA cell with its three updates stores, compared with what it stored
// when this test was written: every table's rows in a fixed order, without the row numbers the
// store hands out (which follow the order of writing) and without the database's own identity,
// as one digest beside the row counts. An import made faster must store every data set, object,
// attribute, relation, rectangle and history record exactly as before.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/Database.h"
#include "outside/sqlite/Statement.h"
#include "tests/TestSupport.h"

namespace ce::import {
namespace {

// The rows of every table, each query in an order of its own columns, and its row count when
// this test was written.
struct Table {
    const char* sql;
    int columns;
    int64_t rows;
};
constexpr Table kContent[] = {
    // The mark that the lines' and areas' detail levels are made is left out with the identity:
    // the levels are no content of the cell's (they are made from it), and a store has them or not.
    {"SELECT key, value FROM meta WHERE key NOT IN ('identity', 'levels') ORDER BY key", 2, 3},
    {"SELECT hex(id), cell, hex(info), intu, flags, kind258, outdated, hex(coverage), hex(updated), hex(parameters), "
     "comment FROM dataset ORDER BY id",
     11, 1},
    {"SELECT hex(id), hex(dataset), class, prim, west, south, east, north, hex(metrics), hex(attrs), flags, key, later, "
     "scamin FROM object ORDER BY id",
     14, 7339},
    {"SELECT hex(source), hex(target), indicator FROM relation ORDER BY source, target, indicator", 3, 377},
    {"SELECT cell, version, update_date FROM update_set ORDER BY cell, version", 3, 3},
    {"SELECT kind, cell, version, hex(id), hex(dataset), class, prim, west, south, east, north, hex(metrics), hex(attrs), "
     "flags, key, later FROM history ORDER BY kind, cell, version, id",
     16, 35},
    {"SELECT hex(o.id), r.id % 2, r.minlon, r.maxlon, r.minlat, r.maxlat FROM object_rtree r JOIN object o "
     "ON o.row = r.id / 2 ORDER BY o.id, r.id % 2",
     6, 7337},
};

struct Content {
    uint64_t digest = 14695981039346656037ull;  // FNV-1a, 64 bits
    int64_t rows[std::size(kContent)] = {};

    void add(std::string_view text)
    {
        for (const char c : text) digest = (digest ^ uint8_t(c)) * 1099511628211ull;
    }
};

Content contentOf(const std::filesystem::path& store)
{
    korvan::sql::Connection db(store, {});
    Content out;
    for (size_t q = 0; q < std::size(kContent); ++q) {
        korvan::sql::Statement rows(db, kContent[q].sql);
        while (rows.Step()) {
            ++out.rows[q];
            for (int c = 0; c < kContent[q].columns; ++c) {
                out.add(rows.IsNull(c) ? std::string_view("\x01null") : rows.TextView(c));
                out.add("|");
            }
            out.add("\n");
        }
    }
    return out;
}

TEST(StoreContent, TheNoaaCellWithItsUpdatesIsStoredAsBefore)
{
    KORVAN_SHARED_DATA_OR_SKIP(cell, "enc-noaa/US4MD81M/US4MD81M.000");
    korvan::test::TempProgramFolder home;
    std::filesystem::path store;
    {
        CatalogueManager manager;  // closes the store when it goes
        ASSERT_EQ(manager.selectDatabase("(NOAA-content)"), korvan::win::S_OK);
        ASSERT_EQ(manager.importFolder(cell.parent_path().string()), korvan::win::S_OK);
        ASSERT_EQ(manager.finalize({}), korvan::win::S_OK);
        store = manager.database()->folder() / Database::kFileName;
    }
    const Content content = contentOf(store);
    for (size_t q = 0; q < std::size(kContent); ++q) EXPECT_EQ(content.rows[q], kContent[q].rows) << kContent[q].sql;
    EXPECT_EQ(content.digest, 12194836703629170779ull);
}

}  // namespace
}  // namespace ce::import
