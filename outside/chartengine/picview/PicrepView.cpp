/*
 * Shows one picture file, which set_Property passes to ShowFile. ShowFile answers from the last
 * result, joins a decode already running, or reads the header and starts a worker. The worker
 * posts its result to the application's thread, where TakeDecoded keeps it only if no newer decode
 * has begun. State changes go through SetState, and paintEvent draws the picture or a text in its
 * place.
 */
#include "outside/chartengine/picview/PicrepView.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace ce::picview {

TXPICREPView::TXPICREPView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

TXPICREPView::~TXPICREPView() = default;

HRESULT TXPICREPView::SetPalIdxShading(uint32_t paletteIndex, uint32_t shadingPercent)
{
    if (paletteIndex != 0) return korvan::win::E_INVALIDARG;
    // Clamping before the cast keeps huge unsigned values from turning negative: 400 becomes 100.
    const int32_t shading = int32_t(std::min<uint32_t>(shadingPercent, 100));
    if (shading != shading_) {
        shading_ = shading;
        update();
    }
    return korvan::win::S_OK;
}

HRESULT TXPICREPView::get_Property(int32_t property, Variant& value)
{
    switch (property) {
    case PRV_IMAGEFILE:
        value = shownPath_.isEmpty() ? Variant() : Variant(shownPath_.toStdString());
        return korvan::win::S_OK;
    case PRV_ZOOM:
        value = Variant(zoom_);
        return korvan::win::S_OK;
    default:
        return korvan::win::DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT TXPICREPView::set_Property(int32_t property, const Variant& value)
{
    switch (property) {
    case PRV_IMAGEFILE:
        if (value.IsEmpty()) {
            Clear();
            return korvan::win::S_OK;
        }
        if (const std::string* path = value.Get<std::string>()) return ShowFile(QString::fromStdString(*path));
        return korvan::win::DISP_E_TYPEMISMATCH;
    case PRV_ZOOM: {
        int32_t zoom = 0;
        // A value that does not convert leaves the old zoom in place, and the caller gets the
        // conversion's own error.
        if (const HRESULT hr = value.ToInt32(zoom); korvan::win::FAILED(hr)) return hr;
        if (zoom != zoom_) {
            zoom_ = zoom;
            update();
        }
        return korvan::win::S_OK;
    }
    default:
        return korvan::win::DISP_E_MEMBERNOTFOUND;
    }
}

HRESULT TXPICREPView::ShowFile(const QString& path)
{
    if (path.isEmpty()) {
        Clear();
        return korvan::win::S_OK;
    }
    // Set before any check, so get_Property returns the path even while it is decoding or after it
    // has failed.
    shownPath_ = path;
    if (path == decodedPath_) {
        SetState(decoded_.state);
        return decoded_.state == PictureState::Shown ? korvan::win::S_OK : korvan::win::E_FAIL;
    }
    if (path == pendingPath_) {
        SetState(PictureState::Decoding);
        return korvan::win::S_OK;
    }
    const PictureHeader header = ReadPictureHeader(path);
    declared_ = header.size;
    if (header.state != PictureState::Decoding) {
        decodedPath_ = path;
        // The failure is kept like a result, so the same path handed again fails without opening
        // the file.
        decoded_ = {header.state, {}};
        SetState(header.state);
        return korvan::win::E_FAIL;
    }
    // Makes results of earlier decodes stale: if decode 1 ends after decode 2 has begun,
    // TakeDecoded sees 1 != 2 and drops it.
    const uint64_t generation = ++generation_;
    pendingPath_ = path;
    SetState(PictureState::Decoding);
    QPointer<TXPICREPView> view(this);
    QThreadPool::globalInstance()->start([view, generation, path] {
        DecodedPicture decoded = DecodePicture(path);
        // The call is queued on the application object because the view may be gone by then. The
        // QPointer is tested on the thread that owns the widget, so the view cannot vanish between
        // test and call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, generation, path, decoded = std::move(decoded)]() mutable {
                if (view) view->TakeDecoded(generation, path, std::move(decoded));
            },
            Qt::QueuedConnection);
    });
    return korvan::win::S_OK;
}

void TXPICREPView::TakeDecoded(uint64_t generation, const QString& path, DecodedPicture decoded)
{
    // Must come before the clear below: pendingPath_ then belongs to the newer decode.
    if (generation != generation_) return;
    pendingPath_.clear();
    decodedPath_ = path;
    decoded_ = std::move(decoded);
    if (shownPath_ == path) SetState(decoded_.state);
}

// Leaves a running decode and the kept result alone, so handing the path in again can use either.
void TXPICREPView::Clear()
{
    shownPath_.clear();
    SetState(PictureState::Empty);
}

void TXPICREPView::SetState(PictureState state)
{
    const bool changed = state != state_;
    state_ = state;
    // Repaints even when the state stays the same, since two too-large files in a row differ in
    // their text.
    update();
    if (changed) emit StateChanged();
}

void TXPICREPView::paintEvent(QPaintEvent* event)
{
    QPainter canvas(this);
    // WA_OpaquePaintEvent stops Qt from erasing the background, so the exposed area must be filled
    // here first.
    canvas.fillRect(event->rect(), palette().color(QPalette::Window));
    if (state_ == PictureState::Shown && !decoded_.image.isNull()) {
        const double scale = std::max(zoom_, 1) / 100.0;
        const QSizeF size = QSizeF(decoded_.image.size()) * scale;
        // Centres the picture: 20 pixels at 400 % are 80 wide, so in a 200-wide view they start at
        // 60. A picture larger than the view gets a negative start and shows its middle.
        const QRectF target(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
        canvas.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
        canvas.drawImage(target, decoded_.image);
        // Black with alpha: 90 gives 229 of 255, which leaves about a tenth of the brightness.
        if (shading_ > 0) canvas.fillRect(target, QColor(0, 0, 0, shading_ * 255 / 100));
        return;
    }
    const QString text = StateText();
    if (text.isEmpty()) return;
    canvas.setPen(palette().color(QPalette::WindowText));
    canvas.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace ce::picview
