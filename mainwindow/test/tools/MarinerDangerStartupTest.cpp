// The mariner danger look-ahead of the started program: own ship from RMC, 10 knots due north,
// and a danger line drawn a mile ahead. The look-ahead reaches as far as the anti-grounding
// check time chosen on the safety page: ten minutes reach the line, a tenth of a second does not.

#include <gtest/gtest.h>

#include <QComboBox>

#include <memory>

#include "alerts/AlarmManager.h"
#include "core/state/GlobalState.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"

namespace korvan::mainwindow {
namespace {

constexpr double kOwnLat = 38.8, kOwnLon = -76.4;
constexpr int kTenthOfASecondItem = 0, kTenMinutesItem = 10;  // cbFwd

class MarinerDangerStartup : public test::StartedWindowTest {
protected:
    // A danger line (kind 3, type 1) across own ship's course, `nm` nautical miles north of it.
    void DrawDangerLineAhead(double nm)
    {
        rec::RecordEngine& engine = form->MarinerObjectStore()->store.Engine();
        constexpr int32_t kId = 3001;
        const double lat = kOwnLat + nm / 60.0;
        const double lons[] = {kOwnLon - 0.02, kOwnLon + 0.02};
        for (int n = 0; n < 2; ++n) {
            objects::PointRecord p;
            p.id = kId;
            p.number = uint16_t(n + 1);
            p.lat = int32_t(lat * 600000);
            p.lon = int32_t(lons[n] * 600000);
            ASSERT_EQ(engine.InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
        }
        objects::IdRecord h;
        h.kind = objects::kKindLine;
        h.id = kId;
        h.count = 2;
        h.type = 1;
        h.lat1 = int32_t(lat * 600000);
        h.lon1 = int32_t(lons[0] * 600000);
        ASSERT_EQ(engine.InsertRecord(objects::kIdFile, rec::Bytes(h)), 0);
    }
    bool LookAheadRaisesTheAlarm(int checkTimeItem)
    {
        form->cbFwd->setCurrentIndex(checkTimeItem);
        form->cbFwdChange(form->cbFwd);
        loop::RequestMarinerDangerLookAhead();
        core::NetworkChannelTexts[0].text = test::Rmc(kOwnLat, kOwnLon, 0.0);
        form->iTimers1Timer1(nullptr);
        return alerts::TheAlarmManager->IsAlertActive(tagALARM_TYPES::AT_MARINERS_DANGER);
    }
    std::unique_ptr<TForm1> form;
};

TEST_F(MarinerDangerStartup, TheLookAheadReachesAsFarAsTheCheckTimeChosen)
{
    StartWithRmcPosition(form);
    for (int pass = 0; pass < 25; ++pass) {
        core::NetworkChannelTexts[0].text = test::Rmc(kOwnLat, kOwnLon, 0.0);
        form->iTimers1Timer1(nullptr);
    }
    ASSERT_TRUE(form->MainLoopWork().ownShip.State().known);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    DrawDangerLineAhead(1.0);

    EXPECT_FALSE(LookAheadRaisesTheAlarm(kTenthOfASecondItem)) << "a metre ahead";
    EXPECT_TRUE(LookAheadRaisesTheAlarm(kTenMinutesItem)) << "1.7 NM ahead at 10 knots";
}

}  // namespace
}  // namespace korvan::mainwindow
