#include "outside/chartengine/draw/glyphs/AliasedTexts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "outside/chartengine/draw/ThinLines.h"
#include "outside/chartengine/draw/glyphs/GlyphThread.h"

namespace ce {

namespace {

// A glyph position as Qt's raster engine takes it: in 26.6 fixed point, cut towards zero.
int fixed26(double v) { return int(v * 64.0); }

// How far a glyph's picture may reach from its position: the picture made of it is this many
// pixels each way.
int pictureReach(const QFont& font) { return 2 * std::max(font.pixelSize(), 8) + 8; }

// The glyph alone, as the raster engine pictures it at a whole pixel: drawn in white on black.
// False when it reaches the picture's edge (it may reach beyond).
bool pictureGlyph(const QGlyphRun& run, quint32 index, QImage& scratch, int reach, AliasedTexts::Glyph& out)
{
    QGlyphRun one = run;
    one.setGlyphIndexes({index});
    one.setPositions({QPointF()});
    scratch.fill(Qt::black);
    {
        QPainter painter(&scratch);
        painter.setPen(Qt::white);
        painter.drawGlyphRun(QPointF(reach, reach), one);
    }
    const QRgb unset = QColor(Qt::black).rgb();
    int left = scratch.width(), top = scratch.height(), right = -1, bottom = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x)
            if (row[x] != unset) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return true;  // nothing drawn (a space)
    if (left == 0 || top == 0 || right == scratch.width() - 1 || bottom == scratch.height() - 1) return false;
    out.left = left - reach;
    out.top = top - reach;
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.set.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(top + y));
        for (int x = 0; x < out.width; ++x) out.set[size_t(y) * size_t(out.width) + size_t(x)] = row[left + x] != unset;
    }
    return true;
}

// The texts of each font there are, by the font's key.
struct Fonts {
    std::mutex mutex;
    std::map<QString, std::unique_ptr<AliasedTexts>> byKey;
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

}  // namespace

AliasedTexts::AliasedTexts(const QFont& font) : font_(font) {}

AliasedTexts* AliasedTexts::measured(const QFont& font)
{
    Fonts& f = fonts();
    std::lock_guard lock(f.mutex);
    std::unique_ptr<AliasedTexts>& texts = f.byKey[font.key()];
    if (!texts) {
        auto made = std::make_unique<AliasedTexts>(font);
        const QFontMetricsF metrics(font);
        made->ascent_ = metrics.ascent();
        made->height_ = metrics.height();
        texts = std::move(made);
    }
    return texts.get();
}

AliasedTexts* AliasedTexts::of(const QFont& font)
{
    thread_local std::map<QString, AliasedTexts*> known;  // this thread's look-ups
    const QString key = font.key();
    if (const auto k = known.find(key); k != known.end()) return k->second;
    AliasedTexts* texts = nullptr;
    {
        Fonts& f = fonts();
        std::lock_guard lock(f.mutex);
        if (const auto kept = f.byKey.find(key); kept != f.byKey.end()) texts = kept->second.get();
    }
    // Not waited for under the lock: the glyph thread's job before this one may take it.
    if (!texts) GlyphThread::figures().runAndWait([&] { texts = measured(font); });
    if (texts) known.emplace(key, texts);
    return texts;
}

void AliasedTexts::prepare(const QFont& font, const QStringList& texts)
{
    GlyphThread& thread = GlyphThread::figures();
    thread.post([font] { measured(font); }, false);
    for (const QString& text : texts) thread.post([font, text] { measured(font)->keep(text); }, false);
}

const AliasedTexts::Text* AliasedTexts::found(const QString& text) const
{
    const auto f = texts_.find(text);
    return f == texts_.end() ? nullptr : f->second.get();
}

const AliasedTexts::Text* AliasedTexts::text(const QString& text)
{
    // This thread's look-ups; the texts kept stay where they are for the life of the process.
    thread_local std::map<const AliasedTexts*, std::unordered_map<QString, const Text*>> known;
    std::unordered_map<QString, const Text*>& mine = known[this];
    if (const auto k = mine.find(text); k != mine.end()) return k->second;
    const Text* kept = nullptr;
    {
        std::lock_guard lock(mutex_);
        kept = found(text);
    }
    if (!kept) {
        GlyphThread::figures().runAndWait([this, &text] { keep(text); });
        std::lock_guard lock(mutex_);
        kept = found(text);
    }
    if (kept) mine.emplace(text, kept);
    return kept;
}

void AliasedTexts::keep(const QString& text)
{
    {
        std::lock_guard lock(mutex_);
        if (found(text)) return;  // made meanwhile
    }
    std::unique_ptr<Text> made = make(text);
    std::lock_guard lock(mutex_);
    texts_.emplace(text, std::move(made));
}

std::unique_ptr<AliasedTexts::Text> AliasedTexts::make(const QString& text)
{
    auto t = std::make_unique<Text>();
    t->width = QFontMetricsF(font_).horizontalAdvance(text);
    QTextLayout layout(text, font_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return t;
    t->ascent = line.ascent();
    const int reach = pictureReach(font_);
    QImage scratch;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QString face = run.rawFont().familyName() + QLatin1Char('/') + run.rawFont().styleName();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
            const auto key = std::pair(face, indexes[i]);
            auto pictured = pictures_.find(key);
            if (pictured == pictures_.end()) {
                if (scratch.isNull()) scratch = QImage(2 * reach, 2 * reach, QImage::Format_RGB32);
                Picture picture;
                picture.fits = pictureGlyph(run, indexes[i], scratch, reach, picture.glyph);
                pictured = pictures_.emplace(key, std::move(picture)).first;
            }
            if (!pictured->second.fits) t->pictured = false;
            if (pictured->second.glyph.set.empty()) continue;  // nothing drawn (a space)
            Glyph glyph = pictured->second.glyph;
            glyph.position = positions[i];
            t->glyphs.push_back(std::move(glyph));
        }
    }
    return t;
}

void AliasedTexts::draw(ThinLines& frame, QPointF baseline, const Text& text, uint32_t argb)
{
    const QPointF origin(baseline.x(), baseline.y() - text.ascent);
    constexpr double kFarthest = 1 << 20;  // pixels: beyond any frame, and within 26.6 fixed point
    for (const Glyph& g : text.glyphs) {
        const QPointF at = origin + g.position;
        if (!(std::fabs(at.x()) < kFarthest && std::fabs(at.y()) < kFarthest)) continue;
        // The column rounded down, the row to the nearest, as the raster engine places a glyph.
        const int x = fixed26(at.x()) >> 6, y = (fixed26(at.y()) + 32) >> 6;
        frame.mask(x + g.left, y + g.top, g.width, g.height, g.set.data(), argb);
    }
}

}  // namespace ce
