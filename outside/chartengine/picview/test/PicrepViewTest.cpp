// The picture view: files shown, decoded off the main thread and kept for the next showing,
// zoom and shading, and what it says of files it does not show.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <string>

#include "outside/chartengine/picview/PicrepView.h"
#include "outside/chartengine/picview/test/TiffPages.h"
#include "tests/TestSupport.h"

namespace ce::picview {
namespace {

using korvan::win::DISP_E_MEMBERNOTFOUND;
using korvan::win::DISP_E_TYPEMISMATCH;
using korvan::win::E_FAIL;
using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

// Waits for the worker's result; the bound only keeps a broken decode from hanging the run.
bool Until(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 30000) {
        // The worker's result arrives as a queued call, and no event loop runs in the tests.
        // Waiting for the pool alone would leave the view in Decoding; processEvents is what
        // delivers the result.
        QThreadPool::globalInstance()->waitForDone(10);
        QCoreApplication::processEvents();
    }
    return condition();
}

// Holds a view and a folder for its files. The view is declared last and so destroyed first, while
// the folder still exists.
class PicrepView : public ::testing::Test {
protected:
    PicrepView()
    {
        // This size puts the middle of the view at (100, 80), the point Centre reads.
        view.resize(200, 160);
        QPalette dark = view.palette();
        // A white background can be told apart from the colours the test pictures use.
        dark.setColor(QPalette::Window, Qt::white);
        view.setPalette(dark);
    }

    std::string Write(const char* name, const QByteArray& bytes) const
    {
        return home.write(name, bytes.toStdString()).string();
    }
    // PNG is lossless and the image has no alpha, so colours can be compared exactly after
    // drawing.
    std::string Png(const char* name, QColor colour, QSize size = {40, 30}) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = (home / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // grab renders through paintEvent, so the view need not be on screen.
    QColor Centre() { return view.grab().toImage().pixelColor(100, 80); }
    // Looks at every pixel, so a trace of the picture is found wherever it is drawn.
    bool Drawn(QColor colour)
    {
        const QImage grab = view.grab().toImage();
        for (int y = 0; y < grab.height(); ++y)
            for (int x = 0; x < grab.width(); ++x)
                if (grab.pixelColor(x, y) == colour) return true;
        return false;
    }
    HRESULT Show(const std::string& path) { return view.set_Property(PRV_IMAGEFILE, Variant(path)); }
    // Waits for the end of Decoding rather than for Shown, so a picture that fails gives false at
    // once and not after the full 30 seconds.
    bool Shown() { return Until([&] { return view.State() != PictureState::Decoding; }) && view.State() == PictureState::Shown; }

    korvan::test::TempProgramFolder home;
    TXPICREPView view;
};

TEST_F(PicrepView, ShowsAFileOnceDecodedAndAgainAtOnceAfterAClear)
{
    const std::string red = Png("red.png", Qt::red);
    EXPECT_EQ(Show(red), S_OK);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Centre(), QColor(Qt::red));
    Variant file;
    EXPECT_EQ(view.get_Property(PRV_IMAGEFILE, file), S_OK);
    EXPECT_EQ(file, Variant(red));

    // The inspector clears and hands the same path on every tick: no new decode.
    EXPECT_EQ(view.set_Property(PRV_IMAGEFILE, Variant()), S_OK);
    EXPECT_EQ(view.State(), PictureState::Empty);
    EXPECT_EQ(Centre(), QColor(Qt::white));
    EXPECT_EQ(Show(red), S_OK);
    // No events are processed after Show, so this state can only come from the kept result.
    EXPECT_EQ(view.State(), PictureState::Shown) << "without waiting";
    EXPECT_EQ(view.DecodesBegun(), 1u);
    EXPECT_EQ(Centre(), QColor(Qt::red));

    // Another file replaces it.
    EXPECT_EQ(Show(Png("blue.png", Qt::blue)), S_OK);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Centre(), QColor(Qt::blue));
}

// Nothing in the loop processes events, so the result cannot reach the view there. Each repeated
// Show has to find the path in pendingPath_, and the count of decodes stays at 1.
TEST_F(PicrepView, ATickDuringTheDecodeDoesNotBeginItAgain)
{
    const std::string green = Png("green.png", Qt::green);
    EXPECT_EQ(Show(green), S_OK);
    for (int tick = 0; tick < 5; ++tick) {
        EXPECT_EQ(view.set_Property(PRV_IMAGEFILE, Variant()), S_OK);
        EXPECT_EQ(Show(green), S_OK);
    }
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Centre(), QColor(Qt::green));
    EXPECT_EQ(view.DecodesBegun(), 1u);
}

TEST_F(PicrepView, ZoomAndShading)
{
    ASSERT_EQ(Show(Png("grey.png", QColor(200, 200, 200), {20, 20})), S_OK);
    ASSERT_TRUE(Shown());
    Variant zoom;
    ASSERT_EQ(view.get_Property(PRV_ZOOM, zoom), S_OK);
    EXPECT_EQ(zoom, Variant(int32_t(100)));
    // 20 pixels at 100 % leave the point 30 pixels right of the centre white; at 400 % it is picture.
    EXPECT_EQ(view.grab().toImage().pixelColor(130, 80), QColor(Qt::white));
    EXPECT_EQ(view.set_Property(PRV_ZOOM, Variant(int32_t(400))), S_OK);
    // At 400 % the 20 pixels become 80 and span x from 60 to 140, which takes in 130; at 100 %
    // they end at 110.
    EXPECT_EQ(view.grab().toImage().pixelColor(130, 80), QColor(200, 200, 200));
    // Values at or below zero are kept as given and drawn at the smallest size.
    EXPECT_EQ(view.set_Property(PRV_ZOOM, Variant(int32_t(0))), S_OK);
    ASSERT_EQ(view.get_Property(PRV_ZOOM, zoom), S_OK);
    EXPECT_EQ(zoom, Variant(int32_t(0)));
    EXPECT_EQ(view.set_Property(PRV_ZOOM, Variant("wide")), DISP_E_TYPEMISMATCH);
    // The refused text left the zoom at 0, so it goes back to 100 for the centre to show the
    // picture again in the shading checks.
    EXPECT_EQ(view.set_Property(PRV_ZOOM, Variant(int32_t(100))), S_OK);

    EXPECT_EQ(view.SetPalIdxShading(0, 90), S_OK);
    const QColor shaded = Centre();
    // Alpha 229 leaves 26/255 of 200, about 20; the tolerance of 2 covers rounding in the blend.
    EXPECT_NEAR(shaded.red(), 200 / 10, 2) << "a tenth of its brightness";
    EXPECT_EQ(view.SetPalIdxShading(0, 75), S_OK);
    // 75 gives alpha 191, which leaves 64/255 of 200, about 50.
    EXPECT_NEAR(Centre().red(), 200 / 4, 2);
    EXPECT_EQ(view.SetPalIdxShading(0, 0), S_OK);
    EXPECT_EQ(Centre(), QColor(200, 200, 200));
    EXPECT_EQ(view.SetPalIdxShading(0, 400), S_OK);
    EXPECT_EQ(view.ShadingPercent(), 100);
    // A refused palette index must leave the shading as it was, here at 100.
    EXPECT_EQ(view.SetPalIdxShading(3, 10), E_INVALIDARG);
    EXPECT_EQ(view.ShadingPercent(), 100);
    Variant unknown;
    EXPECT_EQ(view.get_Property(7, unknown), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(view.set_Property(7, Variant(int32_t(1))), DISP_E_MEMBERNOTFOUND);
}

// Each page is 4 x 4 pixels by default, so the drawn page spans 98 to 102 across and 78 to 82 down
// and still covers the centre.
TEST_F(PicrepView, ATiffShowsItsFirstPage)
{
    using test::TiffFile;
    const std::string pages = Write("two.tif", TiffFile({{QColor(Qt::red)}, {QColor(Qt::blue)}}));
    ASSERT_EQ(Show(pages), S_OK) << "the TIFF plugin is qt6-image-formats-plugins";
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Centre(), QColor(Qt::red));
}

TEST_F(PicrepView, FilesItDoesNotShowAreNamedAndRefused)
{
    using test::TiffFile;
    using test::TiffPage;
    struct Case {
        const char* name;
        std::string path;
        PictureState state;
        const char* text;
    };
    TiffPage huge{QColor(Qt::red)};
    // Only the declared size is huge; the file holds 4 x 4 pixels. 60000 x 60000 x 4 bytes is 14.4
    // billion against a limit of about 268 million, so the header alone decides.
    huge.declaredWidth = huge.declaredHeight = 60000;
    const Case cases[] = {
        {"a text", Write("notes.tif", "Notice to mariners 12/2026\n"), PictureState::Unreadable,
         "The picture cannot be read."},
        {"an empty file", Write("empty.tif", QByteArray()), PictureState::Unreadable, "The picture cannot be read."},
        {"a missing file", (home / "gone.tif").string(), PictureState::Unreadable, "The picture cannot be read."},
        {"a TIFF cut short", Write("cut.tif", TiffFile({{QColor(Qt::red), 64, 64}}).left(200)), PictureState::Unreadable,
         "The picture cannot be read."},
        {"a small TIFF declaring a huge size", Write("huge.tif", TiffFile({huge})), PictureState::TooLarge,
         "The picture is too large to show (60000 x 60000 pixels)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HRESULT hr = Show(c.path);
        Until([&] { return view.State() != PictureState::Decoding; });
        // Taken after the first showing has settled. It need not rise for each file, since one
        // refused by its header begins no decode.
        const uint64_t decodes = view.DecodesBegun();
        EXPECT_EQ(view.State(), c.state);
        EXPECT_EQ(view.StateText().toStdString(), c.text);
        // Only this case has a fixed first answer. An unreadable file may fail at the header with
        // E_FAIL, or later on the worker after Show has already returned S_OK.
        if (c.state == PictureState::TooLarge) {
            EXPECT_EQ(hr, E_FAIL) << "refused before any decoding";
        }
        // Handed again on the next tick: the same answer without reading it again.
        EXPECT_EQ(view.set_Property(PRV_IMAGEFILE, Variant()), S_OK);
        // By now the failure is stored under this path, so the answer is E_FAIL whichever step
        // found it.
        EXPECT_EQ(Show(c.path), E_FAIL);
        EXPECT_EQ(view.State(), c.state);
        EXPECT_EQ(view.DecodesBegun(), decodes) << "not read again";
        EXPECT_FALSE(Drawn(Qt::red)) << "no part of the picture drawn, only the text";
    }
}

TEST(PicrepViewLifetime, AViewGoneBeforeItsDecodeEndsIsLeftAlone)
{
    korvan::test::TempProgramFolder home;
    // Large enough to make it likely that the decode is still running when the view is destroyed.
    QImage image(2000, 2000, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const std::string path = (home / "large.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    auto view = std::make_unique<TXPICREPView>();
    ASSERT_EQ(view->set_Property(PRV_IMAGEFILE, Variant(path)), S_OK);
    view.reset();
    // The order matters: the worker must first finish and post its call, then processEvents runs
    // that call with the view already gone. The test passes if the call does nothing.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    SUCCEED();
}

}  // namespace
}  // namespace ce::picview
