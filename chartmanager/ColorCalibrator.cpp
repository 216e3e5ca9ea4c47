/*
 * Turns colours given as chromaticity x, y and luminance L into the red, green and blue levels
 * that a measured monitor needs to show them. GetCalibratedTable uses a palette file when one can
 * be read; otherwise it reads the monitor with ReadMonitor and the colours with read_color_table,
 * runs Calibrate on them and has a report written. Tables end with an entry whose token is empty,
 * and the later steps stop there. Reading a table also sets whiteLuminance, which the colour
 * difference in Calibrate divides by, so read_color_table has to run before Calibrate.
 */
#include "chartmanager/ColorCalibrator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/win/Trace.h"

namespace korvan::chartmanager {

namespace {

struct TokenEntry {
    const char* token;
    int32_t index;
};
// The index, not the position in this array, identifies a colour. BKAJ1 shares 61 with RES04 and
// BKAJ2 shares 62 with RES05, so the 66 names lead to 64 indices.
constexpr TokenEntry kTokens[] = {
    {"NODTA", 0},  {"CURSR", 1},  {"CHBLK", 2},  {"CHGRD", 3},  {"CHGRF", 4},  {"CHRED", 5},  {"CHGRN", 6},
    {"CHYLW", 7},  {"CHMGD", 8},  {"CHMGF", 9},  {"CHBRN", 10}, {"CHWHT", 11}, {"SCLBR", 12}, {"CHCOR", 13},
    {"LITRD", 14}, {"LITGN", 15}, {"LITYW", 16}, {"ISDNG", 17}, {"DNGHL", 18}, {"TRFCD", 19}, {"TRFCF", 20},
    {"LANDA", 21}, {"LAND2", 63}, {"LANDF", 22}, {"CSTLN", 23}, {"SNDG1", 24}, {"SNDG2", 25}, {"DEPSC", 26},
    {"DEPCN", 27}, {"DEPDW", 28}, {"DEPMD", 29}, {"DEPMS", 30}, {"DEPVS", 31}, {"DEPIT", 32}, {"RADHI", 33},
    {"RADLO", 34}, {"ARPAT", 35}, {"NINFO", 36}, {"RESBL", 37}, {"ADINF", 38}, {"RESGR", 39}, {"SHIPS", 40},
    {"PSTRK", 41}, {"SYTRK", 42}, {"PLRTE", 43}, {"APLRT", 44}, {"UINFD", 45}, {"UINFF", 46}, {"UIBCK", 47},
    {"UIAFD", 48}, {"UINFR", 49}, {"UINFG", 50}, {"UINFO", 51}, {"UINFB", 52}, {"UINFM", 53}, {"UIBDR", 54},
    {"UIAFF", 55}, {"OUTLW", 56}, {"OUTLL", 57}, {"RES01", 58}, {"RES02", 59}, {"RES03", 60}, {"RES04", 61},
    {"BKAJ1", 61}, {"RES05", 62}, {"BKAJ2", 62},
};
static_assert(std::size(kTokens) == 66);

// Factor for monitor files whose luminances are marked "fl": a value of 10 is stored as 34.2.
constexpr double kFootLambert = 3.42;
// Largest L of the table read last. Both table readers reset it to 0 and only read_color_table
// raises it, so after a palette file it stays 0.
double whiteLuminance = 0;

void log(const char* where, const char* text)
{
    korvan::win::LogError(std::string("ColorCalibrator ") + where, text);
}

// A number from the start of a field up to the first character that does not fit; 0 when none.
double real(const std::string& s) { return std::strtod(s.c_str(), nullptr); }
// Stops at a decimal point: "12.9" gives 12, and a field without leading digits gives 0.
int32_t whole(const std::string& s) { return int32_t(std::strtol(s.c_str(), nullptr, 10)); }

// A value that is exactly the word; the carriage return of a file written with CR LF line ends
// is not part of the word.
bool isWord(std::string_view value, std::string_view word)
{
    if (value.ends_with('\r')) value.remove_suffix(1);
    return value == word;
}

// Empty fields between separators are kept, so later fields hold their positions: "a;;b" gives
// three. An empty line gives no field at all, and a separator at the very end adds none, so
// callers check the size before indexing.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator)) out.push_back(field);
    return out;
}

// Indexed as m[row][column].
struct Matrix {
    double m[3][3]{};
};

// Column k is the XYZ colour of primary k at luminance 1. Multiplying the matrix by the three
// primaries' luminances therefore gives the XYZ of the mixed colour, and its inverse gives the
// luminances a wanted colour needs. For x = 0.64, y = 0.33 the column is about 1.94, 1, 0.09. A y
// of 0 would divide by zero, which Calibrate rules out beforehand.
Matrix primaries(const MonitorModel& mon)
{
    const double x[3] = {mon.xr, mon.xg, mon.xb}, y[3] = {mon.yr, mon.yg, mon.yb};
    Matrix M;
    for (int k = 0; k < 3; ++k) {
        M.m[0][k] = x[k] / y[k];
        M.m[1][k] = 1;
        M.m[2][k] = (1 - x[k] - y[k]) / y[k];
    }
    return M;
}

Matrix inverse(const Matrix& a)
{
    const auto& m = a.m;
    // Three primaries on one line make this 0. The divisions below then yield infinities or NaN
    // instead of an inverse, and Calibrate checks for that.
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cofactor of (j, i): the adjugate is the transposed cofactor matrix.
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            // Taking the rows and columns cyclically puts the cofactor's sign into the difference
            // itself, so no alternating sign is applied.
            r.m[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    return r;
}

std::array<double, 3> multiply(const Matrix& M, const std::array<double, 3>& v)
{
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) out[size_t(i)] = M.m[i][0] * v[0] + M.m[i][1] * v[1] + M.m[i][2] * v[2];
    return out;
}

// Converts chromaticity and luminance to XYZ, with L as the middle value: x = 0.3, y = 0.6, L = 12
// gives 6, 12, 2. y must not be 0.
std::array<double, 3> xyz(double x, double y, double L) { return {x / y * L, L, (1 - x - y) / y * L}; }

double lum(const MonitorModel::Row& r, int k) { return k == 0 ? r.red : k == 1 ? r.green : r.blue; }

// Reads the measured luminance curve of primary k backwards, from the wanted luminance Y to a
// level. The rows must not be empty and must be in rising order, as ReadMonitor builds them.
int32_t levelFor(const MonitorModel& mon, int k, double Y)
{
    const auto& rows = mon.rows;
    const size_t n = rows.size();
    if (Y > lum(rows[0], k)) {
        for (size_t i = 0; i + 1 < n; ++i) {
            const double a = lum(rows[i], k), b = lum(rows[i + 1], k);
            if (a <= Y && Y <= b) {
                // Linear between the two rows, with 0.5 added so that the cast rounds. Rows 100 at
                // 20 and 120 at 30 with Y = 24 give 100 + 0.4 * 20 + 0.5 = 108.5, so level 108. On
                // a rising curve a flat stretch is already matched by the row pair before it, so b
                // - a is not 0 here.
                const double level = rows[i].level + (Y - a) / (b - a) * (rows[i + 1].level - rows[i].level) + 0.5;
                return std::min(int32_t(level), 255);
            }
        }
        // More luminance than the curve reaches gets the highest level.
        return 255;
    }
    // Keeps the division below from a first row with zero luminance.
    if (lum(rows[0], k) == 0 || Y == 0) return 0;
    // Up to the first row the level is taken in proportion from 0: a first row of level 10 at
    // luminance 2 and Y = 1 give 5. A colour outside the monitor's range can need a negative
    // luminance, which the clamp turns into 0.
    return std::clamp(int32_t(rows[0].level * Y / lum(rows[0], k) + 0.5), 0, 255);
}

// The counterpart of levelFor: the luminance primary k really gives at a whole level. With the
// rows 100 at 20 and 120 at 30, level 108 gives 24. Calibrate uses it to learn what rounding and
// clamping did to the colour.
double achieved(const MonitorModel& mon, int k, int32_t level)
{
    const auto& rows = mon.rows;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i].level <= level && level <= rows[i + 1].level) {
            // Two rows of equal level would make the interpolation divide by zero.
            if (rows[i + 1].level == rows[i].level) return lum(rows[i], k);
            return lum(rows[i], k) + double(level - rows[i].level) / (rows[i + 1].level - rows[i].level) *
                                         (lum(rows[i + 1], k) - lum(rows[i], k));
        }
    return 255.0;
}

// Distance between the wanted and the achieved colour in the u*, v* plane of CIELUV. The lightness
// difference itself is not part of the result; lightness only scales the two coordinates.
double colourDifference(double x, double y, double L, const std::array<double, 3>& got)
{
    // Returning here for L = 0 also covers a table whose luminances are all 0, where
    // whiteLuminance would be a zero divisor.
    if (L == 0) return 0;
    const std::array<double, 3> want = xyz(x, y, L);
    double us[2], vs[2];
    const std::array<double, 3>* sides[2] = {&want, &got};
    for (int s = 0; s < 2; ++s) {
        const auto& c = *sides[s];
        const double d = c[0] + 15 * c[1] + 3 * c[2];
        // A colour that is black in all three values has no u and v to compare.
        if (d == 0) return 0;
        const double u = 4 * c[0] / d, v = 9 * c[1] / d;
        const double ratio = c[1] / whiteLuminance;
        // The cube root form holds for lighter colours and the straight line for very dark ones. A
        // colour as bright as the white has ratio 1 and lightness 100.
        const double Lstar = ratio >= 0.01 ? 116 * std::cbrt(ratio) - 16 : 903.3 * ratio;
        us[s] = 13 * Lstar * (u - 0.1978);
        vs[s] = 13 * Lstar * (v - 0.4684);
    }
    return std::hypot(us[1] - us[0], vs[1] - vs[0]);
}

}  // namespace

// The whole token must match, upper case included. An unknown token gives -1, which
// ToCalibratedList passes on in its list.
int32_t TokenIndex(std::string_view token)
{
    for (const TokenEntry& e : kTokens)
        if (token == e.token) return e.index;
    return -1;
}

namespace ColorCalibrator {

double WhiteLuminance() { return whiteLuminance; }

// Schemes 1 and 3 share DUSK, 2 and 4 share NIGHT. A scheme of 5 or more gives an empty name,
// which GetCalibratedTable turns into an error.
std::string TableName(uint32_t scheme)
{
    static const char* const names[] = {"DAY", "DUSK", "NIGHT", "DUSK", "NIGHT"};
    return scheme < 5 ? names[scheme] : "";
}

// Looks a key up by reading the file from the start on each call. Keys are compared exactly, with
// no trimming, so "count =17" is not found as "count". The value keeps a trailing carriage return,
// which is why words are compared through isWord; the number readers stop before it.
std::optional<std::string> ReadKeyValue(std::string_view section, std::string_view key, const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string header = "[" + std::string(section) + "]";
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            // Only the beginning of the line is compared, so anything may follow the closing
            // bracket.
            inside = line.compare(0, header.size(), header) == 0;
            continue;
        }
        if (!line.empty() && line[0] == '[') return std::nullopt;  // only the first section
        const size_t eq = line.find('=');
        if (eq != std::string::npos && std::string_view(line).substr(0, eq) == key) return line.substr(eq + 1, 1023);
    }
    return std::nullopt;
}

// Reads one table of a colour file: finds its "COLS" line, then takes a colour from each line up
// to "****". A file that ends before that line gives no table, not even the colours read so far.
std::optional<ColourTable> read_color_table(const std::filesystem::path& file, std::string_view table)
{
    whiteLuminance = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log("read_color_table", "failed to open file");
        return std::nullopt;
    }
    std::string line;
    bool found = false;
    while (!found && std::getline(in, line)) found = line.starts_with("COLS") && line.size() > 19 && line.compare(19, table.size(), table) == 0;
    if (!found) {
        log("read_color_table", "can't find table");
        return std::nullopt;
    }
    ColourTable out;
    while (std::getline(in, line)) {
        if (line.starts_with("****")) {
            // The empty entry marks the end for the loops that stop at an empty token.
            out.push_back({});
            return out;
        }
        // The colour fields begin at the tenth character and are parted by the unit separator
        // character. Fields missing at the end leave the entry's defaults in place.
        const std::vector<std::string> f = split(line.size() > 9 ? line.substr(9) : std::string(), '\x1f');
        tagCOLOURTABLE c;
        if (!f.empty()) c.token = f[0].substr(0, 5);
        if (f.size() > 1) c.x = real(f[1]);
        if (f.size() > 2) c.y = real(f[2]);
        if (f.size() > 3) c.L = real(f[3]);
        if (f.size() > 4) c.name = f[4].substr(0, 31);
        // The brightest colour of the table serves as the reference white in colourDifference.
        whiteLuminance = std::max(whiteLuminance, c.L);
        out.push_back(std::move(c));
    }
    log("read_color_table", "premature end of file.");
    return std::nullopt;
}

// Reads a palette that already holds red, green and blue levels, so its result needs no Calibrate.
// The table name begins at the eighth character, as in "Table: DAY", and the line after it is
// skipped unread.
std::optional<ColourTable> ReadPalFile(const std::filesystem::path& file, std::string_view table)
{
    whiteLuminance = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log("ReadPalFile", "failed to open file");
        return std::nullopt;
    }
    std::string line;
    bool found = false;
    while (!found && std::getline(in, line)) found = line.starts_with("Table:") && line.size() > 7 && line.compare(7, table.size(), table) == 0;
    if (!found || !std::getline(in, line)) {
        log("ReadPalFile", "can't find table");
        return std::nullopt;
    }
    ColourTable out;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = split(line, ';');
        tagCOLOURTABLE c;
        // A missing field reads as empty text, which becomes an empty string or the number 0.
        auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
        c.token = field(0).substr(0, 31);
        c.name = field(1).substr(0, 31);
        c.x = real(field(2));
        c.y = real(field(3));
        c.L = real(field(4));
        c.R = whole(field(5));
        c.G = whole(field(6));
        c.B = whole(field(7));
        // The palette has no end line of its own: the colour RES05, or its other name BKAJ2,
        // closes the table. Without either the read fails as a premature end.
        const bool last = line.starts_with("RES05") || line.starts_with("BKAJ2");
        out.push_back(std::move(c));
        if (last) {
            out.push_back({});
            return out;
        }
    }
    log("ReadPalFile", "premature end of file.");
    return std::nullopt;
}

// Collects the primaries' chromaticities and a luminance curve from the settings file. Both come
// out in the form the calculation wants: xy coordinates, and luminances scaled by kFootLambert
// where the file says "fl".
std::optional<MonitorModel> ReadMonitor(const std::filesystem::path& file)
{
    const std::optional<std::string> count = ReadKeyValue("general", "count", file);
    if (!count) {
        log("GetCalibratedTable", "Error: cannot read configuration file");
        return std::nullopt;
    }
    // Only an upper limit on the rows: a count of 16 admits up to 17, and fewer are accepted as
    // long as there are two.
    const size_t n = size_t(std::max(whole(*count), 0)) + 1;
    MonitorModel mon;
    const std::optional<std::string> coord = ReadKeyValue("general", "coord", file);
    const std::optional<std::string> xr = ReadKeyValue("gamma", "xr", file);
    if (!coord || !xr) {
        log("GetCalibratedTable", "Error: cannot read phosphor chromticities");
        return std::nullopt;
    }
    // A missing key reads as 0. For yr, yg and yb that makes Calibrate refuse the monitor later.
    auto gamma = [&](const char* key) { return real(ReadKeyValue("gamma", key, file).value_or("")); };
    double p[6] = {real(*xr), gamma("yr"), gamma("xg"), gamma("yg"), gamma("xb"), gamma("yb")};
    if (isWord(*coord, "uv")) {
        for (int k = 0; k < 3; ++k) {
            // Turns u', v' into x, y. For u = 0.1978 and v = 0.4683 the divisor is about 5.694,
            // giving x = 0.313 and y = 0.329.
            const double u = p[2 * k], v = p[2 * k + 1], d = 6 * u - 16 * v + 12;
            p[2 * k] = 9 * u / d;
            p[2 * k + 1] = 4 * v / d;
        }
    }
    mon.xr = p[0], mon.yr = p[1], mon.xg = p[2], mon.yg = p[3], mon.xb = p[4], mon.yb = p[5];
    const double scale = isWord(ReadKeyValue("general", "luminance", file).value_or(""), "fl") ? kFootLambert : 1.0;
    // Trying the levels in rising order puts the rows in the order that levelFor and achieved
    // search them.
    for (int level = 0; level <= 255 && mon.rows.size() < n; ++level) {
        const std::string key = std::to_string(level);
        const auto red = ReadKeyValue("red luminance", key, file);
        // A level without a red value was not measured and is passed over. Once red is there,
        // green and blue must be too, or the whole monitor is refused.
        if (!red) continue;
        const auto green = ReadKeyValue("green luminance", key, file), blue = ReadKeyValue("blue luminance", key, file);
        if (!green || !blue) {
            log("GetCalibratedTable", "Error: cannot read luminance configuration information");
            return std::nullopt;
        }
        mon.rows.push_back({level, real(*red) * scale, real(*green) * scale, real(*blue) * scale});
    }
    // The interpolation needs two rows.
    if (mon.rows.size() < 2) {
        log("GetCalibratedTable", "Error: cannot read luminance configuration information");
        return std::nullopt;
    }
    return mon;
}

// Fills in the levels and the difference of each colour. All checks come before the first change,
// so a refused table is left as it was.
bool Calibrate(const MonitorModel& mon, ColourTable& table)
{
    // A primary or a colour without luminance (y = 0, or no number) has no place in the
    // monitor's colour space: the calibration is refused and the palette stays uncalibrated.
    for (double y : {mon.yr, mon.yg, mon.yb})
        if (!(y > 0)) {
            log("GetCalibratedTable", "Error: a primary of the monitor has no luminance (y = 0)");
            return false;
        }
    for (const tagCOLOURTABLE& c : table) {
        if (c.token.empty()) break;
        // Written as !(y > 0) so that NaN, for which each comparison is false, is refused as well.
        if (!(c.y > 0) || !std::isfinite(c.x) || !std::isfinite(c.L)) {
            log("GetCalibratedTable", ("Error: colour " + c.token + " has no luminance (y = 0)").c_str());
            return false;
        }
    }
    const Matrix M = primaries(mon);
    for (const auto& row : M.m)
        for (double v : row)
            if (!std::isfinite(v)) {
                log("GetCalibratedTable", "Error: cannot create normal matrix");
                return false;
            }
    const Matrix inv = inverse(M);
    // A zero determinant spoils all nine elements, so testing one is enough to notice it.
    if (!std::isfinite(inv.m[0][0])) {
        log("GetCalibratedTable", "Error: cannot create inverted matrix");
        return false;
    }
    for (tagCOLOURTABLE& c : table) {
        if (c.token.empty()) break;
        // The luminance each primary has to contribute to produce this colour.
        const std::array<double, 3> need = multiply(inv, xyz(c.x, c.y, c.L));
        int32_t levels[3];
        std::array<double, 3> got{};
        for (int k = 0; k < 3; ++k) {
            levels[k] = levelFor(mon, k, need[size_t(k)]);
            got[size_t(k)] = achieved(mon, k, levels[k]);
        }
        c.R = levels[0], c.G = levels[1], c.B = levels[2];
        // The matrix turns the luminances really achieved back into XYZ, which is compared with
        // the colour asked for.
        c.difference = colourDifference(c.x, c.y, c.L, multiply(M, got));
    }
    return true;
}

// Fills a report template with the values in their order. If the template has too many or too few
// conversions, or one of the wrong kind, the whole line falls back to the plain values separated
// by spaces.
std::string FormatReportLine(std::string_view format, std::span<const ReportValue> values)
{
    // The template comes from a file: each conversion is filled alone and only with a value of
    // its own kind, so that the template can never read what it was not given.
    std::string out;
    size_t next = 0;
    bool good = true;
    for (size_t i = 0; i < format.size() && good;) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // Reads past flags, width and precision. An asterisk is not among the accepted characters,
        // so "%*d", which would draw an extra argument, ends up as an unknown conversion and is
        // refused.
        size_t j = i + 1;
        while (j < format.size() && std::string_view("-+ #0123456789.").find(format[j]) != std::string_view::npos) ++j;
        // A length letter ("%lf", "%ld", "%hd") names the C type of the value; each value is
        // passed in its own type, so the letters are read past and left out of the conversion.
        const size_t lengthAt = j;
        while (j < format.size() && j - lengthAt < 2 && (format[j] == 'l' || format[j] == 'h')) ++j;
        // Refuses a conversion cut off by the end of the template, one with no value left for it,
        // and one with more than 12 characters before its letter.
        if (j >= format.size() || next >= values.size() || j - i > 12) {
            good = false;
            break;
        }
        const char conversion = format[j];
        // The length letters are dropped here: "%-6.2lf" becomes "%-6.2f".
        const std::string spec = std::string(format.substr(i, lengthAt - i)) + conversion;
        char piece[512];
        const ReportValue& v = values[next++];
        if (conversion == 's' && std::holds_alternative<std::string>(v))
            std::snprintf(piece, sizeof piece, spec.c_str(), std::get<std::string>(v).c_str());
        else if (std::string_view("fFeEgG").find(conversion) != std::string_view::npos && std::holds_alternative<double>(v))
            std::snprintf(piece, sizeof piece, spec.c_str(), std::get<double>(v));
        else if ((conversion == 'd' || conversion == 'i') && std::holds_alternative<int32_t>(v))
            std::snprintf(piece, sizeof piece, spec.c_str(), std::get<int32_t>(v));
        else
            good = false;
        if (good) out += piece;
        i = j + 1;
    }
    if (good && next == values.size()) return out;
    // A template that does not take the ten values in their order: the values plainly.
    out.clear();
    for (const ReportValue& v : values) {
        std::visit([&](const auto& x) {
            if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
                out += x;
            else
                out += std::to_string(x);
        }, v);
        out += ' ';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// Writes the report only if none exists yet, so an existing one is kept and counts as success,
// even when the table has changed since. To get a new report the old file has to be removed first.
int32_t WriteCalibrationReport(const std::filesystem::path& report, const ColourTable& table, std::string_view tableName,
                               const std::filesystem::path& settings)
{
    std::error_code ec;
    if (std::filesystem::exists(report, ec)) return 0;
    std::ofstream out(report, std::ios::binary);
    if (!out) return -1;
    // A missing threshold reads as 0, so any difference above 0 gets the marker.
    const double threshold = real(ReadKeyValue("general", "threshold", settings).value_or(""));
    const std::string marker = ReadKeyValue("general", "error_marker", settings).value_or("").substr(0, 255);
    const std::string format = ReadKeyValue("general", "output_format", settings).value_or("").substr(0, 255);
    out << "\n\n\nTable: " << tableName << "\n\n";
    for (const tagCOLOURTABLE& c : table) {
        if (c.token.empty()) break;
        // This order is what the output_format line in the settings has to follow.
        const ReportValue values[] = {c.token, c.name, c.x, c.y, c.L, c.R, c.G, c.B, c.difference,
                                      std::string(c.difference > threshold ? marker : "")};
        out << FormatReportLine(format, values) << "\n";
    }
    out << "\n\n\n";
    return out ? 0 : -1;
}

// Packs each colour into one number with red in the lowest byte: levels 1, 2, 3 become 0x030201.
// The end entry is not passed on.
std::vector<tagCALCOLOR> ToCalibratedList(const ColourTable& table)
{
    // A level outside 0..255 (a palette file written by hand) is held to the nearest level it can
    // have, so that it never runs into the next primary's byte, and the log names the colour.
    const auto level = [](const tagCOLOURTABLE& c, int32_t value) {
        if (value >= 0 && value <= 255) return uint32_t(value);
        log("GetCalibratedTable", ("Error: colour " + c.token + " has a level outside 0..255: " + std::to_string(value)).c_str());
        return uint32_t(std::clamp(value, 0, 255));
    };
    std::vector<tagCALCOLOR> out;
    for (const tagCOLOURTABLE& c : table) {
        if (c.token.empty()) break;
        out.push_back({TokenIndex(c.token), level(c, c.R) | level(c, c.G) << 8 | level(c, c.B) << 16});
    }
    return out;
}

// Tries the sources in order: the Auto_S52 palette (not for INT1), the palette with the set's own
// prefix, then a calculation from the monitor file. Returns 0 on success and 1 on failure, when a
// given list is left empty.
int32_t GetCalibratedTable(uint32_t scheme, std::vector<tagCALCOLOR>* list, bool int1, const std::filesystem::path& folder)
{
    if (!list) {
        log("GetCalibratedTable", "Error: colTable pointer was NULL");
        return 1;
    }
    list->clear();
    const std::string name = TableName(scheme);
    if (name.empty()) {
        log("GetCalibratedTable", "Error: cannot read configuration file");
        return 1;
    }
    const std::string prefix = int1 ? "INT1-" : "S52-";
    std::error_code ec;
    std::optional<ColourTable> table;
    if (!int1 && std::filesystem::exists(folder / ("Auto_S52-" + name + ".PAL"), ec))
        table = ReadPalFile(folder / ("Auto_S52-" + name + ".PAL"), name);
    // Reached also when the first palette exists but can't be read, so a damaged file leads on to
    // the next source instead of ending the call.
    if (!table && std::filesystem::exists(folder / (prefix + name + ".PAL"), ec)) table = ReadPalFile(folder / (prefix + name + ".PAL"), name);
    if (!table) {
        const std::filesystem::path monitorFile = folder / (name + ".MON");
        const std::optional<MonitorModel> monitor = ReadMonitor(monitorFile);
        if (!monitor) return 1;
        // The colours come from the S52 file for INT1 as well; only the palette and report names
        // differ.
        table = read_color_table(folder / ("S52-" + name + ".COL"), name);
        if (!table) {
            log("GetCalibratedTable", "Error: cannot read Presentation Library input file");
            return 1;
        }
        if (!Calibrate(*monitor, *table)) return 1;
        // A report that can't be written fails the whole call, although the levels have been
        // calculated by then.
        if (WriteCalibrationReport(folder / (prefix + name + ".CAL"), *table, name, monitorFile) < 0) {
            log("GetCalibratedTable", "Error: cannot write the calibration report");
            return 1;
        }
    }
    *list = ToCalibratedList(*table);
    return 0;
}

}  // namespace ColorCalibrator

}  // namespace korvan::chartmanager
