#pragma once
// The chart engine's picture view control: shows one picture file at a zoom in percent,
// darkened by a shading that follows the chart's colour scheme.
//
// Properties (tagPRV_PROPERTY):
//   1  the picture file: a text variant holding its path shows it, an empty variant clears the
//      view. A path the view cannot read as a picture fails with E_FAIL and leaves the view
//      saying so.
//   2  the zoom, a 32-bit integer percentage (100 at the start). Any value is kept as given;
//      the picture is drawn at no less than 1 %.
//
// Only the header is read on the main thread: the picture is decoded on a worker and shown
// when it is ready. Handing the view the path it shows, or showed last, again re-uses the
// decoded picture, so that showing it once more costs nothing (the inspector does so on every
// tick). A picture that needs more memory than kPictureAllocationLimitBytes is refused.
//
// Main thread only.

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>

#include "outside/chartengine/picview/PictureDecode.h"
#include "platform/win/Com.h"

namespace ce::picview {

using korvan::win::HRESULT;
using korvan::win::Variant;

enum tagPRV_PROPERTY : int32_t {
    PRV_IMAGEFILE = 1,
    PRV_ZOOM = 2,
};

inline constexpr int32_t kStartZoomPercent = 100;

class IXPICREPView {
public:
    virtual ~IXPICREPView() = default;
    // Darkens the picture: `shadingPercent` 0 shows it as it is, 90 leaves a tenth of its
    // brightness (above 100 counts as 100). `paletteIndex` 0 shades the whole picture, the only
    // kind of shading this view has; other values are refused with E_INVALIDARG.
    virtual HRESULT SetPalIdxShading(uint32_t paletteIndex, uint32_t shadingPercent) = 0;
    virtual HRESULT get_Property(int32_t property, Variant& value) = 0;
    virtual HRESULT set_Property(int32_t property, const Variant& value) = 0;
};

class TXPICREPView : public QWidget, public IXPICREPView {
    Q_OBJECT
public:
    explicit TXPICREPView(QWidget* parent = nullptr);
    ~TXPICREPView() override;

    HRESULT SetPalIdxShading(uint32_t paletteIndex, uint32_t shadingPercent) override;
    HRESULT get_Property(int32_t property, Variant& value) override;
    HRESULT set_Property(int32_t property, const Variant& value) override;

    // What the view shows now, and its text for a picture it does not show ("" otherwise).
    PictureState State() const { return state_; }
    QString StateText() const { return PictureStateText(state_, declared_); }
    int32_t ShadingPercent() const { return shading_; }
    // How many decodes the view has begun on its worker.
    uint64_t DecodesBegun() const { return generation_; }

signals:
    // The state changed (a decode finished, the view was cleared or given another file).
    void StateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HRESULT ShowFile(const QString& path);
    void Clear();
    void SetState(PictureState state);
    void TakeDecoded(uint64_t generation, const QString& path, DecodedPicture decoded);

    PictureState state_ = PictureState::Empty;
    QString shownPath_;        // the file shown or being decoded; empty when cleared
    QString pendingPath_;      // the file being decoded on the worker; empty when none
    QString decodedPath_;      // the file `decoded_` came from
    DecodedPicture decoded_;   // kept over a clear, for the same path handed again
    QSize declared_;
    uint64_t generation_ = 0;  // counts the decodes begun; the result of an older one is dropped
    int32_t zoom_ = kStartZoomPercent;
    int32_t shading_ = 0;
};

}  // namespace ce::picview
