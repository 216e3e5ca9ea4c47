#pragma once
// The pictures of the main tool bar's buttons: drawings of our own, compiled in as
// ":/toolbar/<button name>.svg", drawn without smoothing in the image design colours so that
// the scheme recolouring (core::RecolorImage) finds every pixel. White is transparent.

#include <span>

#include "mainwindow/form/ToolBarItems.h"
#include "platform/vcl/ImageList.h"

namespace korvan::mainwindow::form {

inline constexpr int kToolPictureSize = 32;  // pixels, square

// One picture per button of `items`, in their order; a button without a drawing gets an
// empty (all transparent) picture. Then one picture per scale band button but Global (World ..
// Plan, ":/toolbar/<button name>NoEnc.svg"): the band's bars in the text colour, shown while no
// ENC cell serves the band (only a world chart, or no chart).
vcl::ImageList LoadToolBarPictures(std::span<const ToolItem> items);

// The index in LoadToolBarPictures' list of band `level`'s (1..7) picture without ENC cells.
int BandPictureWithoutEnc(std::span<const ToolItem> items, int level);

// The list ends with the display category pictures of the Standard button: the Base display
// (":/toolbar/StdBtnBase.svg") and the Standard display (":/toolbar/StdBtnStandard.svg"); the
// Other display shows the button's own picture. The list index of a category image (1 Other,
// 38 Base, 39 Standard, as the display settings name them); -1 for any other number.
int CategoryPicture(std::span<const ToolItem> items, int image);

// Last in the list, the Auto button's second picture (":/toolbar/AutoBtnHold.svg"). The button
// shows image 16, its own picture, while a click on the chart releases it, and image 34 while
// the chart keeps following and the right button zooms out one step (the images the chart
// clicks read). The list index of an Auto image; -1 for any other number.
int AutoPicture(std::span<const ToolItem> items, int image);

// Then the radar target buttons' pictures of the selected radar (":/toolbar/Arpa1BtnSelected.svg",
// ":/toolbar/Arpa2BtnSelected.svg"). A radar target button shows image 19, its own picture, or
// image 36, its radar's selected picture, while both radars' buttons show and its radar is the
// one the chart turns with and whose cursor it shows. The list index of radar `radar`'s (0 or 1)
// image; -1 for any other number.
inline constexpr int kRadarTargetsImage = 19, kSelectedRadarImage = 36;
int RadarPicture(std::span<const ToolItem> items, int radar, int image);

inline constexpr int kLogoPictureSize = 56;  // pixels, square

// The logo of the vertical tool bar's foot, ":/toolbar/Logo.svg", as the one picture of a list.
vcl::ImageList LoadLogoPicture();

}  // namespace korvan::mainwindow::form
