/*
 * Checks CGlobalData, which holds the chosen source and target, the conversion parameters and the
 * marks of what a program uses. Choosing a model sets its series and group, choosing a target sets
 * the device limits and CPU class, and the defaults are worked out from both. Usage is gathered
 * separately and lasts until ClearUsage.
 */
#include "engine/global_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/controllers.h"
#include "tests/support/hex.h"

namespace zelvor {
namespace {

using test::Controllers;

TEST(GlobalData, KnowsTheSourceModels) {
    const struct {
        Series series;
        Group group;
        std::vector<const char*> models;
    } families[] = {
        {Series::C, Group::C1000H, {"C1000H", "C2000H"}},
        {Series::C, Group::C200H, {"C200H"}},
        {Series::C200HS, Group::C200H, {"C200HS", "C200HE", "C200HE-Z", "C200HG", "C200HG-Z", "C200HX", "C200HX-Z"}},
        {Series::CsCj, Group::CJ, {"CJ1G-H", "CJ1H-H", "CJ1M", "CJ2H", "CJ2M"}},
        {Series::CsCj, Group::CS, {"CS1D-H", "CS1D-S", "CS1G", "CS1G-H", "CS1H", "CS1H-H"}},
        {Series::Unknown, Group::Unknown, {"C500", "c200h", "CJ1G", ""}},
    };
    // One object serves the whole table, so an unknown name must also wipe what the model before
    // it had set. The index runs on across the families from 1 for C1000H to 21 for CS1H-H, which
    // ties the order of the table to the order of the models; 0 means unknown. Names must match
    // exactly, including case and suffix.
    CGlobalData global;
    int index = 0;
    for (const auto& family : families) {
        for (const char* model : family.models) {
            global.SetSourceModel(model);
            EXPECT_EQ(global.GetModelIndex(), family.series == Series::Unknown ? 0 : ++index) << model;
            EXPECT_EQ(global.GetSourceSeries(), family.series) << model;
            EXPECT_EQ(global.GetSourceGroup(), family.group) << model;
        }
    }
}

TEST(GlobalData, KnowsTheTargetModels) {
    CGlobalData global;
    std::string classes;
    for (const char* model : {"JA1S", "JA1", "JA2", "JB3(R)", "JB4R", "JB5R", "JB5VR", "JB6R", "JB6VR"}) {
        ASSERT_TRUE(global.SetTargetCpu(model)) << model;
        classes += global.IsSmallCpu() ? 's' : global.IsProcessCpu() ? 'p' : '.';
    }
    EXPECT_EQ(classes, "sss...p.p");
    EXPECT_FALSE(global.SetTargetCpu("JB3"));
    // A refused name leaves the target as it was, here the last one that the loop set.
    EXPECT_EQ(global.TargetCpu().name, "JB6VR");
}

TEST(GlobalData, DeviceLimitsDependOnTheTarget) {
    using enum Device;
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"JA1S", {2048, 2048, 8192, 2048, 2048, 1024, 512, 512, 512, 11136, 1472, 0}},
        {"JA1", {2048, 2048, 8192, 2048, 2048, 1024, 512, 512, 512, 11136, 1472, 32768}},
        {"JB5VR", {8192, 8192, 8192, 8192, 8192, 2048, 2048, 1024, 1024, 12288, 6144, 32768}},
    };
    for (const auto& [target, expected] : cases) {
        const CGlobalData global = Controllers("CJ2H", target);
        std::vector<int> limits;
        // The devices are asked in the order of the columns above. JA1S and JA1 differ in the last
        // one alone, since JA1S has no R.
        for (Device device : {X, Y, M, L, B, F, T, ST, C, D, W, R}) limits.push_back(global.DeviceLimit(device));
        EXPECT_EQ(limits, expected) << target;
    }
}

// Passing a small target on the way to another changes nothing.
TEST(GlobalData, ASmallTargetWritesOutForPstopOnlyWhileItIsChosen) {
    // The replacement is worked out on each question and is not stored: Params keeps Pstop
    // throughout, so the move to JB3(R) brings it back without a new setting.
    CGlobalData global = Controllers("C200H", "JA1");
    EXPECT_EQ(global.ErrorModeOnTarget(ErrorMode::Pstop), ErrorMode::Out);
    EXPECT_EQ(global.ErrorModeOnTarget(ErrorMode::Blank), ErrorMode::Blank);
    ASSERT_TRUE(global.SetTargetCpu("JB3(R)"));
    EXPECT_EQ(global.Params.error_mode, ErrorMode::Pstop);
    EXPECT_EQ(global.ErrorModeOnTarget(ErrorMode::Pstop), ErrorMode::Pstop);
}

TEST(GlobalData, DefaultsDependOnSourceAndTarget) {
    const auto settings = [](const CGlobalData& global) {
        // Cuts off the tail of the image, from the error substitute at offset 1257 to the end.
        // Numbers are stored low byte first: 4D 88 13 is M and 0x1388, or 5000.
        return test::ToHex(global.DefaultParams().ToImage().substr(1257));
    };
    // M5000, PSTOP on every target, three options, M5001, M5100 and no contacts, D7000, and D7512 or D9000.
    EXPECT_EQ(settings(Controllers("C200HX")),
              "4D 88 13 00 01 00 00 00 01 00 00 00 00 00 00 00 4D 89 13 4D EC 13 00 00 44 58 1B 44 58 1D");
    EXPECT_EQ(settings(Controllers("CS1H-H", "JA2")),
              "4D 88 13 00 01 00 00 00 01 00 00 00 00 00 00 00 4D 89 13 4D EC 13 00 00 44 58 1B 44 28 23");

    CGlobalData global = test::PackedC200HX();
    global.Params.model_name = "C200HX";
    // Copied before the contact count is changed, so DefaultParams must restore the count while it
    // keeps the rest of the I/O table and empties only the unit codes.
    ConversionParameters expected = global.Params;
    expected.io.unit_codes = {};
    global.Params.mc_contact_count = 5;
    EXPECT_EQ(global.DefaultParams(), expected);
}

TEST(GlobalData, UsageOnlyWidensUntilItIsCleared) {
    CGlobalData global;
    global.UpdateUsedRange(Device::Y, 100, 16);
    global.UpdateUsedRange(Device::X, 50, 1);
    global.UpdateUsedRange(Device::DX, 60, 1);
    // X, Y and DX widen one common range: Y covers 100 to 115, X pulls the start down to 50, and
    // DX 60 already lies inside.
    EXPECT_EQ(global.UsedRange(Device::X), (DeviceRange{50, 115}));
    EXPECT_FALSE(global.UsedRange(Device::M).IsUsed());

    global.TimerUseMarks[4095] = TimerUse::Counter;
    global.RetentiveTimerMarks.set(4095);
    global.CarryFlagUsed = global.EqualFlagUsed = true;
    global.ClearUsage();
    // The cleared range is inverted, so the first use that follows sets both ends by plain minimum
    // and maximum.
    EXPECT_EQ(global.UsedRange(Device::Y), (DeviceRange{65535, 0}));
    EXPECT_EQ(global.TimerUseMarks[4095], TimerUse::Unused);
    EXPECT_FALSE(global.RetentiveTimerMarks.any() || global.CarryFlagUsed || global.EqualFlagUsed);
}

}  // namespace
}  // namespace zelvor
