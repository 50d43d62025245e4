// The checks that the kill runs rely on: each must see the fault it is there for, and pass what the game really does.
#include <gtest/gtest.h>

#include "pilot/SaveCheck.h"

using nlohmann::json;
using Velmora::Pilot::SaveFaults;
using Velmora::Pilot::TransitionFaults;

namespace {

/// A save with slot 1 owning the default paint and, when given, one more upgrade with its purchase record.
json Save(int coins, int diamonds, const char* upgrade = nullptr) {
    // The coins, the diamonds and the upgrade vary between saves; the rest is the same in each, so
    // two saves differ only in what a case is about. A best place of 2 leaves room for both a
    // better and a worse one.
    json state = {{"PROFILE_DOLLARS", coins},
                  {"PROFILE_XP", 500},
                  {"qk.vc.amount", diamonds},
                  {"GARAGE_CARSLOT_ID_1_UNLOCKED", 1},
                  {"GARAGE_CARSLOT_ID_1_UPGRADECOUNT", upgrade ? 2 : 1},
                  {"GARAGE_CARSLOT_ID_1_UPGRADE_0", "PAINT_DEFAULT"},
                  {"MISSION_COMPLETIONCOUNT_MISSION_01", 1},
                  {"MISSION_RANKING_HIGHESTPLACE_MISSION_01", 2}};
    // The upgrade takes index 1, after the default paint, which is why the count above becomes 2.
    // Its record carries the same name, as in SHOP_PURCHASEINFO_CARSLOT1:ENGINE_1.
    if (upgrade) {
        state["GARAGE_CARSLOT_ID_1_UPGRADE_1"] = upgrade;
        std::string record = std::string("SHOP_PURCHASEINFO_CARSLOT1:") + upgrade;
        state[record] = 1;
        state[record + "_PAYWALLAVERTED"] = 0;
    }
    return state;
}

}  // namespace

TEST(SaveCheck, APurchaseRecordNeedsItsUpgradeInTheSlot) {
    EXPECT_TRUE(SaveFaults(Save(100, 0, "ENGINE_1")).empty());
    json torn = Save(100, 0, "ENGINE_1");
    // A count of 1 puts index 1 outside the slot's list, although the upgrade's own key and its
    // purchase record are both still in the save.
    torn["GARAGE_CARSLOT_ID_1_UPGRADECOUNT"] = 1;
    ASSERT_EQ(SaveFaults(torn).size(), 1u);
    EXPECT_NE(SaveFaults(torn)[0].find("ENGINE_1"), std::string::npos);
}

TEST(SaveCheck, ALaterStateKeepsTheProgressAndPaysOnlyForGoodsOrAFee) {
    // The fee of 150 is what makes the drop from 1000 to 850 coins a good step below; a drop of
    // 300 matches no fee and needs goods to show for it.
    const std::vector<int> fees = {0, 150};
    const json before = Save(1000, 50);
    struct Case {
        const char* Name;
        json After;
        const char* Fault;  ///< in the one fault expected; none for a good step
    };
    json lostXp = before, lostMatch = before, worsePlace = before, betterPlace = before, soldCar = before;
    lostXp["PROFILE_XP"] = 400;
    lostMatch["MISSION_COMPLETIONCOUNT_MISSION_01"] = 0;
    worsePlace["MISSION_RANKING_HIGHESTPLACE_MISSION_01"] = 3;
    betterPlace["MISSION_RANKING_HIGHESTPLACE_MISSION_01"] = 1;
    soldCar["GARAGE_CARSLOT_ID_1_UNLOCKED"] = 0;
    // Ten diamonds fewer, with a boost to show for them. The same balance without the boost is one
    // of the faults below.
    json boost = Save(1000, 40);
    boost["GARAGE_CARBOOSTSTORAGE_BOOST_0"] = "NITRO";
    const Case cases[] = {
        {"the same state", before, nullptr},
        {"an upgrade bought", Save(700, 50, "ENGINE_1"), nullptr},
        {"a boost bought", boost, nullptr},
        {"an entry fee paid", Save(850, 50), nullptr},
        {"a better place", betterPlace, nullptr},
        {"coins gone for nothing", Save(700, 50), "a charge without goods"},
        {"diamonds gone for nothing", Save(1000, 40), "a charge without goods"},
        {"experience lost", lostXp, "experience"},
        {"a finished match lost", lostMatch, "a finished match"},
        {"a worse best place", worsePlace, "a best place"},
        {"a car lost", soldCar, "a car"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> faults = TransitionFaults(before, c.After, fees);
        // The message is built only when the check fails, so front() is not reached on an empty
        // list.
        if (!c.Fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "none" : faults.front());
        EXPECT_NE(faults[0].find(c.Fault), std::string::npos) << faults[0];
    }
    // The purchase undone with the coins left at 700: no charge is involved, yet both things that
    // vanished are reported, the upgrade first.
    std::vector<std::string> lost = TransitionFaults(Save(700, 50, "ENGINE_1"), Save(700, 50), fees);
    ASSERT_EQ(lost.size(), 2u) << "the upgrade and its record";
    EXPECT_NE(lost[0].find("an upgrade of slot 1 was lost"), std::string::npos);
}
