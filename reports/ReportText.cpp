/*
 * Supplies the ship's identity, the date texts and the title line that the logs are built from,
 * converting Qt's text to Windows-1252 so that it can be joined with the ship's name.
 */
#include "reports/ReportText.h"

#include <QLocale>

#include <cstring>

#include "core/settings/SettingsBlock.h"
#include "platform/win/TextCodec.h"

namespace korvan::reports {

namespace {

// Day 2 is therefore 1 January 1900.
const QDate kDayZero{1899, 12, 30};

}  // namespace

ShipIdentity ShipOfSettings()
{
    const core::SettingsBlock_typ& block = core::SettingsBlock;
    // The name may fill its whole field without a terminator, so the length is bounded by the
    // field size.
    return {std::string(block.name, strnlen(block.name, sizeof block.name)), block.mmsi};
}

std::string LongDateText(QDate date) { return win::Utf8ToCp1252(QLocale().toString(date, QLocale::LongFormat).toStdString()); }

std::string ShortDateText(QDate date) { return win::Utf8ToCp1252(QLocale().toString(date, QLocale::ShortFormat).toStdString()); }

QDate DateOfDayNumber(int32_t dayNumber) { return kDayZero.addDays(dayNumber); }

std::string ReportTitleLine(const std::string& title, const ShipIdentity& ship, QDate date)
{
    return title + ship.name + "  mmsi:" + std::to_string(ship.mmsi) + "  " + LongDateText(date);
}

}  // namespace korvan::reports
