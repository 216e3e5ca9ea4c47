/*
 * Parses one client read into a RemoteViewRequest. ParseRemoteViewRead checks the tag, picks the
 * command from two fixed character positions and fills the one member that belongs to it, leaving
 * the others at their defaults. The parameter readers share Fields, a forward-only stream, so
 * their calls must follow the message order; route acknowledgements are found by searching the
 * text instead, since one read may hold several.
 */
#include "sentences/station/RemoteViewRequest.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <type_traits>

namespace korvan::sentences {

namespace {
constexpr std::string_view kPrefix = "$PZRV";
constexpr std::string_view kRouteAck = "$PZRVZ,8";

// The parameters after the first word and the command number, commas read as blanks. A field
// that does not read leaves its value and every later one at 0.
class Fields {
public:
    explicit Fields(std::string_view read) : text_(read)
    {
        for (char& c : text_)
            if (c == ',') c = ' ';
        in_.str(text_);
        std::string word;
        int command = 0;
        in_ >> word >> command;
    }
    template <class T>
    T Next()
    {
        T value{};
        // A number too large for T would otherwise leave the type's limit here. The stream stays
        // failed afterwards, which is why later fields read 0 as well.
        if (!(in_ >> value)) value = T{};
        return value;
    }

    // Failure is sticky, so true means that all fields up to now were read; reaching the end of
    // the text on a good last value still counts.
    bool LastRead() const { return !in_.fail(); }

    // Whole degrees of at most `width` digits: "5930.0" reads 59, and the minutes 30.0 follow.
    int32_t Degrees(int width)
    {
        // Stops at a blank too, so "59,30.0" and "5930.0" both give 59 and leave 30.0 for Next. On
        // a failed stream peek yields no digit and the result is 0.
        int32_t value = 0;
        in_ >> std::ws;
        for (int n = 0; n < width && std::isdigit(in_.peek()) != 0; ++n) value = value * 10 + (in_.get() - '0');
        return value;
    }

private:
    std::string text_;
    std::istringstream in_;
};

RemoteViewCommand CommandOf(char kind, char digit)
{
    if (kind == 'Q' && digit == '1') return RemoteViewCommand::ScreenPicture;
    if (kind == 'Q' && digit == '2') return RemoteViewCommand::Centre;
    if (kind == 'Z' && digit == '1') return RemoteViewCommand::PictureSetup;
    if (kind == 'Z' && digit == '2') return RemoteViewCommand::DisplayParameters;
    if (kind == 'Z' && digit == '3') return RemoteViewCommand::CentreOnPixel;
    if (kind == 'Z' && digit == '8') return RemoteViewCommand::RouteAck;
    return RemoteViewCommand::Other;
}

CentreRequest ReadCentre(std::string_view read)
{
    Fields f(read);
    CentreRequest c;
    c.mode = f.Next<int32_t>();
    const int32_t latDeg = f.Degrees(2);
    const double latMin = f.Next<double>();
    const std::string ns = f.Next<std::string>();
    const int32_t lonDeg = f.Degrees(3);
    const double lonMin = f.Next<double>();
    const std::string ew = f.Next<std::string>();
    // 59, 30.0 and S give -(59 + 30/60) = -59.5. A missing letter reads as an empty string and
    // counts as north, or as east below.
    c.latitudeDeg = (latDeg + latMin / 60.0) * (ns == "S" ? -1.0 : 1.0);
    c.longitudeDeg = (lonDeg + lonMin / 60.0) * (ew == "W" ? -1.0 : 1.0);
    return c;
}

PictureSetup ReadPicture(std::string_view read)
{
    Fields f(read);
    PictureSetup p;
    p.s52 = f.Next<int32_t>() != 0;
    p.colourScheme = f.Next<int32_t>();
    // Has to be consumed to keep the rest aligned: in "1,2,7,800,600" it takes the 7, so that 800
    // becomes the width.
    f.Next<int32_t>();  // read, not used
    p.widthPx = f.Next<int32_t>();
    p.heightPx = f.Next<int32_t>();
    p.scale = f.Next<int32_t>();
    p.rotationDeg = f.Next<int32_t>();
    return p;
}

ChartDisplayRequest ReadDisplay(std::string_view read)
{
    Fields f(read);
    ChartDisplayRequest d;
    const auto take = [&](auto& value) {
        value = f.Next<std::remove_reference_t<decltype(value)>>();
        // Nothing counts after the first failure, so valuesRead is the length of the good leading
        // part, 18 at most.
        if (f.LastRead()) ++d.valuesRead;
    };
    for (double& v : d.reals) take(v);
    for (int32_t& v : d.integers) take(v);
    return d;
}

PixelCentre ReadPixel(std::string_view read)
{
    Fields f(read);
    PixelCentre p;
    p.x = f.Next<int32_t>();
    p.y = f.Next<int32_t>();
    p.setScale = f.Next<int32_t>() > 0;
    p.scale = f.Next<int32_t>();
    return p;
}

std::vector<int32_t> ReadRouteIds(std::string_view read)
{
    std::vector<int32_t> ids;
    for (std::size_t at = read.find(kRouteAck); at != std::string_view::npos; at = read.find(kRouteAck, at + 1)) {
        std::size_t p = at + kRouteAck.size();
        while (p < read.size() && (read[p] == ',' || read[p] == ' ')) ++p;
        // strtol needs a terminated string, which a view does not promise, hence the short copy.
        // It stops at the line end, and a missing number adds 0, so there is one entry per tag
        // found.
        ids.push_back(int32_t(std::strtol(std::string(read.substr(p, 12)).c_str(), nullptr, 10)));
    }
    return ids;
}
}  // namespace

std::optional<RemoteViewRequest> ParseRemoteViewRead(std::string_view read)
{
    if (read.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    RemoteViewRequest r;
    // The kind is at index 5 and the digit at 7, as in "$PZRVZ,8"; the separator between them is
    // not checked. A shorter read is still a request, but of kind Other.
    r.command = read.size() > 7 ? CommandOf(read[5], read[7]) : RemoteViewCommand::Other;
    switch (r.command) {
    case RemoteViewCommand::Centre: r.centre = ReadCentre(read); break;
    case RemoteViewCommand::PictureSetup: r.picture = ReadPicture(read); break;
    case RemoteViewCommand::DisplayParameters: r.display = ReadDisplay(read); break;
    case RemoteViewCommand::CentreOnPixel: r.pixel = ReadPixel(read); break;
    case RemoteViewCommand::RouteAck: r.routeIds = ReadRouteIds(read); break;
    default: break;
    }
    return r;
}

}  // namespace korvan::sentences
