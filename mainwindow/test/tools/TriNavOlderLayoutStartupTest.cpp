// The older TriNav layout in the started program: a line sentence ($PRTNS kind "L" without the
// newer layout's extra field) becomes a two-point line object of the mariner object store in
// the line type 4, while what the officer is drawing stays as it was; with new_trinav_format on
// the same sentence stores nothing. A line sent again is not stored again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "mainwindow/test/StoredObjectAt.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "objects/TDbObj.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/recordengine/RecordEngine.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"

namespace korvan::mainwindow {
namespace {

class TriNavOlderLayoutStartup : public test::StartedWindowTest {
protected:
    void Start(const std::string& ini)
    {
        sentences::ResetDecoder();
        WriteMainIni(ini);
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        objects = form->MarinerObjectStore();
        ASSERT_NE(objects, nullptr);
        ASSERT_TRUE(objects->open);
    }
    void Feed(const std::string& sentence)
    {
        core::NetworkChannelTexts[0].text = sentences::WithNmeaChecksum(sentence) + "\r\n";
        form->iTimers1Timer1(nullptr);
    }
    std::vector<objects::IdRecord> Lines() const { return test::StoredObjectsOfKind(*form, objects::kKindLine); }
    bool PointAt(int32_t id, int number, objects::PointRecord& p) const
    {
        rec::RecordEngine& engine = objects->store.Engine();
        return engine.ReadEqual(objects::PointIndex, objects::StoreKey::Point(engine, id, number), rec::Bytes(p)) ==
               rec::kNoError;
    }
    ~TriNavOlderLayoutStartup() override { form.reset(); }

    std::unique_ptr<TForm1> form;
    MarinerObjects* objects = nullptr;
};

TEST_F(TriNavOlderLayoutStartup, ALineSentenceBecomesAStoredLine)
{
    Start("[Options]\nnew_trinav_format=0\n");
    const std::size_t before = Lines().size();
    // The officer is drawing a line of their own, at its third point.
    overlay::StoreDrawingState& drawing = objects->window.drawing;
    drawing.currentObjectId = 4321;
    drawing.pointNumber = 3;
    drawing.drawingColour = 2;

    Feed("$PRTNS,L,7,60.100000,5.000000,60.200000,5.100000");
    const std::vector<objects::IdRecord> lines = Lines();
    ASSERT_EQ(lines.size(), before + 1);
    const objects::IdRecord& line = lines.back();
    EXPECT_EQ(line.type, 4);
    objects::PointRecord first, second, third;
    ASSERT_TRUE(PointAt(line.id, 1, first));
    ASSERT_TRUE(PointAt(line.id, 2, second));
    EXPECT_FALSE(PointAt(line.id, 3, third));
    EXPECT_NEAR(ce::geo::nrm2deg(overlay::ChartPositionOf(first.lat, first.lon).lat), 60.1, 1e-4);
    EXPECT_NEAR(ce::geo::nrm2deg(overlay::ChartPositionOf(second.lat, second.lon).lon), 5.1, 1e-4);

    EXPECT_EQ(drawing.currentObjectId, 4321) << "the officer's line goes on";
    EXPECT_EQ(drawing.pointNumber, 3);
    EXPECT_EQ(drawing.drawingColour, 2);

    Feed("$PRTNS,L,7,91.0,5.0,60.2,5.1");  // a latitude beyond the pole: nothing
    EXPECT_EQ(Lines().size(), before + 1);

    // The system sends its line again and again: it stays one object, until it is deleted.
    Feed("$PRTNS,L,7,60.100000,5.000000,60.200000,5.100000");
    Feed("$PRTNS,L,7,60.100000,5.000000,60.200000,5.100000");
    EXPECT_EQ(Lines().size(), before + 1);
    objects->store.DeleteObject(objects::kKindLine, line.id);
    Feed("$PRTNS,L,7,60.100000,5.000000,60.200000,5.100000");
    EXPECT_EQ(Lines().size(), before + 1) << "deleted, then received again";
    Feed("$PRTNS,L,8,60.300000,5.000000,60.400000,5.100000");
    EXPECT_EQ(Lines().size(), before + 2) << "another line";
}

TEST_F(TriNavOlderLayoutStartup, TheNewerLayoutStoresNoLine)
{
    Start("[Options]\nnew_trinav_format=1\n");
    const std::size_t before = Lines().size();
    Feed("$PRTNS,L,7,60.100000,5.000000,60.200000,5.100000");
    EXPECT_EQ(Lines().size(), before);
}

}  // namespace
}  // namespace korvan::mainwindow
