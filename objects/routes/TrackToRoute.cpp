/*
 * Reads a drawn track from the store, thins its line and stores what remains as a new route.
 * SimplifyDrawnObject puts the points into the working plane, SimplifyPolyline tells open lines
 * from rings, and Simplifier does the thinning: Split cuts a range at its farthest point, lets
 * Adjust shift that point, keeps it and goes on with both halves. Simplifier works on its own copy
 * of the points, which Adjust changes, so a retained point can differ from the track's. The new
 * header and points are written in one transaction, opened after the reading is done.
 */
#include "objects/routes/TrackToRoute.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/exchange/StoreTransaction.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

namespace {

constexpr int kAdjustTries = 10;
constexpr int kMaxNesting = 32000;
constexpr int kRouteIdRange = 2;
constexpr int16_t kRouteType = 2;
constexpr size_t kMaxRoutePoints = 500;

double Length(double x, double y) { return std::hypot(x, y); }

// Distance of p to the segment a-b; a chord of zero length measures to its end.
double SegmentDistance(const WorkPoint& p, const WorkPoint& a, const WorkPoint& b) {
    // For a (0,0) and b (10,0), p (5,3) gives t 0.5 and the perpendicular distance 30 / 10 = 3,
    // while p (14,3) gives t 1.4 and the distance 5 to b.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0) return Length(p.x - a.x, p.y - a.y);
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    if (t <= 0) return Length(p.x - a.x, p.y - a.y);
    if (t >= 1) return Length(p.x - b.x, p.y - b.y);
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(len2);
}

// Positive when p lies left of the direction a to b, negative on the right, zero on the line;
// SignedFarthest uses only the sign.
double Side(const WorkPoint& a, const WorkPoint& b, const WorkPoint& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

class Simplifier {
public:
    Simplifier(std::vector<WorkPoint> points, double tolerance, bool closed)
        : p_(std::move(points)), keep_(p_.size(), false), tol_(tolerance), closed_(closed) {}

    std::vector<WorkPoint> Run() {
        const int n = int(p_.size());
        if (!closed_) {
            keep_[0] = keep_[size_t(n - 1)] = true;
            Split(0, n - 1);
        } else {
            // A ring has no ends, so its points of lowest and highest latitude serve as the fixed
            // ones; on a tie the lower index wins.
            int lo = 0, hi = 0;
            for (int i = 1; i < n; ++i) {
                if (p_[size_t(i)].y < p_[size_t(lo)].y) lo = i;
                if (p_[size_t(i)].y > p_[size_t(hi)].y) hi = i;
            }
            keep_[size_t(lo)] = keep_[size_t(hi)] = true;
            Split(lo, hi);
            // A ring all at one latitude has one point for both: its one range goes round the
            // whole ring.
            if (lo != hi) Split(hi, lo);
        }
        std::vector<WorkPoint> out;
        for (int i = 0; i < n; ++i)
            if (keep_[size_t(i)]) out.push_back(p_[size_t(i)]);
        if (closed_ && !out.empty()) out.push_back(out.front());
        return out;
    }

private:
    int Next(int i) const { return (i + 1) % int(p_.size()); }

    // The interior point of a..b farthest from the chord (index, distance); -1 when none.
    std::pair<int, double> Farthest(int a, int b) const {
        int best = -1;
        double distance = 0;
        // Starts past a and wraps, so a equal to b visits every other point of the ring once.
        for (int i = Next(a); i != b; i = Next(i)) {
            const double d = SegmentDistance(p_[size_t(i)], p_[size_t(a)], p_[size_t(b)]);
            // Points on the chord never beat the starting 0, so a range with no others also gives
            // -1.
            if (d > distance) best = i, distance = d;
        }
        return {best, distance};
    }

    // Farthest interior distance of a..b, signed negative when that point lies on the same
    // side of a-b as `other`.
    double SignedFarthest(int a, int b, const WorkPoint& other) const {
        const auto [i, d] = Farthest(a, b);
        if (i < 0) return 0;
        const double s = Side(p_[size_t(a)], p_[size_t(b)], p_[size_t(i)]) * Side(p_[size_t(a)], p_[size_t(b)], other);
        return s > 0 ? -d : d;
    }

    bool Fits(int s, int p, int e) const { return Farthest(s, p).second <= tol_ && Farthest(p, e).second <= tol_; }

    void Adjust(int s, int p, int e) {
        WorkPoint& moved = p_[size_t(p)];
        // A copy, because moved is overwritten by each try while the steps are measured from the
        // start.
        const WorkPoint origin = moved;
        const WorkPoint& S = p_[size_t(s)];
        const WorkPoint& E = p_[size_t(e)];
        const double d1 = SignedFarthest(s, p, E), d2 = SignedFarthest(p, e, S);
        if (d1 == 0 && d2 == 0) return;
        const double le = Length(origin.x - E.x, origin.y - E.y), ls = Length(origin.x - S.x, origin.y - S.y);
        if (le == 0 || ls == 0) return;
        // With S (0,0), E (10,0), origin (5,5) and d1 = d2 = 2 the sum is about (0, 2.83), so the
        // point moves straight away from the chord S-E. Negative distances turn the pull toward E
        // and S.
        double wx = d1 * (origin.x - E.x) / le + d2 * (origin.x - S.x) / ls;
        double wy = d1 * (origin.y - E.y) / le + d2 * (origin.y - S.y) / ls;
        const double lw = Length(wx, wy);
        if (lw == 0) return;
        wx /= lw;
        wy /= lw;
        double step = tol_;
        moved = {origin.x + step * wx, origin.y + step * wy};
        bool fit = Fits(s, p, e);
        if (fit) return;
        for (int t = 0; t < kAdjustTries; ++t) {
            // Grows after a fit and halves after a miss: with tolerance 8, a miss at 8 tries 4, a
            // fit there tries 6, a miss there tries 3. The last try decides whether the point
            // moves.
            step *= fit ? 1.5 : 0.5;
            moved = {origin.x + step * wx, origin.y + step * wy};
            fit = Fits(s, p, e);
        }
        if (!fit) moved = origin;
    }

    void Split(int a, int b) {
        struct Range {
            int a, b, depth;
        };
        std::vector<Range> open{{a, b, 0}};
        while (!open.empty()) {
            const Range r = open.back();
            open.pop_back();
            if (r.depth >= kMaxNesting) continue;
            const auto [i, d] = Farthest(r.a, r.b);
            if (i < 0 || d <= tol_) continue;
            // Must come before the halves are examined, as both are measured against the moved
            // point; once it ends a range, it is no longer moved.
            Adjust(r.a, i, r.b);
            keep_[size_t(i)] = true;
            open.push_back({i, r.b, r.depth + 1});
            open.push_back({r.a, i, r.depth + 1});
        }
    }

    std::vector<WorkPoint> p_;
    std::vector<bool> keep_;
    double tol_;
    bool closed_;
};

}  // namespace

std::vector<WorkPoint> SimplifyPolyline(const std::vector<WorkPoint>& points, double tolerance) {
    if (points.size() <= 2) return points;
    const WorkPoint& first = points.front();
    const WorkPoint& last = points.back();
    const bool closed = first.x == last.x && first.y == last.y;
    // A closed ring is worked on without its repeated last point.
    std::vector<WorkPoint> work(points.begin(), closed ? points.end() - 1 : points.end());
    if (closed && work.size() < 2) return points;
    return Simplifier(std::move(work), tolerance, closed).Run();
}

int32_t SimplifyDrawnObject(TDbObj& store, const IdRecord& picked, uint16_t maxDeviationHundredths, uint32_t now) {
    rec::RecordEngine& engine = store.Engine();
    const double phi0 = std::trunc(picked.lat1 / 600000.0);
    const double cosPhi = std::cos(phi0 * std::numbers::pi / 180.0);
    std::vector<WorkPoint> points;
    PointRecord point;
    // Starts at number 0 to land on the track's first point; without the id test the index could
    // run on into another object's points.
    for (rec::Status s = engine.ReadAtLeast(PointIndex, StoreKey::Point(engine, picked.id, 0), rec::Bytes(point));
         s == rec::kNoError && point.id == picked.id && int(points.size()) < picked.count;
         s = engine.ReadNext(PointIndex, rec::Bytes(point)))
        points.push_back({point.lon / cosPhi, double(point.lat)});
    if (points.size() < 2) return 0;

    // 0.01 NM is 100 units, so a deviation of 25 becomes a tolerance of 2500.
    std::vector<WorkPoint> kept = SimplifyPolyline(points, maxDeviationHundredths * 100.0);
    if (kept.size() > kMaxRoutePoints) kept.resize(kMaxRoutePoints);

    StoreTransaction transaction(engine);
    IdRecord header;
    header.kind = kKindRoute;
    header.id = store.NewObjectId(kRouteIdRange);
    header.type = kRouteType;
    header.lat1 = int32_t(kept.front().y);
    header.lon1 = int32_t(kept.front().x * cosPhi);
    header.time = now;
    header.count = int16_t(kept.size());
    rec::Status s = store.AddHeaderNudged(header, false, 1000);
    uint16_t number = 0;
    for (const WorkPoint& w : kept) {
        if (s != rec::kNoError) break;
        PointRecord p;
        p.id = header.id;
        p.number = ++number;
        p.lat = int32_t(w.y);
        p.lon = int32_t(w.x * cosPhi);
        p.time = now;
        s = engine.InsertRecord(kPointFile, rec::Bytes(p));
    }
    // Commit is tried only after every insert succeeded; otherwise the transaction ends
    // uncommitted and 0 tells the caller that there is no new route.
    if (s != rec::kNoError || !transaction.Commit()) {
        win::LogError("SimplifyDrawnObject", "route of track " + std::to_string(picked.id) + " not stored: status " +
                                                 std::to_string(s));
        return 0;
    }
    return header.id;
}

}  // namespace korvan::objects
