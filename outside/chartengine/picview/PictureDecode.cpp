/*
 * Reads a picture in two steps under one size limit. ReadPictureHeader judges the header alone;
 * DecodePicture opens the file afresh, so it repeats both checks before reading pixels.
 */
#include "outside/chartengine/picview/PictureDecode.h"

#include <QImageReader>

namespace ce::picview {

namespace {

// Widened to 64 bits before multiplying, as 60000 x 60000 x 4 is 14.4 billion. 8192 x 8192 meets
// the limit exactly and passes. A size the header does not give counts as within it.
bool OverLimit(QSize size)
{
    return size.isValid() && int64_t(size.width()) * int64_t(size.height()) * 4 > kPictureAllocationLimitBytes;
}

}  // namespace

PictureHeader ReadPictureHeader(const QString& file)
{
    QImageReader reader(file);
    // An empty result means Unreadable, the default of the state member.
    if (!reader.canRead()) return {};
    const QSize size = reader.size();
    if (OverLimit(size)) return {PictureState::TooLarge, size};
    return {PictureState::Decoding, size};
}

DecodedPicture DecodePicture(const QString& file)
{
    QImageReader reader(file);
    // Applies the orientation stored in the file; otherwise turned photos would lie on their side.
    reader.setAutoTransform(true);
    if (!reader.canRead()) return {};
    if (OverLimit(reader.size())) return {PictureState::TooLarge, {}};
    // The first picture of the file; Qt's own allocation limit (QImageReader::allocationLimit)
    // still guards a header that understates the size.
    QImage image = reader.read();
    // A file can pass canRead and still have broken pixel data, which shows only here.
    if (image.isNull()) return {};
    return {PictureState::Shown, std::move(image)};
}

QString PictureStateText(PictureState state, QSize declared)
{
    switch (state) {
    case PictureState::Unreadable:
        return QStringLiteral("The picture cannot be read.");
    case PictureState::TooLarge:
        return declared.isValid() ? QStringLiteral("The picture is too large to show (%1 x %2 pixels).")
                                        .arg(declared.width())
                                        .arg(declared.height())
                                  : QStringLiteral("The picture is too large to show.");
    case PictureState::Decoding:
        return QStringLiteral("Reading the picture...");
    case PictureState::Empty:
    case PictureState::Shown:
        break;
    }
    return {};
}

}  // namespace ce::picview
