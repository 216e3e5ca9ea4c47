// The pictures of the main tool bars, recoloured for the day, dusk and night schemes.

#include "mainwindow/TForm1.h"

#include <QLabel>
#include <QToolButton>

#include <span>
#include <utility>

#include "core/colours/ColourScheme.h"
#include "mainwindow/form/ToolBarItems.h"
#include "mainwindow/form/ToolBarPictures.h"
#include "alerts/windows/TAlarmList.h"
#include "objects/windows/TWpDlg.h"

namespace korvan::mainwindow {

void TForm1::RecolourWithEveryScheme(int kindId, vcl::ImageList& source, vcl::ImageList& shown, int pictureSize,
                                     core::ImageListKind::Range range, std::function<void()> repaint)
{
    shown = vcl::ImageList(pictureSize, pictureSize);
    core::ImageListKind kind;
    kind.source = &source;
    kind.shown = &shown;
    kind.ranges = {std::move(range)};
    kind.repaint = std::move(repaint);
    RecolouredImageLists.Register(kindId, std::move(kind));
    RecolorImageLists(kindId);
}

void TForm1::LoadToolBarPictures()
{
    ImageList1x = form::LoadToolBarPictures(form::MainToolItems());
    RecolourWithEveryScheme(kToolBarImageKind, ImageList1x, ImageList1, form::kToolPictureSize, core::DefaultImageRange(),
                            [this] { ShowToolBarPictures(); });
    ImageListLogoX = form::LoadLogoPicture();
    RecolourWithEveryScheme(kLogoImageKind, ImageListLogoX, ImageListLogo, form::kLogoPictureSize, core::DefaultImageRange(), [this] {
        if (imgLogo != nullptr) imgLogo->setPixmap(ImageListLogo.Icon(0).pixmap(form::kLogoPictureSize));
    });
    // A scheme change recolours the bars, the edit bars' and the symbol pictures at once; the
    // main tick's own request then finds them done.
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours&) {
        for (int kind : {kToolBarImageKind, kSymbolImageKind, kLineImageKind, kRouteImageKind, kLogoImageKind})
            RecolorImageLists(kind);
    });
}

void TForm1::RecolorImageLists(int kind)
{
    // The route editor and the alert list hold their own pictures and recolour them.
    if (kind == kWaypointImageKind) {
        if (WpDlg != nullptr) WpDlg->RecolourLegSymbols();
        return;
    }
    if (kind == kAlertImageKind) {
        if (AlarmList != nullptr) AlarmList->RecolourIcons();
        return;
    }
    RecolouredImageLists.RecolorImageLists(kind, core::CurrentColours());
}

void TForm1::ShowToolBarPictures()
{
    const std::span<const form::ToolItem> items = form::MainToolItems();
    int index = 0, band = 0;
    for (const form::ToolItem& item : items) {
        if (item.first == nullptr) continue;
        const int level = item.kind == form::ToolKind::Band ? band++ : 0;
        const int picture = index++;
        const QIcon icon = ImageList1.Icon(level > 0 && !BandPictureEnc[size_t(level)] ? form::BandPictureWithoutEnc(items, level) : picture);
        for (QToolButton* button : {this->*item.first, this->*item.twin}) {
            button->setIcon(icon);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
    // The Standard button shows the display category the settings gave it.
    if (const int category = form::CategoryPicture(items, StdBtn->property("imageIndex").toInt()); category >= 0)
        for (QToolButton* button : {StdBtn, StdBtn2}) button->setIcon(ImageList1.Icon(category));
    // The Auto button shows which of its two chart click modes the right button chose.
    if (const int mode = form::AutoPicture(items, AutoBtn->property("imageIndex").toInt()); mode >= 0)
        for (QToolButton* button : {AutoBtn, AutoBtn2}) button->setIcon(ImageList1.Icon(mode));
    // The radar target buttons mark the selected radar.
    const std::pair<QToolButton*, QToolButton*> radars[] = {{Arpa1Btn, Arpa1Btn2}, {Arpa2Btn, Arpa2Btn2}};
    for (int radar = 0; radar < 2; ++radar)
        if (const int image = form::RadarPicture(items, radar, radars[radar].first->property("imageIndex").toInt()); image >= 0)
            for (QToolButton* button : {radars[radar].first, radars[radar].second}) button->setIcon(ImageList1.Icon(image));
    ToolBtnX->setIcon(ToolBtn->icon());
    StdBtnX->setIcon(StdBtn->icon());
}

void TForm1::ShowBandPicture(int32_t level, bool enc)
{
    if (level < 1 || level >= int32_t(BandPictureEnc.size()) || BandPictureEnc[size_t(level)] == enc) return;
    BandPictureEnc[size_t(level)] = enc;
    ShowToolBarPictures();
}

}  // namespace korvan::mainwindow
