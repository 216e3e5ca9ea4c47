/*
 * Turns a chart object into the group, priority, style and colour it is drawn with. traitsOf reads
 * the few attributes the rules need while the object is at hand; presentationOf then works from
 * those traits and the depth settings alone, so it can be repeated when the settings change
 * without reading the object again. Both look the class up in the same table, and that must stay
 * so: the style found there decides what depth1 and depth2 mean. contourValueOf and depthShade
 * apply the depth rules to single values.
 */
#include "outside/chartengine/draw/Symbolisation.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "outside/chartengine/store/PiracyCodes.h"

namespace ce {

namespace {

// A row is keyed by acronym because the numeric class code is looked up only when the table is
// built.
struct ClassRow {
    const char* acronym;
    Presentation presentation;
};

// Classes with their group, priority and style; classes not listed are drawn in the generic
// style in group 32000.
const ClassRow kClasses[] = {
    {"DEPARE", {13030, 1, Style::DepthArea, DEPDW}},
    {"DRGARE", {13030, 1, Style::DepthArea, DEPDW}},
    {"UNSARE", {11050, 1, Style::Fill, NODTA}},
    {"LNDARE", {12010, 1, Style::Fill, LANDA}},
    {"BUAARE", {22240, 2, Style::Fill, LANDF}},
    {"DOCARE", {12420, 2, Style::Fill, DEPVS}},
    {"LOKBSN", {12420, 2, Style::Fill, DEPVS}},
    {"CANALS", {12420, 2, Style::Fill, DEPVS}},
    {"RIVERS", {12420, 2, Style::Fill, DEPVS}},
    {"LAKARE", {22010, 2, Style::Fill, DEPVS}},
    {"COALNE", {12410, 7, Style::Line, CSTLN, 2}},
    {"SLCONS", {12410, 7, Style::Line, CSTLN, 2}},
    {"PONTON", {12410, 7, Style::Line, CSTLN}},
    {"HULKES", {12410, 7, Style::Line, CSTLN}},
    {"DEPCNT", {33020, 3, Style::DepthContour, DEPCN}},
    {"SOUNDG", {33010, 6, Style::Soundings, SNDG1}},
    {"WRECKS", {34050, 4, Style::Danger, CHBLK}},
    {"OBSTRN", {34050, 4, Style::Danger, CHBLK}},
    {"UWTROC", {34050, 4, Style::Danger, CHBLK}},
    {"LIGHTS", {27070, 8, Style::Light, LITYW}},
    {"BOYLAT", {27010, 8, Style::Buoy, CHBLK}},
    {"BOYCAR", {27010, 8, Style::Buoy, CHBLK}},
    {"BOYISD", {27010, 8, Style::Buoy, CHBLK}},
    {"BOYSAW", {27010, 8, Style::Buoy, CHBLK}},
    {"BOYSPP", {27010, 8, Style::Buoy, CHBLK}},
    {"BOYINB", {27010, 8, Style::Buoy, CHBLK}},
    {"LITFLT", {27011, 8, Style::Buoy, CHBLK}},
    {"LITVES", {27011, 8, Style::Buoy, CHBLK}},
    {"BCNLAT", {27020, 8, Style::Beacon, CHBLK}},
    {"BCNCAR", {27020, 8, Style::Beacon, CHBLK}},
    {"BCNISD", {27020, 8, Style::Beacon, CHBLK}},
    {"BCNSAW", {27020, 8, Style::Beacon, CHBLK}},
    {"BCNSPP", {27020, 8, Style::Beacon, CHBLK}},
    {"DAYMAR", {27025, 8, Style::Beacon, CHBLK}},
    {"LNDMRK", {22220, 8, Style::Generic, CHBLK}},
    {"RESARE", {26010, 5, Style::Outline, CHMGD}},
    {"MIPARE", {26040, 5, Style::Outline, CHMGD}},
    {"CTNARE", {26150, 5, Style::Outline, CHMGD}},
    {"ACHARE", {26220, 5, Style::Outline, CHMGF}},
    {"ACHBRT", {26220, 5, Style::Outline, CHMGF}},
    {"DMPGRD", {26240, 5, Style::Outline, CHGRD}},
    {"FAIRWY", {26050, 3, Style::Outline, CHGRD}},
    {"SWPARE", {23030, 3, Style::Outline, CHGRD}},
    {"TSSLPT", {25010, 5, Style::Outline, TRFCF}},
    {"TSSBND", {25010, 5, Style::DashedLine, TRFCD}},
    {"TSEZNE", {25010, 5, Style::Fill, TRFCF}},
    {"PRCARE", {25010, 5, Style::Outline, TRFCD}},
    {"DWRTPT", {25010, 5, Style::Outline, TRFCD}},
    {"NAVLNE", {25020, 5, Style::DashedLine, CHBLK}},
    {"RECTRC", {25020, 5, Style::DashedLine, CHBLK}},
    {"FERYRT", {25030, 5, Style::DashedLine, CHGRD}},
    {"BRIDGE", {12210, 8, Style::Line, CHGRD, 3}},
    {"CBLOHD", {12210, 8, Style::DashedLine, CHGRD}},
    {"PIPOHD", {12210, 8, Style::DashedLine, CHGRD}},
    {"OFSPLF", {12210, 8, Style::Generic, CHBLK}},
    {"PILPNT", {12410, 7, Style::Generic, CHBLK}},
    {"CBLSUB", {34070, 5, Style::DashedLine, CHMGF}},
    {"PIPSOL", {34070, 5, Style::DashedLine, CHMGF}},
    {"CBLARE", {34030, 5, Style::Outline, CHMGF}},
    {"PIPARE", {34030, 5, Style::Outline, CHMGF}},
    {"PILBOP", {28010, 8, Style::Generic, CHMGD}},
    {"M_COVR", {31040, 0, Style::None, CHBLK}},
    {"M_CSCL", {31040, 0, Style::None, CHBLK}},
    {"M_QUAL", {31010, 0, Style::None, CHBLK}},
    {"M_ACCY", {31010, 0, Style::None, CHBLK}},
    {"M_NSYS", {31040, 0, Style::None, CHBLK}},
    {"M_NPUB", {31020, 0, Style::None, CHBLK}},
    {"M_SDAT", {31040, 0, Style::None, CHBLK}},
    {"M_VDAT", {31040, 0, Style::None, CHBLK}},
    {"M_HOPA", {31040, 0, Style::None, CHBLK}},
    {"M_SREL", {31010, 0, Style::None, CHBLK}},
    {"M_PROD", {31040, 0, Style::None, CHBLK}},
    {"M_UNIT", {31040, 0, Style::None, CHBLK}},
    {"C_AGGR", {31040, 0, Style::None, CHBLK}},
    {"C_ASSO", {31040, 0, Style::None, CHBLK}},
    {"SEAARE", {21060, 0, Style::None, CHBLK}},
    {"LNDRGN", {21060, 0, Style::None, CHBLK}},
};

constexpr Presentation kGeneric{32000, 5, Style::Generic, CHGRD};
// Piracy incidents, of the standard display, over the chart's symbols.
constexpr Presentation kPiracyIncident{26000, 8, Style::Piracy, CHMGD};

// The map is built on the first call, which the language makes safe when several threads arrive
// together, and is only read afterwards. An acronym without a class code is skipped, so its row
// has no effect; of two rows with the same code the first stays, as emplace does not overwrite.
const std::unordered_map<int32_t, Presentation>& classTable()
{
    static const std::unordered_map<int32_t, Presentation> table = [] {
        std::unordered_map<int32_t, Presentation> t;
        for (const ClassRow& row : kClasses)
            if (int32_t code = classCodeOf(row.acronym); code >= 0) t.emplace(code, row.presentation);
        t.emplace(kClassPiracyIncident, kPiracyIncident);  // the engine's own class: no acronym
        return t;
    }();
    return table;
}

int32_t code(const char* acronym)
{
    return classCodeOf(acronym);
}

}  // namespace

// Shades by the shallow end of the range, each limit belonging to the deeper band. With contours
// 5, 10 and 20, a drval1 of 7 gives DEPMS, 10 gives DEPMD and 20 gives DEPDW. The tests rely on
// running from shallow to deep.
ColourToken depthShade(double drval1, double drval2, const DepthSettings& d)
{
    // A missing shallow end takes the deep one; with both missing, -1 leads to DEPIT on the next
    // line.
    if (std::isnan(drval1)) drval1 = std::isnan(drval2) ? -1.0 : drval2;
    // An area from -2 to 3 is not caught here, since its deep end lies below zero level; it goes
    // on to the contour tests.
    if (drval1 < 0 && (std::isnan(drval2) || drval2 <= 0)) return DEPIT;
    if (drval1 < d.shallowContour) return DEPVS;
    if (drval1 < d.safetyContour) return DEPMS;
    if (drval1 < d.deepContour) return DEPMD;
    return DEPDW;
}

// The meaning of depth1 and depth2 follows the style: the two ends of a depth range, a contour's
// value, or for a danger its sounding and its water level code, which is no depth. For other
// styles both stay NaN.
ObjectTraits traitsOf(const ChartObject& object)
{
    const auto& table = classTable();
    const auto it = table.find(object.classCode());
    ObjectTraits t{object.classCode(), object.primitive(), std::numeric_limits<double>::quiet_NaN(),
                   std::numeric_limits<double>::quiet_NaN()};
    switch (it == table.end() ? Style::Generic : it->second.style) {
    case Style::DepthArea:
        t.depth1 = numberAttribute(object, kAttrDrval1);
        t.depth2 = numberAttribute(object, kAttrDrval2);
        break;
    case Style::DepthContour: t.depth1 = numberAttribute(object, kAttrValdco); break;
    case Style::Danger:
        t.depth1 = numberAttribute(object, kAttrValsou);
        t.depth2 = numberAttribute(object, kAttrWatlev);
        break;
    default: break;
    }
    return t;
}

// Areas count by their shallow end and only with area geometry, depth contours with any geometry.
bool contourValueOf(const ObjectTraits& object, double& value)
{
    static const int32_t depare = code("DEPARE"), drgare = code("DRGARE"), depcnt = code("DEPCNT");
    const int32_t c = object.classCode;
    if (!((c == depare || c == drgare) && object.primitive == kGeomArea) && c != depcnt) return false;
    value = object.depth1;
    // The value is written before this test, so after a false it may hold NaN.
    return !std::isnan(value);
}

Presentation presentationOf(const ChartObject& object, const DepthSettings& depths, double displayedSafetyContour)
{
    return presentationOf(traitsOf(object), depths, displayedSafetyContour);
}

// Starts from the class's table row and adjusts the copy by geometry and depths; the shared table
// is not changed.
Presentation presentationOf(const ObjectTraits& object, const DepthSettings& depths, double displayedSafetyContour)
{
    const auto& table = classTable();
    const auto it = table.find(object.classCode);
    Presentation p = it == table.end() ? kGeneric : it->second;
    // Dangers are judged against the contour actually displayed, which can be deeper than the one
    // set. With 15 set and 20 displayed, a danger at 17 still counts as dangerous. The setting
    // serves only when no contour is displayed.
    const double contour = std::isnan(displayedSafetyContour) ? depths.safetyContour : displayedSafetyContour;
    switch (p.style) {
    case Style::DepthArea:
        if (object.primitive != kGeomArea) p.style = Style::None;
        break;
    case Style::Fill:
        // A fill needs an area, so lines and points of these classes get a line or generic style
        // instead, keeping their viewing group.
        if (object.primitive == kGeomLine) p = Presentation{p.group, 7, Style::Line, CSTLN};
        if (object.primitive == kGeomPoint) p = Presentation{p.group, 5, Style::Generic, CHBRN};
        break;
    case Style::DepthContour:
        // Compares with the parameter, not the fallback above: NaN equals nothing, so without a
        // displayed contour no line is emphasised. Exact equality suits a displayed value picked
        // from the objects' own depths.
        if (object.depth1 == displayedSafetyContour) {
            p.group = 13010;
            p.priority = 8;
            p.colour = DEPSC;
            p.width = 2;
        }
        break;
    case Style::Danger: {
        const double valsou = object.depth1, watlev = object.depth2;
        if (watlev == 1 || watlev == 2) {  // partly submerged at high water, always dry
            p.group = 14050;
            p.priority = 8;
            p.colour = CHBLK;
        } else if (std::isnan(valsou) || valsou < contour) {
            // An unknown sounding lands here too, treated as dangerous.
            p.group = 14010;
            p.priority = 8;
            p.colour = ISDNG;
        } else {
            // A sounding equal to the contour already counts as deep enough; the priority stays at
            // the table's 4, below the 8 of the other two cases.
            p.group = 34051;
            p.colour = CHGRD;
        }
        break;
    }
    default:
        break;
    }
    return p;
}

}  // namespace ce
