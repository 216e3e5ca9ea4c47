#pragma once
// The pictures of the line tool bar's and the route tool bar's buttons: drawn by our own code in
// the image design colours (and, for the line colour buttons, the sample magenta), without
// smoothing, so that the scheme recolouring (core::RecolorImage) finds every pixel. White is
// transparent.

#include <span>
#include <string_view>

#include "core/colours/RecolorImage.h"
#include "platform/vcl/ImageList.h"

namespace korvan::mainwindow::form {

inline constexpr int kEditBarPictureSize = 24;  // pixels, square

// The button of a bar that shows picture `picture` of the bar's list.
struct BarPicture {
    std::string_view button;
    int picture;
};

// The line bar's 18 buttons and their pictures 0..17.
std::span<const BarPicture> LineBarPictures();
// The route bar's buttons and their pictures. Picture 15 is the route-check button's second
// picture: no results yet, a press runs the check again (kRouteCheckToRunPicture).
std::span<const BarPicture> RouteBarPictures();
inline constexpr int kRouteCheckResultsPicture = 14;
inline constexpr int kRouteCheckToRunPicture = 15;
// The weather routing button's pictures: without, and with the routing client's route data for
// route 1.
inline constexpr int kWeatherRoutingPicture = 21;
inline constexpr int kWeatherRoutingDataPicture = 22;

// The source lists, one picture per index of the tables above.
vcl::ImageList LoadLineBarPictures();
vcl::ImageList LoadRouteBarPictures();

// The colour lists of the line bar: the design colours, and the sample magenta of its magenta
// button, which takes the scheme's magenta.
core::ImageListKind::Range LineBarImageRange();

}  // namespace korvan::mainwindow::form
