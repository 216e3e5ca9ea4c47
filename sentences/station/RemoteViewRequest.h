#pragma once
// The requests other stations and viewers send to the remote view server (port 2006): one
// client read is one request, a text that begins "$PZRV", then the kind letter (Q or Z), a
// separator and the command digit. The parameters follow, separated by commas or blanks; what
// is missing or malformed reads 0.
//
//   Q1  the screen picture                 Q2  centre the third view (own ship, main view, or a position)
//   Z1  picture size and presentation      Z2  display parameters of the third view
//   Z3  centre on a pixel, perhaps with a new scale
//   Z8  route acknowledgements ("$PZRVZ,8,<route id>", as many as the read holds)

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvan::sentences {

enum class RemoteViewCommand { ScreenPicture, Centre, PictureSetup, DisplayParameters, CentreOnPixel, RouteAck, Other };

struct CentreRequest {         // Q2
    int32_t mode = 0;          // 0 own ship, 1 the main view's centre, else the position below
    double latitudeDeg = 0.0;  // south negative
    double longitudeDeg = 0.0; // west negative
};

struct PictureSetup {          // Z1
    bool s52 = false;          // presentation: S-52 (else the simplified one)
    int32_t colourScheme = 0;  // 0 day, 1 dusk, 2 night
    int32_t widthPx = 0;
    int32_t heightPx = 0;
    int32_t scale = 0;         // denominator
    int32_t rotationDeg = 0;
};

struct ChartDisplayRequest {   // Z2: four reals, then fourteen integers, in message order
    std::array<double, 4> reals{};
    std::array<int32_t, 14> integers{};
    int valuesRead = 0;         // 0..18: the values after these did not read (they keep the defaults)
};

struct PixelCentre {           // Z3
    int32_t x = 0;
    int32_t y = 0;
    bool setScale = false;     // the flag was above 0
    int32_t scale = 0;
};

struct RemoteViewRequest {
    RemoteViewCommand command = RemoteViewCommand::Other;
    CentreRequest centre;
    PictureSetup picture;
    ChartDisplayRequest display;
    PixelCentre pixel;
    std::vector<int32_t> routeIds;  // Z8: every "$PZRVZ,8" of the read, in order
};

// nullopt for a read that does not begin with "$PZRV".
std::optional<RemoteViewRequest> ParseRemoteViewRead(std::string_view read);

}  // namespace korvan::sentences
