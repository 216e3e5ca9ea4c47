/*
 * Renders the tool bar's SVG resources into one image list and works out where each picture lies
 * in it. LoadToolBarPictures fixes the order, and the lookup functions repeat it as sums, so both
 * must change together and be given the same items. For MainToolItems the buttons take 0 to 29,
 * the bands without ENC 30 to 36, the categories 37 and 38, the Auto button's second picture 39
 * and the selected radar 40 and 41.
 */
#include "mainwindow/form/ToolBarPictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "chartmanager/DisplaySettingsApply.h"
#include "chartmanager/clicks/ChartClickNeeds.h"

#include "platform/win/Trace.h"

namespace korvan::mainwindow::form {

namespace {
// The drawing `name` on white (transparent), `size` pixels square; all white when it is missing.
QImage Drawing(const char* name, int size)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString file = QStringLiteral(":/toolbar/%1.svg").arg(QString::fromLatin1(name));
    QSvgRenderer drawing(file);
    if (drawing.isValid()) {
        QPainter canvas(&picture);
        canvas.setRenderHint(QPainter::Antialiasing, false);
        drawing.render(&canvas);
    } else {
        // A missing drawing is only traced. The white square is still returned and added to the
        // list, so the pictures after it keep their indexes.
        win::Trace("LoadToolBarPictures", "no picture " + file.toStdString());
    }
    return picture;
}
}  // namespace

namespace {
// The band buttons in bar order: Global first, then World .. Plan.
std::vector<const ToolItem*> BandItems(std::span<const ToolItem> items)
{
    // The pointers refer to the caller's items and are good only as long as those are.
    std::vector<const ToolItem*> bands;
    for (const ToolItem& item : items)
        if (item.kind == ToolKind::Band) bands.push_back(&item);
    return bands;
}

// The display category button and its pictures after the bands' (Base, then Standard).
constexpr char kCategoryButton[] = "StdBtn";
// The order is fixed by CategoryPicture, which takes the first place for Base and the next for
// Standard.
constexpr const char* kCategoryDrawings[] = {"StdBtnBase", "StdBtnStandard"};
// The Auto button and its second picture after the categories', then the radar target
// buttons' pictures of the selected radar.
constexpr char kAutoButton[] = "AutoBtn";
constexpr char kAutoHoldDrawing[] = "AutoBtnHold";
constexpr const char* kRadarButtons[] = {"Arpa1Btn", "Arpa2Btn"};
// Indexed by radar, 0 or 1, like the button names above.
constexpr const char* kSelectedRadarDrawings[] = {"Arpa1BtnSelected", "Arpa2BtnSelected"};

// The list index of the picture of the button named `name`; -1 when there is none.
int ButtonPicture(std::span<const ToolItem> items, std::string_view name)
{
    int index = 0;
    for (const ToolItem& item : items) {
        // Markers have no picture, so they must not advance the index: UserBtn is the fourth row
        // but picture 2.
        if (item.first == nullptr) continue;
        if (std::string_view(item.name) == name) return index;
        ++index;
    }
    return -1;
}

int ButtonCount(std::span<const ToolItem> items)
{
    int count = 0;
    for (const ToolItem& item : items)
        if (item.first != nullptr) ++count;
    return count;
}
}  // namespace

vcl::ImageList LoadToolBarPictures(std::span<const ToolItem> items)
{
    vcl::ImageList list(kToolPictureSize, kToolPictureSize);
    for (const ToolItem& item : items)
        if (item.first != nullptr) list.Add(Drawing(item.name, kToolPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    const std::vector<const ToolItem*> bands = BandItems(items);
    // Starts at 1 because Global, the first band, has no second picture. Level 1 is Abtn, whose
    // drawing is "AbtnNoEnc".
    for (size_t level = 1; level < bands.size(); ++level)
        list.Add(Drawing((std::string(bands[level]->name) + "NoEnc").c_str(), kToolPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    for (const char* category : kCategoryDrawings) list.Add(Drawing(category, kToolPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    list.Add(Drawing(kAutoHoldDrawing, kToolPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    for (const char* selected : kSelectedRadarDrawings) list.Add(Drawing(selected, kToolPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    return list;
}

int CategoryPicture(std::span<const ToolItem> items, int image)
{
    // Skips the buttons and the bands' second pictures, one fewer than there are bands: 30 + 8 - 1
    // = 37.
    const int categories = ButtonCount(items) + int(BandItems(items).size()) - 1;
    switch (image) {
    case chartmanager::kCategoryImageBase: return categories;
    case chartmanager::kCategoryImageStandard: return categories + 1;
    case chartmanager::kCategoryImageOther: return ButtonPicture(items, kCategoryButton);
    default: return -1;
    }
}

int AutoPicture(std::span<const ToolItem> items, int image)
{
    switch (image) {
    case chartmanager::clicks::kAutoImageRelease: return ButtonPicture(items, kAutoButton);
    case chartmanager::clicks::kAutoImageZoomOut:
        // The place after the two category pictures: 37 + 2 = 39.
        return ButtonCount(items) + int(BandItems(items).size()) - 1 + int(std::size(kCategoryDrawings));
    default: return -1;
    }
}

int RadarPicture(std::span<const ToolItem> items, int radar, int image)
{
    if (radar < 0 || radar > 1) return -1;
    switch (image) {
    case kRadarTargetsImage: return ButtonPicture(items, kRadarButtons[radar]);
    case kSelectedRadarImage:
        // One further than the Auto button's second picture, then one per radar: 40 for radar 0
        // and 41 for radar 1.
        return ButtonCount(items) + int(BandItems(items).size()) - 1 + int(std::size(kCategoryDrawings)) + 1 + radar;
    default: return -1;
    }
}

int BandPictureWithoutEnc(std::span<const ToolItem> items, int level)
{
    // Level 1 gives 30 and level 7 gives 36. The level is not checked and must lie in that range,
    // since Global, level 0, has no such picture.
    return ButtonCount(items) + level - 1;
}

vcl::ImageList LoadLogoPicture()
{
    vcl::ImageList list(kLogoPictureSize, kLogoPictureSize);
    list.Add(Drawing("Logo", kLogoPictureSize), qRgb(0xFF, 0xFF, 0xFF));
    return list;
}

}  // namespace korvan::mainwindow::form
