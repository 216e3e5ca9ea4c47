#include "targets/TargetTexts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/helpers/Formatting.h"

namespace korvan::targets {

using sentences::Arpa_typ;

namespace {

std::string FixedText(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

struct CaptionRow {
    int stationType;
    const char* caption;
};
constexpr CaptionRow kAisVesselCaptions[] = {
    {1, "AIS class A target"}, {2, "AIS class B target"}, {22, "AIS SAR aircraft"},
    {30, "AIS locating device"}, {31, "AIS AIS-SART"}, {32, "AIS AIS MOB"}, {33, "AIS EPIRB-AIS"}};
constexpr CaptionRow kStationCaptions[] = {
    {23, "AIS base station"}, {41, "AIS AtoN, physical"}, {42, "AIS AtoN, unhealthy"},
    {43, "AIS AtoN, virtual"}, {44, "AIS AtoN, mobile physical"}, {45, "AIS AtoN, mobile virtual"},
    {46, "AIS AtoN, synthetic"}, {111, "AIS ASM, meteorogical"}, {131, "AIS ASM, meteorogical"}};

template <size_t N>
const char* CaptionByType(const CaptionRow (&rows)[N], int stationType, const char* otherwise) {
    for (const CaptionRow& row : rows)
        if (row.stationType == stationType) return row.caption;
    return otherwise;
}

constexpr const char* kPositionSources[16] = {"---", "GPS", "GLONASS", "GPS/GLONASS", "Loran-C", "Chayka",
                                              "INS", "Surveyed", "Galileo", "---", "---", "---",
                                              "---", "---", "---", "Internal GNSS"};

constexpr const char* kAtoNTypes[32] = {
    "Not specified", "Reference point", "Racon", "Offshore structure", "Emergency wreck Mark. Buoy",
    "Light without sectors", "Light with sectors", "Leading Light Front", "Leading Light Rear",
    "Beacon, Cardinal N", "Beacon, Cardinal E", "Beacon, Cardinal S", "Beacon, Cardinal W",
    "Beacon, Port hand", "Beacon, Starboard hand", "Beacon, Pref. channel port",
    "Beacon, Pref. channel stbd.", "Beacon, Isolated danger", "Beacon, Safe water", "Beacon, Special mark",
    "Cardinal Mark N", "Cardinal Mark E", "Cardinal Mark S", "Cardinal Mark W", "Port hand mark",
    "Starboard hand mark", "Preferred Channel Port hand", "Preferred Channel Stbd.hand", "Isolated danger",
    "Safe Water", "Special Mark", "Light Vessel/LANBY/Rigs"};

// Mobile AtoN status by bits 1 to 4 (the status masked with 30, halved).
constexpr const char* kMobileStatus[16] = {
    "---", "Free-floating area", "Free-floating object", "Synthetic moving object", "Synthetic moving area",
    "Tethered from a watercraft", "Undefined", "Self-propelled (COG not available)",
    "COG between 337.5° and 22.5°", "COG between 22.5° and 67.5°", "COG between 67.5° and 112.5°",
    "COG between 112.5° and 157.5°", "COG between 157.5° and 202.5°", "COG between 202.5° and 247.5°",
    "COG between 247.5° and 292.5°", "COG between 292.5° and 337.5°"};
constexpr const char* kRaconStates[4] = {"no", "unmonitored", "operational", "error"};
constexpr const char* kLightStates[4] = {"no/unmonitored", "ON", "OFF", "fail/reduced"};

constexpr int kMobilePhysical = 44;
constexpr int kMobileVirtual = 45;

}  // namespace

int ShipTypeIndex(int t) {
    if (t >= 20 && t <= 29) return 0;
    if (t >= 40 && t <= 49) return 9;
    if (t >= 60 && t <= 69) return 18;
    if (t >= 70 && t <= 79) return 19;
    if (t >= 80 && t <= 89) return 20;
    if (t >= 90) return 21;
    if (t >= 30 && t <= 37) return t - 29;
    if (t >= 50 && t <= 55) return t - 40;
    if (t == 58) return 16;
    if (t == 59) return 17;
    return kNoShipType;
}

bool TypeHasCargoDigit(int typeIndex) { return typeIndex == 0 || typeIndex == 9 || (typeIndex >= 18 && typeIndex <= 21); }

int CargoIndex(int typeCode) { return TypeHasCargoDigit(ShipTypeIndex(typeCode)) ? typeCode % 10 : kNoCargo; }

std::string CargoText(int typeCode) {
    const int cargo = CargoIndex(typeCode);
    return cargo <= kNoCargo ? kCargoEntries[static_cast<size_t>(cargo)] : "---";
}

bool IsSarAircraft(const Arpa_typ& t) { return t.Kind == sentences::kKindAisVessel && t.Dynamic.StationType == 22; }
bool IsBaseStation(const Arpa_typ& t) { return t.Dynamic.StationType == 23; }

std::string TargetCaption(const Arpa_typ& t, const std::string& radarSource1, const std::string& radarSource2) {
    const int type = t.Dynamic.StationType;
    std::string caption;
    switch (t.Kind) {
    case 0:
        if (t.Number >= 1000 && t.Number <= 2999)
            caption = radarSource1 + " target";
        else if (t.Number >= 3000 && t.Number <= 4999)
            caption = radarSource2 + " target";
        else
            caption = "Radar target";
        if (t.Dynamic.Heading < 4095) caption += " (AIS)";
        return caption;
    case 1:
    case 2: return "Other target";
    case 3: return "Simulated target";
    case 4:
    case 5: caption = CaptionByType(kAisVesselCaptions, type, "AIS target"); break;
    case 6: return "Own ship AIS data";
    case 7: caption = CaptionByType(kStationCaptions, type, "AIS other object"); break;
    case 8: return "Seismic streamer";
    default: return {};
    }
    if (t.Dynamic.Repeat > 0) caption += core::FormatText(" (Repeat: %d)", t.Dynamic.Repeat);
    return caption;
}

IdLine TargetIdLine(const Arpa_typ& t) {
    if (t.Kind >= 0 && t.Kind <= 2) return {" Id:", core::FormatText("%d", t.Number)};
    if (t.Kind == 3) return {" Id:", core::FormatText("s%d", t.Number)};
    if (t.Kind >= 4 && t.Kind <= 6) {
        const std::string call = FixedText(t.Static.CallSign, sizeof t.Static.CallSign);
        return {call.size() < 6 ? "  " + call : call, ""};
    }
    return {};
}

std::string CourseText(const Arpa_typ& t) {
    return t.Cog >= sentences::kNotAvailable ? "---.- °" : core::FormatText("%05.1f °", core::ShownBearingDeg(t.Cog));
}

std::string SpeedText(const Arpa_typ& t) {
    if (t.Sog >= sentences::kNotAvailable) return "-.-";
    if (IsSarAircraft(t)) return t.Dynamic.SogTenths == 1022 ? ">1021" : core::FormatText("%.0f", static_cast<double>(t.Sog));
    if (t.Kind == sentences::kKindAisVessel && t.Dynamic.SogTenths == 1022) return ">102.1";
    return core::FormatText("%.1f", static_cast<double>(t.Sog));
}

std::string CpaText(float cpa) { return cpa >= sentences::kNotAvailable ? "-.--" : core::FormatText("%.2f", static_cast<double>(cpa)); }
std::string TcpaText(float tcpa) { return tcpa >= sentences::kNotAvailable ? "-.-" : core::FormatText("%.1f", static_cast<double>(tcpa)); }

std::string HeadingText(const Arpa_typ& t) {
    const int heading = t.Dynamic.Heading;
    if (IsSarAircraft(t)) {
        if (heading == 4094) return ">4093 m";
        if (heading == 4095) return "---- m";
        return core::FormatText("%4d m", heading);
    }
    return heading >= 3600 ? "---.- °" : core::FormatText("%05.1f °", heading * 0.1);
}

std::string RotText(int8_t rot) {
    if (rot == -128) return "---.-";
    if (rot == 0) return "0";
    if (rot == 127) return "stbd >10";
    if (rot == -127) return "port >10";
    const double root = rot * 0.21126909344432;
    return core::FormatText("%.1f", rot < 0 ? -root * root : root * root);
}

std::string StatusLine(const Arpa_typ& d) {
    const int status = d.Dynamic.NavStatus;
    if (status == 14 || status == 15) return FixedText(d.Name, sizeof d.Name);
    const int index = status > 10 ? 10 : status;
    return index < 10 ? kNavStatusEntries[static_cast<size_t>(index)] : "";
}

RadarPage RadarPageTexts(const Arpa_typ& t) {
    RadarPage page;
    const bool lost = t.Status == 'L' || t.Status == 'X';
    if (lost)
        page.status = "Lost target";
    else if (t.Dynamic.Heading > 4094)
        page.status = t.Status == 'Q' ? "Acquiring target" : t.Status == 'T' ? "Established tracking" : "---";
    else
        page.status = (t.Flags & sentences::kFlagAcquiring) != 0 ? "Sleeping on radar"
                      : t.Status == 'T'                         ? "Activated on radar"
                                                                : "---";
    std::string type;
    if (t.Dynamic.Heading < 4095) type += "AIS, ";
    if ((t.Flags & sentences::kFlagReferenceTarget) != 0) type += "Reference, ";
    if ((t.Flags & sentences::kFlagOperationMode) != 0) type += "Test target, ";
    page.type = type.empty() ? "Radar tracked target" : type.substr(0, type.size() - 2);
    if ((t.Flags & sentences::kFlagCpaAlarm) != 0)
        page.alert = (t.Flags & sentences::kFlagCpaAlarmAcknowledged) != 0 ? "CPA alarm (acknowledged)" : "CPA alarm";
    else
        page.alert = (t.Flags & sentences::kFlagFromTtd) != 0 ? "No alert" : "---";
    page.acquisition = t.Acquisition == 'A' ? "Automatic" : t.Acquisition == 'M' ? "Manual" : t.Acquisition == 'R' ? "Reported" : "---";
    page.mmsi = t.Static.StaticMmsi != 0 ? core::FormatText("%u", t.Static.StaticMmsi) : "---";
    return page;
}

std::string EtaText(uint8_t month, uint8_t day, uint8_t hour, uint8_t minute) {
    if (month == 0 && day == 0 && hour == 0 && minute == 0) return "---";
    std::string text = day == 0 ? "--" : core::FormatText("%02d", day);
    text += month == 0 ? "/--" : core::FormatText("/%02d", month);
    text += hour < 24 ? core::FormatText(" %02d", hour) : " --";
    text += minute < 60 ? core::FormatText(":%02d", minute) : ":--";
    return text;
}

VoyagePage VoyagePageTexts(Arpa_typ& p, const Arpa_typ& selected, bool pIsSelected) {
    VoyagePage page;
    const std::string call = FixedText(p.Static.CallSign, sizeof p.Static.CallSign);
    page.callSign = call.empty() ? "---" : call;
    const auto imo = static_cast<uint32_t>(p.Static.Imo);
    page.imo = imo > 9 ? core::FormatText("%09d", p.Static.Imo) : "---";
    page.mmsi = pIsSelected ? core::FormatText("%09d", p.Number) : core::FormatText("%09u", selected.Static.StaticMmsi);
    page.dteShown = pIsSelected && p.Dynamic.StationType == 1;
    if (page.dteShown) page.dte = p.Static.Dte == 0 ? "Yes" : "No";
    page.type = kShipTypeEntries[static_cast<size_t>(ShipTypeIndex(p.Static.ShipType))];
    page.cargo = CargoText(p.Static.ShipType);
    const std::string destination = FixedText(p.Static.Destination, sizeof p.Static.Destination);
    page.destination = destination.empty() ? "---" : destination;
    page.eta = EtaText(p.Static.EtaMonth, p.Static.EtaDay, p.Static.EtaHour, p.Static.EtaMinute);
    if (p.Static.Draught == 255) p.Static.Draught = 0;
    const int length = p.Static.DimA + p.Static.DimB;
    const int beam = p.Static.DimC + p.Static.DimD;
    if (length + beam + p.Static.Draught != 0) {
        page.size = core::FormatText("L:%d   B:%d", length, beam);
        page.size += p.Static.Draught != 0 ? core::FormatText("   D:%0.1f m", p.Static.Draught * 0.1) : std::string(" m");
    } else {
        page.size = "---";
    }
    return page;
}

AtoNPanel AtoNPanelTexts(const Arpa_typ& t) {
    AtoNPanel panel;
    panel.mmsi = core::FormatText("%u", t.Dynamic.Mmsi);
    if (IsBaseStation(t)) {
        panel.baseStation = true;
        return panel;
    }
    const int type = t.Dynamic.StationType;
    const int status = t.Static.Draught;  // the store keeps the AtoN status there
    const bool mobile = type == kMobilePhysical || type == kMobileVirtual;
    const bool isVirtual = (t.Dynamic.SourceFlags & 0x01) != 0;
    const bool offPosition = (t.Dynamic.SourceFlags & 0x02) != 0;
    panel.source = t.Static.EtaMonth < 16 ? kPositionSources[t.Static.EtaMonth] : "---";
    panel.type = t.Static.ShipType < 32 ? kAtoNTypes[t.Static.ShipType] : "---";
    if (mobile) {
        panel.healthLabel = "Monitored:";
        panel.health = (status & 0x01) != 0 ? "No" : "Yes";
    } else {
        panel.healthLabel = "Health:";
        if (isVirtual && offPosition)
            panel.health = "Missing";
        else if (offPosition)
            panel.health = "Off Posn";
        else if (status < 224)
            panel.health = "Healthy";
        else if (status == 230 || status == 238 || status == 246 || status == 253)
            panel.health = "Error";
        else if (status == 249 || status == 251 || status == 255)
            panel.health = "Racon err";
        else if (status == 231 || status == 239 || status == 247)
            panel.health = "Unlit";
        else
            panel.health = status % 2 == 0 ? "Healthy" : "Alarm";
    }
    if (mobile) {
        panel.statusLabel = "Status:";
        panel.status = kMobileStatus[(status & 30) >> 1];
        panel.wideStatus = true;
    } else if (status < 224) {
        panel.statusLabel = "Status:";
        panel.status = "---";
        panel.wideStatus = true;
    } else {
        panel.statusLabel = "Racon:";
        panel.status = kRaconStates[(status >> 3) & 3];
        panel.light = kLightStates[(status >> 1) & 3];
        panel.lightShown = true;
    }
    const int length = t.Static.DimA + t.Static.DimB;
    const int beam = t.Static.DimC + t.Static.DimD;
    panel.size = length + beam != 0 ? core::FormatText("L:%d   B:%d", length, beam) : "---";
    return panel;
}

}  // namespace korvan::targets
