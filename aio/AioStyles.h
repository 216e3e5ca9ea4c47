#pragma once
// The SDL commands that style the notices: per class (and, for preliminary notices, whether the
// object name marks them "(EP)"), a wide pair (area fill on, or the highlighted notice) and a
// thin pair, applied in the ascending order of their texts. Any class without a row is drawn
// with question marks.

#include <cstdint>
#include <string_view>

namespace navtor {

struct AioStylePair {
    std::u16string_view first, second;
};

struct AioStyleRow {
    int32_t classCode;
    bool ep;  // a preliminary notice marked "(EP)"
    AioStylePair wide, thin;
};

inline constexpr AioStyleRow kAioStyles[] = {
    {21384, false,
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"3\";COLOR:color=\"s52.CHGRF\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHGRD\")"},
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"0\";COLOR:color=\"s52.CHGRF\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHGRD\")"}},
    {21385, false,
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"3\";COLOR:color=\"s52.CHRED\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHRED\")"},
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"0\";COLOR:color=\"s52.CHRED\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHRED\")"}},
    {21386, true,
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"3\";COLOR:color=\"s52.RESBL\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.RESBL\")"},
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"0\";COLOR:color=\"s52.RESBL\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.RESBL\")"}},
    {21386, false,
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"3\";COLOR:color=\"s52.CHGRN\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHGRN\")"},
     {u"SDL(aio.AP_AOI_NOTICE;WIDTH:width=\"0\";COLOR:color=\"s52.CHGRN\")", u"SDL(s52.LS;WIDTH:width=\"5\";COLOR:color=\"s52.CHGRN\")"}},
};

inline constexpr AioStylePair kAioUnknownClassStyle{u"SDL(s52.LC_QUESMRK1)", u"SDL(s52.QUESMRK1)"};

// The pair for a class, EP mark and width.
constexpr AioStylePair AioStyleOf(int32_t classCode, bool ep, bool wide)
{
    for (const AioStyleRow& row : kAioStyles)
        if (row.classCode == classCode && (classCode != 21386 || row.ep == ep)) return wide ? row.wide : row.thin;
    return kAioUnknownClassStyle;
}

}  // namespace navtor
