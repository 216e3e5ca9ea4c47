#include <gtest/gtest.h>

#include <QPainter>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "outside/chartengine/draw/LaidOutTexts.h"
#include "outside/chartengine/draw/ThinLines.h"
#include "outside/chartengine/draw/glyphs/AliasedTexts.h"
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"

namespace ce {
namespace {

constexpr uint32_t kFigures = 0xff3c4650u;

int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The figures of both sounding fonts written from the shared glyphs at baselines anywhere in the
// pixel (whole, halves, quarters, odd fractions, left of and above the frame), over the whole
// frame and clipped to a region of odd shape, give the very pixels the painter gives them, and
// the same measures.
TEST(AliasedTexts, ThePaintersPixelsAndMeasuresForFiguresAnywhere)
{
    QPolygon triangle;
    triangle << QPoint(5, 5) << QPoint(150, 20) << QPoint(30, 115);
    const QRegion odd = QRegion(triangle) - QRegion(50, 30, 30, 30, QRegion::Ellipse);
    std::mt19937 random(84);
    QImage blank(160, 120, QImage::Format_RGB32);
    blank.fill(0xffc9edffu);
    std::uniform_real_distribution<double> x(-12, blank.width() + 4), y(-8, blank.height() + 8);
    const std::vector<double> fractions{0, 0.5, 0.25, 0.75, 1.0 / 64, 63.0 / 64, 0.49999, 0.50001, 0.015625 / 2};
    for (const int pixels : {kSoundingMetresPixels, kSoundingTenthsPixels}) {
        const QFont font = soundingFont(pixels);
        AliasedTexts* shared = AliasedTexts::of(font);
        ASSERT_TRUE(shared);
        LaidOutTexts& painted = LaidOutTexts::of(font);
        EXPECT_EQ(shared->ascent(), painted.ascent());
        EXPECT_EQ(shared->height(), painted.height());
        for (const QRegion* clip : {static_cast<const QRegion*>(nullptr), &odd}) {
            SCOPED_TRACE(testing::Message() << pixels << " px, " << (clip ? "clipped" : "whole frame"));
            QImage byPainter = blank.copy(), byGlyphs = blank.copy();
            QPainter painter(&byPainter);
            painter.setPen(QColor::fromRgba(kFigures));
            if (clip) painter.setClipRegion(*clip);
            ThinLines lines(byGlyphs);
            lines.clipTo(clip);
            for (int n = 0; n < 400; ++n) {
                const QString text = QString::number(n % 7 == 0 ? n * 37 : n % 100);
                QPointF at(x(random), y(random));
                at = QPointF(std::floor(at.x()) + fractions[size_t(n) % fractions.size()],
                             std::floor(at.y()) + fractions[size_t(n / 3) % fractions.size()]);
                const AliasedTexts::Text* laidOut = shared->text(text);
                ASSERT_TRUE(laidOut);
                ASSERT_TRUE(laidOut->pictured);
                EXPECT_EQ(laidOut->width, painted.width(text)) << text.toStdString();
                painted.draw(painter, at, text);
                AliasedTexts::draw(lines, at, *laidOut, kFigures);
            }
            painter.end();
            EXPECT_EQ(differingPixels(byPainter, byGlyphs), 0);
        }
    }
}

// Threads asking at once, each in an order of its own, for texts not made yet each get the one
// text made for the process.
TEST(AliasedTexts, ThreadsAskingAtOnceShareOneText)
{
    AliasedTexts* shared = AliasedTexts::of(soundingFont(kSoundingMetresPixels));
    ASSERT_TRUE(shared);
    constexpr int kThreads = 6, kTexts = 60;
    std::vector<std::vector<const AliasedTexts::Text*>> got(kThreads, std::vector<const AliasedTexts::Text*>(kTexts));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTexts; ++i) {
                const int text = (i * 7 + t * 11) % kTexts;
                got[size_t(t)][size_t(text)] = shared->text(QString::number(5000 + text));
            }
        });
    for (std::thread& t : threads) t.join();
    std::set<const AliasedTexts::Text*> all;
    for (int text = 0; text < kTexts; ++text) {
        ASSERT_TRUE(got[0][size_t(text)]);
        for (int t = 1; t < kThreads; ++t) EXPECT_EQ(got[size_t(t)][size_t(text)], got[0][size_t(text)]) << text;
        all.insert(got[0][size_t(text)]);
    }
    EXPECT_EQ(all.size(), size_t(kTexts));
}

}  // namespace
}  // namespace ce
