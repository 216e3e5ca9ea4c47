#pragma once
// Reading one picture file for the picture view: the header first (format and declared size),
// then the picture itself, with a limit on the memory its pixels may take. A file with several
// pictures (a multi-page TIFF) gives its first.

#include <QImage>
#include <QString>

#include <cstdint>

namespace ce::picview {

// The most the pixels of one decoded picture may take: 256 MB, as 32-bit pixels.
inline constexpr int64_t kPictureAllocationLimitBytes = int64_t(256) * 1024 * 1024;

enum class PictureState {
    Empty,       // no file given
    Decoding,    // the header was read; the picture is being decoded
    Shown,       // decoded and shown
    Unreadable,  // not a picture the view reads, or broken
    TooLarge,    // its declared size needs more than kPictureAllocationLimitBytes
};

struct PictureHeader {
    PictureState state = PictureState::Unreadable;  // Decoding when the picture can be read
    QSize size;                                      // declared pixels, when known
};

// The header of `file` alone: cheap enough for the main thread.
PictureHeader ReadPictureHeader(const QString& file);

struct DecodedPicture {
    PictureState state = PictureState::Unreadable;  // Shown, Unreadable or TooLarge
    QImage image;                                    // null unless Shown
};

// The whole picture; for a worker thread.
DecodedPicture DecodePicture(const QString& file);

// What the view says in place of a picture it does not show ("" when there is nothing to say).
QString PictureStateText(PictureState state, QSize declared);

}  // namespace ce::picview
