#pragma once
// What reading each object row of a store costs, foretold from the row's stored geometry as
// earlier reads met it, so that a read in runs cuts its runs to about equal work. Objects differ
// much in size (at 1:200 000 a single area of 250 KB costs as much as a few hundred small
// objects), and runs of equal row counts then differ as much: the run holding the largest ones
// ends last, milliseconds after the others.
//
// The foretelling steers only where runs are cut: what a read hands, and its order, are the same
// for any sizes, and a size that an update has made stale only cuts the runs less evenly until
// the row is read again. Safe from any thread.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace ce::store {

class RowWork {
public:
    struct Runs {
        // 0, the index in the rows where each further run begins, the number of rows.
        std::vector<size_t> edges;
        // The runs in the order they are best begun: those holding the largest rows first. A
        // large row costs more than its share of the bytes foretells (the thinning of its many
        // points grows faster than their number), and begun last it would end last.
        std::vector<size_t> order;
    };
    // `runs` runs (at least 1, at most rows.size()) over `rows` (ascending), each about an equal
    // share of the work. No run is empty. While no row is known the runs hold equal numbers of
    // rows and are begun in their order.
    Runs cut(std::span<const int64_t> rows, size_t runs) const;
    // How many threads a read of `rows` is worth, at least one: one for each `rowsPerThread` rows,
    // and no more than one for each kWorkPerThread of the rows' foretold work (each row's
    // kRowBytes and geometry bytes, a row not known counted as the mean of those known) once
    // some row is known. Each thread needs both: at 1:200 000 a store's detail levels make rows
    // many but small.
    size_t threadsWorth(std::span<const int64_t> rows, size_t rowsPerThread) const;
    // Measured on the NOAA chart, fresh frames on a machine of 15 cores beside other work: at
    // 1:200 000 (5,400 rows, 2.46 MB of work) ten threads read no sooner than six and cost
    // 0.2-1.1 ms more processor time a frame, five 0.3-0.8 ms later; at 1:60 000 (960 rows,
    // 2.56 MB) six read 0.2 ms sooner than four and as soon as eight.
    static constexpr double kWorkPerThread = 400'000;
    // Records the geometry bytes of rows read: geometryBytes[i] of rows[i], kNotRead for a row
    // that was not read.
    void record(std::span<const int64_t> rows, std::span<const uint32_t> geometryBytes);
    // The same for rows no read has met yet, from their stored geometry's size: a read's own
    // record (which counts a row it passed over as nothing) is kept.
    void foretell(std::span<const int64_t> rows, std::span<const uint32_t> geometryBytes);
    static constexpr uint32_t kNotRead = UINT32_MAX;

    // The work of a row beside its geometry, in geometry bytes' worth: reading the row, its
    // attributes, the object made of it.
    static constexpr double kRowBytes = 256;
    // Rows beyond this are not recorded (the store assigns its rows in turn from 1).
    static constexpr int64_t kMostRows = int64_t(1) << 22;

private:
    void keep(std::span<const int64_t> rows, std::span<const uint32_t> geometryBytes, bool overKnown);

    mutable std::mutex lock_;
    std::vector<uint32_t> bytes_;  // by row: the geometry bytes + 1; 0 while not known
};

}  // namespace ce::store
