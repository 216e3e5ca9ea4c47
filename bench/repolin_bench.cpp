// The chart report printer on a generated chart database of 5000 cells along a 50-leg route
// (an S-63 database with its exchange set's product list of those cells and 200 more that are
// not installed):
//   - the chart report component's query with that route, a 1 NM buffer and the pyramid
//     (target: at most 1 s);
//   - reading its answer into the report's cell lists (target: at most 50 ms), and xmllint
//     --noout on the same text in the same run;
//   - the whole "pdf" command as the chart program runs it, Repolin and its converter as
//     processes (target: at most 5 s), the PDF's pages counted by pdfinfo, and the peak
//     resident size (target: at most 200 MB; the figure is the larger of Repolin's and the
//     converter's, which wait4 reports for the process tree).
// Each reports wall and CPU time and the load average of the machine while it ran.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "apps/repolin/ReportChartsData.h"
#include "bench/RunProgram.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartreport/ChartReport.h"
#include "outside/chartreport/StoreChartReport.h"

// Handed to posix_spawn, so that the child inherits the KORVAN_HOME set by Setup.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace korvan;

constexpr int kLegs = 50;
constexpr int kCells = 5000;
// Together with kCells this divides evenly by the legs: 5200 / 50 = 104 cells each. A remainder
// would be dropped and leave fewer cells.
constexpr int kListedOnly = 200;
constexpr const char* kDatabase = "(S63-BB)";

// The data that all benchmarks here share. The constructor's order matters: the environment is set
// before the engine is used, the cells are laid along a finished route, and the exchange files
// name the `encRoot` that the step before them sets. `answer` stays empty until a benchmark fills
// it.
struct Setup {
    fs::path home = fs::temp_directory_path() / ("korvan-repolin-bench-" + std::to_string(::getpid()));
    std::vector<ce::GeoPoint> route;
    std::string encRoot;
    std::string answer;

    Setup()
    {
        fs::remove_all(home);
        fs::create_directories(home / "Temp/Charts");
        ::setenv("KORVAN_HOME", home.c_str(), 1);
        MakeRoute();
        MakeDatabaseAndProducts();
        WriteExchangeFiles();
    }
    ~Setup()
    {
        std::error_code ec;
        // The folder can be kept for a look by setting the variable. The error_code form keeps the
        // destructor from throwing.
        if (!std::getenv("KORVAN_KEEP_TEST_FOLDERS")) fs::remove_all(home, ec);
    }

    // Legs of about 12 miles, turning between north-east and south-east, from 50 N 10 W.
    void MakeRoute()
    {
        // Longitude comes first here: 10 W, 50 N. With the start point, 50 legs make 51 points.
        route.push_back(ce::geo::toGeoPoint(-10, 50));
        for (int leg = 0; leg < kLegs; ++leg) {
            ce::GeoPoint next{};
            // Even legs run at 60 degrees and odd ones at 120, so each gains about 10.4 miles to
            // the east while the 6 miles north and south cancel out, and the route doesn't cross
            // itself.
            ce::geo::DirPosComputation(route.back(), next, (leg % 2 ? 120.0 : 60.0) * std::numbers::pi / 180, 12.0);
            route.push_back(next);
        }
    }

    void MakeDatabaseAndProducts()
    {
        std::shared_ptr<ce::Database> db;
        if (ce::EngineInstall().create(kDatabase, db) != 0 || !db) throw std::runtime_error("no database");
        // A fixed seed gives the same cells in every run, so that times can be compared.
        std::mt19937 random(62);
        std::uniform_real_distribution<double> aside(-0.8, 0.8);
        std::string products = ":DATE 20130515 03:05\r\n:VERSION 2\r\n:CONTENT FULL\r\n:ENC\r\n";
        // Gathers all the inserts until the commit below; it must be committed before the database
        // is finalized.
        ce::Database::Batch batch(*db);
        const int perLeg = (kCells + kListedOnly) / kLegs;
        int number = 0;
        for (int leg = 0; leg < kLegs; ++leg) {
            for (int k = 0; k < perLeg; ++k, ++number) {
                // A cell of 3' x 3' (a 12-sided coverage) near the leg, within a mile of it.
                ce::GeoPoint along{}, centre{};
                double legNm = 0, bearing = 0;
                ce::geo::InvPosComputation(route[size_t(leg)], route[size_t(leg + 1)], &legNm, &bearing);
                // The half step puts each cell in the middle of its share of the leg: with 104 on
                // 12 miles, the first lies about 0.06 miles from the start and the others follow
                // about 0.12 apart.
                ce::geo::DirPosComputation(route[size_t(leg)], along, bearing, legNm * (k + 0.5) / perLeg);
                // Moves the centre at a right angle to the leg by up to 0.8 miles to either side,
                // which keeps it inside the query's 1 NM buffer.
                ce::geo::DirPosComputation(along, centre, bearing + std::numbers::pi / 2, aside(random));
                const double lat = ce::geo::nrm2deg(centre.lat), lon = ce::geo::nrm2deg(centre.lon);
                // Half the cell's size, 0.025 degrees of latitude. A degree of longitude shrinks
                // with the cosine of the latitude, so at 50 N about 0.039 degrees are needed for
                // the same distance.
                const double dLat = 1.5 / 60, dLon = dLat / std::cos(lat * std::numbers::pi / 180);
                char name[16];
                std::snprintf(name, sizeof name, "BB5%05d", number);
                char line[512];
                // The limits go in the order south, west, north, east. Edition and update number
                // repeat in other cycles (3 and 5) than in the installed record (4 and 7), so some
                // cells agree with the list and others don't: cell 3 is listed with edition 2 but
                // installed with 5.
                std::snprintf(line, sizeof line, "%s.000,20130101,%d,20130301,%d,12345,%.6f,%.6f,%.6f,%.6f,,,,,,,,,,,,,,,,,,,,,0,1,0,2,M1;B1,\r\n",
                              name, 2 + number % 3, number % 5, lat - dLat, lon - dLon, lat + dLat, lon + dLon);
                products += line;
                // The line is already in the product list at this point. Cells 5000 to 5199 stop
                // here; they lie at the end of the route, on leg 48 from k = 8 and on the whole of
                // leg 49.
                if (number >= kCells) continue;  // listed, not installed

                ce::DataSetRecord r;
                r.cellName = name;
                r.id = ce::makeDataSetId(0, name);
                r.info.bounds = {ce::geo::deg2nrm(lon - dLon), ce::geo::latDeg2nrm(lat - dLat), ce::geo::deg2nrm(lon + dLon),
                                 ce::geo::latDeg2nrm(lat + dLat)};
                r.info.edition = uint16_t(2 + number % 4);
                r.info.updateNumber = uint16_t(number % 7);
                // Sixty different issue dates, a day apart.
                r.info.issueDate = ce::fileTimeFromOleDate(41300 + number % 60);
                r.info.updateDate = ce::fileTimeFromOleDate(41270);
                r.info.agency = 550;
                r.info.level = 5;
                r.intendedUsage = 5;
                ce::setRecordName(r.info, name);
                // The 12 must equal the number of points appended below. These are longitude and
                // latitude pairs at steps of 30 degrees around the centre, and the first isn't
                // repeated at the end.
                r.coverage = {0, 1, 0, 12};
                for (int p = 0; p < 12; ++p) {
                    const double a = p * std::numbers::pi / 6;
                    r.coverage.push_back(ce::geo::deg2nrm(lon + dLon * std::cos(a)));
                    r.coverage.push_back(ce::geo::latDeg2nrm(lat + dLat * std::sin(a)));
                }
                if (db->addDataSet(r) != 0) throw std::runtime_error("cell not stored");
            }
        }
        if (batch.commit() != 0 || db->finalize() != 0) throw std::runtime_error("database not written");
        const fs::path exchange = home / "S63SYS/Products/BB";
        fs::create_directories(exchange / "ENC_ROOT");
        fs::create_directories(exchange / "INFO");
        // Each of these streams is a temporary, closed at the end of its statement, so the files
        // are complete before anything reads them.
        std::ofstream(exchange / "SERIAL.ENC") << "BB 20-2013   130515UPDATE    02.00  \r\n";
        std::ofstream(exchange / "INFO/PRODUCTS.TXT") << products;
        encRoot = (exchange / "ENC_ROOT").string();
    }

    void WriteExchangeFiles()
    {
        // Gives the pdf command the same database, exchange set and pyramid choice that Query sets
        // as properties, so that both work on the same report.
        std::ofstream(home / "Temp/Charts/config.chd") << "Bench Star\r\nMMSI 211234560\r\n" << kDatabase << "\r\n" << encRoot
                                                       << "\r\n 20-2013   \r\nofficial\r\npyramid\r\n";
        std::ofstream out(home / "Temp/Charts/route.chd");
        out << "Bench route\r\nStart\r\nEnd\r\n1,00\r\n";
        // Positions are written in the engine's integer units, latitude first, as Query passes
        // them.
        for (const ce::GeoPoint& p : route) out << p.lat << "|" << p.lon << "|\r\n";
    }
};

// Built at the first call and kept until the program ends. If the constructor throws, the next
// call tries again.
Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

// Returns the one-minute average, or -1 when the system gives none, which can't be taken for a
// real load.
double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// Runs the whole query on a new component, so no state passes from one round to the next. The
// route goes in as one flat list, latitude before longitude: 51 points make 102 numbers. The
// properties must be set before GenerateReport, which works from them.
std::string Query()
{
    Setup& s = TheSetup();
    chartreport::StoreChartReport component;
    std::vector<int32_t> numbers;
    for (const ce::GeoPoint& p : s.route) {
        numbers.push_back(p.lat);
        numbers.push_back(p.lon);
    }
    component.SetReportProperty(chartreport::REPORT_PROPERTY_PYRAMID, win::Variant(int32_t(1)));
    component.SetReportProperty(chartreport::REPORT_PROPERTY_ROUTE, win::Variant(numbers));
    component.SetReportProperty(chartreport::REPORT_PROPERTY_OFFICIAL_CHARTS_ONLY, win::Variant(int32_t(1)));
    component.SetReportProperty(chartreport::REPORT_PROPERTY_BUFFER_SIZE_NM, win::Variant(1.0));
    component.SetReportProperty(chartreport::REPORT_PROPERTY_PATH_ENC_ROOT, win::Variant(s.encRoot));
    std::string xml;
    if (component.GenerateReport(kDatabase, xml) != 0) throw std::runtime_error("no report");
    return xml;
}

void BM_ChartReportQuery(benchmark::State& state)
{
    // Builds the database before the clock starts; otherwise the first round would include it.
    TheSetup();
    std::string xml;
    for (auto _ : state) {
        xml = Query();
        benchmark::DoNotOptimize(xml.data());
    }
    size_t datasets = 0;
    // Moving on by one after each hit keeps find from returning the same place again.
    for (size_t at = 0; (at = xml.find("<Dataset>", at)) != std::string::npos; ++at) ++datasets;
    state.counters["datasets"] = double(datasets);
    state.counters["answer_kb"] = double(xml.size()) / 1024;
    state.counters["load_avg"] = LoadAverage();
    // Kept for the two benchmarks that read this text, so that they work on the same answer.
    TheSetup().answer = xml;
}
BENCHMARK(BM_ChartReportQuery)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(5);

void BM_ParseReportAnswer(benchmark::State& state)
{
    // Fills the answer when this benchmark is run alone, by a filter for instance; it is still
    // outside the timed loop.
    if (TheSetup().answer.empty()) TheSetup().answer = Query();
    const std::string& xml = TheSetup().answer;
    size_t cells = 0;
    for (auto _ : state) {
        // A new object for each round, so that the cell lists don't grow from one to the next.
        repolin::TReportChartsData data;
        data.DatabaseName = kDatabase;
        data.DatabaseKind = repolin::kDatabaseS63;
        data.DataServerCode = "BB";
        std::string reason;
        if (!data.ParseReportXml(xml, reason)) state.SkipWithError(reason.c_str());
        cells = data.SencCells.size() + data.ProductsCells.size();
    }
    state.counters["cells"] = double(cells);
    state.counters["load_avg"] = LoadAverage();
}
BENCHMARK(BM_ParseReportAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(20);

// The same text read by xmllint, as a whole process.
void BM_XmllintSameAnswer(benchmark::State& state)
{
    if (TheSetup().answer.empty()) TheSetup().answer = Query();
    const fs::path file = TheSetup().home / "answer.xml";
    std::ofstream(file) << TheSetup().answer;
    for (auto _ : state)
        if (bench::runProgram({"xmllint", "--noout", file.string()}) != 0) state.SkipWithError("xmllint is not installed or refused the text");
    state.counters["load_avg"] = LoadAverage();
}
BENCHMARK(BM_XmllintSameAnswer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Returns -1 if pdfinfo can't be run or prints no page line: sscanf leaves `pages` alone on lines
// that don't match. The quotes let the path contain spaces.
int PdfPages(const fs::path& pdf)
{
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return -1;
    int pages = -1;
    char line[256];
    while (std::fgets(line, sizeof line, out)) std::sscanf(line, "Pages: %d", &pages);
    ::pclose(out);
    return pages;
}

void BM_RepolinPdfCommand(benchmark::State& state)
{
    Setup& s = TheSetup();
    const fs::path pdf = s.home / "report.pdf";
    double cpuSeconds = 0, peakMb = 0;
    for (auto _ : state) {
        // Kept in strings of their own because argv needs writable characters. posix_spawn doesn't
        // search PATH, so the program must be given as a path.
        std::string program = REPOLIN_PROGRAM, verb = "pdf", target = pdf.string();
        char* argv[] = {program.data(), verb.data(), target.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
            state.SkipWithError("Repolin cannot be started");
            return;
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        // A child ended by a signal has no exit status, so that is checked first; a failed run
        // would otherwise count as a quick one.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the pdf command failed (see Repolin_error.txt)");
            return;
        }
        // User and system time, with the microseconds brought to seconds. The sum runs over all
        // rounds and the counter below divides it by their number.
        cpuSeconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        // Linux gives ru_maxrss in kilobytes, so 204800 becomes 200 MB. The highest of the rounds
        // is kept, not their average.
        peakMb = std::max(peakMb, usage.ru_maxrss / 1024.0);
    }
    state.counters["cpu_s"] = benchmark::Counter(cpuSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_rss_mb"] = peakMb;
    // Counts the pages of the last round's file, after the timed loop.
    state.counters["pages"] = PdfPages(pdf);
    state.counters["load_avg"] = LoadAverage();
}
BENCHMARK(BM_RepolinPdfCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
