/*
 * Builds the position list of a stored line from its point records and writes it to a text file.
 * The text is put together in UTF-8, with each coordinate converted from the 8-bit display form,
 * and goes back to Windows-1252 as a whole just before the write.
 */
#include "objects/list/LinePointList.h"

#include <QDateTime>
#include <QLocale>

#include "core/helpers/Formatting.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/routes/RoutePrintout.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::objects {

std::string ExportCoordinateText(int32_t value, bool isLongitude)
{
    return win::Cp1252ToUtf8(CompactLatLonText(value, isLongitude));
}

std::string LinePointListText(TDbObj& store, int32_t id, std::time_t now)
{
    // The local day in the locale's long format, two blanks, the time in its short format.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(now);
    // A default-constructed QLocale follows the application's default locale, so the heading's
    // wording depends on the settings.
    const QLocale locale;
    std::string out = (locale.toString(at.date(), QLocale::LongFormat) + "  " +
                       locale.toString(at.time(), QLocale::ShortFormat)).toStdString();
    out += "\r\n\r\nWP    Lat.          Lon.\r\n";
    rec::RecordEngine& engine = store.Engine();
    PointRecord p;
    // The index runs by id and then number, so the loop ends at the first record of another line.
    // Reading starts at exactly number 1: a line whose points begin at 2 gives no rows.
    for (rec::Status s = engine.ReadEqual(PointIndex, StoreKey::Point(engine, id, 1), rec::Bytes(p));
         s == rec::kNoError && p.id == id; s = engine.ReadNext(PointIndex, rec::Bytes(p)))
        out += core::FormatText("%03d: ", int(p.number)) + ExportCoordinateText(p.lat, false) + "  " +
               ExportCoordinateText(p.lon, true) + "\r\n";
    return out;
}

bool WriteLinePointList(TDbObj& store, int32_t id, const std::filesystem::path& programFolder, std::time_t now)
{
    const std::filesystem::path folder = win::ResolveNoCase(programFolder, "log");
    // The error code is not evaluated: if the folder cannot be made, the write below fails and
    // reports it.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const win::WriteResult written =
        win::AtomicWriteFile(folder / "line.txt", win::Utf8ToCp1252(LinePointListText(store, id, now)));
    if (!written) win::LogError("TDbObj::WriteLinePointList", written.error);
    return written.ok;
}

}  // namespace korvan::objects
