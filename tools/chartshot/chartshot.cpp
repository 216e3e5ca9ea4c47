// chartshot <cell folder> <output prefix> [scale] [width height]
// Imports the S-57 cells of the folder into a scratch chart database (a temporary program
// folder) and writes <prefix>-day.png and <prefix>-night.png, centred on the rectangle of all its
// cells (none of which may cross 180 degrees).

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/import/CatalogueManager.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: chartshot <cell folder> <output prefix> [scale] [width height]\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid()) return 1;
    setenv("KORVAN_HOME", home.path().toLocal8Bit().constData(), 1);

    ce::import::CatalogueManager manager;
    if (manager.selectDatabase("(S57-shot)") != 0 || manager.importFolder(argv[1]) < 0) {
        std::fprintf(stderr, "chartshot: import of %s failed\n", argv[1]);
        return 1;
    }
    const auto db = manager.database();
    std::shared_ptr<ce::DataSetIterator> it;
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    if (db->dataSets(it) != 0 || it->next(1, &set, &got) != 0) {
        std::fprintf(stderr, "chartshot: no cell found\n");
        return 1;
    }
    ce::GeoRect b = set->record().info.bounds;
    while (it->next(1, &set, &got) == 0 && got == 1) {
        const ce::GeoRect c = set->record().info.bounds;
        b = {std::min(b.west, c.west), std::min(b.south, c.south), std::max(b.east, c.east), std::max(b.north, c.north)};
    }
    ce::SnapshotRequest request;
    request.geometry.center = ce::GeoPoint{int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2),
                                           int32_t((int64_t(b.south) + b.north) / 2)};
    request.geometry.scale = argc > 3 ? std::atoi(argv[3]) : 12000;
    if (argc > 5) request.size = QSize(std::atoi(argv[4]), std::atoi(argv[5]));
    request.properties = {{ce::kPropShallowContour, korvan::win::Variant(2.0)},
                          {ce::kPropSafetyContour, korvan::win::Variant(10.0)},
                          {ce::kPropDeepContour, korvan::win::Variant(30.0)},
                          {ce::kPropSafetyDepth, korvan::win::Variant(10.0)}};
    for (auto [scheme, name] : {std::pair{ce::kDayBright, "day"}, std::pair{ce::kNight, "night"}}) {
        request.scheme = scheme;
        const std::string file = std::string(argv[2]) + "-" + name + ".png";
        if (!ce::drawChart(db, request).save(QString::fromStdString(file))) {
            std::fprintf(stderr, "chartshot: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s\n", file.c_str());
    }
    return 0;
}
