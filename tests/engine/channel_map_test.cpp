/*
 * Checks how a ChannelMap built from a CGlobalData gives each channel a kind and a number. The
 * cases plug unit codes into the racks and slots of the I/O table, build the map from it, and read
 * a stretch of channels back as a string of letters. They go from the areas of a bare model
 * through the walk over slots, masters and special units to the two ways in which C200H numbers
 * its channels.
 */
#include "engine/channel_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "tests/support/controllers.h"

namespace zelvor {
namespace {

using test::Controllers;

// A letter for each channel: X input, Y output, x and y those of a special unit, M internal, S system, * mixed, - none.
std::string Kinds(const ChannelMap& map, int first, int count) {
    std::string kinds;
    for (int channel = first; channel < first + count; ++channel) {
        const ChannelKind kind = map[channel].kind;
        // None is caught before the string is indexed. The other kinds index it by their
        // enumerator value, so the letters must stay in the order of ChannelKind.
        kinds += kind == ChannelKind::None ? '-' : "XYxyMS?*"[static_cast<int>(kind)];
    }
    return kinds;
}

std::vector<int> Numbers(const ChannelMap& map, std::vector<int> channels) {
    for (int& channel : channels) channel = map[channel].number;
    return channels;
}

void PlugSpecialUnit(IoTable& io, int slot, uint8_t code, uint8_t unit, uint8_t outputs, uint8_t inputs) {
    io.unit_codes[0][slot] = code;
    io.unit_numbers[0][slot] = unit;
    io.output_words[0][slot] = outputs;
    io.input_words[0][slot] = inputs;
}

TEST(ChannelMap, WithoutUnitsHoldsTheAreasOfTheModel) {
    const struct {
        const char* model;
        int first;
        std::string kinds;
    } cases[] = {
        {"C1000H", 235, "MMSS"}, {"C1000H", 254, "SSMM"}, {"C1000H", 510, "MM--"}, {"C200H", 234, "MMSS"},
        {"C200H", 254, "SSMM"},  {"C200HS", 234, "MMSS"}, {"C200HS", 298, "SSMM"}, {"C200HS", 510, "MM--"},
        {"CJ1M", -2, "--YY"},    {"CS1H", 998, "YY--"},
    };
    // The four letters straddle a border: the system area starts at 237 on C1000H but at 236 on
    // C200H. Channels -2 and 1000 show that a number outside the map answers None.
    for (const auto& c : cases) {
        const ChannelMap map(Controllers(c.model));
        EXPECT_EQ(Kinds(map, c.first, 4), c.kinds) << c.model << " from " << c.first;
    }
}

// Each unit is followed by a 16-point input unit, which shows how far the walk has come.
TEST(ChannelMap, EachUnitTakesItsChannels) {
    const struct {
        uint8_t code;
        std::string cs_cj, c1000h;
    } cases[] = {
        {0x00, "XY", "XM"},         {0x01, "YXY", "MXM"},       {0x02, "YYXY", "MMXM"},     {0x03, "YYYYXY", "MMMMXM"},
        {0x04, "XY", "XM"},         {0x11, "XXY", "XXM"},       {0x12, "XXXY", "XXXM"},     {0x13, "XXXXXY", "XXXXXM"},
        {0x14, "XXXXXXXY", "XM"},   {0x15, "XXXXXXXXXY", "XM"}, {0x16, "XXXXY", "XM"},      {0x21, "YXY", "YXM"},
        {0x22, "YYXY", "YYXM"},     {0x23, "YYYYXY", "YYYYXM"}, {0x24, "YYYYYYXY", "XM"},   {0x25, "YYYYYYYYXY", "XM"},
        {0x26, "XY", "XM"},         {0x31, "YXXY", "XM"},       {0x32, "YYXXXY", "YXXM"},   {0x33, "YYXXXY", "YYXXXM"},
        {0x34, "XY", "XM"},         {0x36, "YYYXXXXY", "XM"},   {0x41, "XY", "xXM"},        {0x42, "XY", "xxXM"},
        {0x43, "xxxxXY", "xxxxXM"}, {0x44, "xxxxxxXY", "XM"},   {0x45, "xxxxxxxxXY", "XM"}, {0x46, "xxxXY", "XM"},
        {0x51, "XY", "yXM"},        {0x52, "XY", "yyXM"},       {0x53, "yyyyXY", "yyyyXM"}, {0x61, "XY", "XM"},
        {0x62, "XY", "yxXM"},       {0x63, "yyxxXY", "yyxxXM"}, {0x71, "XY", "xXM"},
    };
    // Unused channels are Y on CS and CJ but M on C2000H. For 0x22, YYXY is two output channels,
    // the X of the following unit and an untouched Y. For 0x14 on C2000H, XM means that the unit
    // took nothing.
    for (const auto& c : cases) {
        for (const auto& [model, kinds] : {std::pair("CJ2M", c.cs_cj), {"CS1G", c.cs_cj}, {"C2000H", c.c1000h}}) {
            CGlobalData global = Controllers(model);
            global.Params.io.unit_codes[0] = {c.code, 0x11};
            EXPECT_EQ(Kinds(ChannelMap(global), 0, static_cast<int>(kinds.size())), kinds)
                << model << " unit " << std::hex << int{c.code};
        }
    }
}

TEST(ChannelMap, WalksOnlyTheRacksAndSlotsOfTheGroup) {
    // The second unit sits one slot further, so a walk that goes too far shows another X. C200H
    // counts empty slots, which puts rack 2, slot 9 at 2 * 10 + 9 = 29; on CS1H and C1000H they
    // take nothing, and the unit in rack 7 gets channel 0.
    const auto kinds = [](const char* model, int rack, int last_slot, int first) {
        CGlobalData global = Controllers(model);
        global.Params.io.unit_codes[rack][last_slot] = 0x11;
        global.Params.io.unit_codes[rack][last_slot + 1] = 0x11;
        return Kinds(ChannelMap(global), first, 2);
    };
    EXPECT_EQ(kinds("CS1H", 7, 9, 0), "XY");
    EXPECT_EQ(kinds("C1000H", 7, 7, 0), "XM");
    EXPECT_EQ(kinds("C200H", 2, 9, 29), "XM");
    EXPECT_EQ(kinds("C200H", 3, 0, 30), "MM");
}

// A special unit starts at 100 + 10 * its unit number, whatever its slot: number 7 starts at 170.
// 0x42 uses just its three input words and 0x51 just its two output words, while 0x61 takes both,
// outputs first.
TEST(ChannelMap, SpecialUnitsLieAtTheirUnitNumber) {
    for (const auto& [model, kinds] : {std::pair("CS1H", "xxxYYYYYYYyyYYYYYYYYyyxxxY"),  //
                                       {"C200HE", "xxxMMMMMMMyyMMMMMMMMyyxxxM"}}) {
        CGlobalData global = Controllers(model);
        PlugSpecialUnit(global.Params.io, 0, 0x61, 9, 2, 3);
        PlugSpecialUnit(global.Params.io, 1, 0x42, 7, 2, 3);
        PlugSpecialUnit(global.Params.io, 2, 0x51, 8, 2, 3);
        EXPECT_EQ(Kinds(ChannelMap(global), 170, 26), kinds) << model;
    }
}

TEST(ChannelMap, C1000HMastersTakeTheSlaveRacksInTurn) {
    CGlobalData global = Controllers("C1000H");
    IoTable& io = global.Params.io;
    io.unit_codes[0] = {0x82, 0x41, 0x81, 0x84, 0x84, 0x11};  // the last master finds only one rack left
    io.slave_unit_codes[0] = {0x11, 0x41, 0x01};              // a slave rack has no special units
    io.slave_unit_codes[1][15] = 0x32;
    io.slave_unit_codes[2] = {0x22};
    io.slave_unit_codes[7] = {0x21};
    // 0x82 takes slave racks 0 and 1 (XM, YX), 0x41 gives x, and 0x81 takes rack 2 (YY). The first
    // 0x84 uses up the empty racks 3 to 6, the second gets rack 7 (Y), and 0x11 adds the X.
    EXPECT_EQ(Kinds(ChannelMap(global), 0, 10), "XMYXxYYYXM");
}

TEST(ChannelMap, AWalkNeverLeavesTheChannelsOfTheSource) {
    CGlobalData global = Controllers("C1000H");
    // The slave racks alone fill 8 * 16 * 4 = 512 channels, so the 0x13 behind the masters starts
    // past the end and must add nothing.
    global.Params.io.unit_codes[0] = {0x84, 0x84, 0x13};
    for (auto& rack : global.Params.io.slave_unit_codes) rack.fill(0x13);
    EXPECT_EQ(Kinds(ChannelMap(global), 510, 4), "XX--");

    global = Controllers("CS1H");
    PlugSpecialUnit(global.Params.io, 0, 0x41, 89, 0, 255);
    EXPECT_EQ(Kinds(ChannelMap(global), 998, 4), "xx--");
}

TEST(ChannelMap, C200HKeepsTheRelayNumbers) {
    CGlobalData global = Controllers("C200HX");
    IoTable& io = global.Params.io;
    io.unit_codes[0] = {0x12, 0x11, 0x02, 0x21, 0x01, 0x31, 0x41, 0x33, 0x22, 0x32};  // 0x02 takes no slot channel
    io.unit_codes[1] = {0x13, 0x23, 0x11};
    io.slave_unit_codes[0] = {0x11, 0x01, 0x21, 0x31, 0x62};
    io.slave_unit_numbers[0][4] = 2;
    io.slave_output_words[2] = 1;
    io.slave_input_words[2] = 2;
    io.slave_unit_codes[4] = {0x92, 0x01, 0xA1, 0xB2, 0xB3};
    io.slave_unit_codes[5] = {0x11};  // there are only five slave racks
    const ChannelMap map(global);
    // Since 0x02 does not advance the slot count, 0x21 behind it lands on channel 2. The shift
    // carries into the next rack, where 0x11 in slot 2 gets 11 instead of 12.
    EXPECT_EQ(Kinds(map, 0, 13), "MXYM*MMMMMMXM");
    EXPECT_EQ(Kinds(map, 30, 19), "XXYYXXYYYXXXXXYYYYM");
    EXPECT_EQ(Kinds(map, 50, 5), "XMY*M");
    // Slave rack 4 starts at 50 + 4 * 10 = 90. Its 0x01 takes nothing, so the 0xA1 behind it
    // follows at 92.
    EXPECT_EQ(Kinds(map, 90, 11), "XXYYXYYXXMM");
    EXPECT_EQ(Kinds(map, 120, 4), "yxxM");
    for (int channel = 0; channel < 512; ++channel) ASSERT_EQ(map[channel].number, channel);
}

TEST(ChannelMap, C200HPacksTheChannelsInSlotOrder) {
    CGlobalData global = Controllers("C200HX");
    IoTable& io = global.Params.io;
    io.fixed_address = 1;
    io.unit_codes[0] = {0x12, 0x11, 0x02, 0x01, 0x32, 0, 0, 0, 0x21};
    PlugSpecialUnit(io, 5, 0x42, 1, 5, 5);  // the code gives the size, not the word counts
    PlugSpecialUnit(io, 6, 0x61, 2, 5, 5);
    PlugSpecialUnit(io, 7, 0x62, 3, 5, 5);
    io.slave_unit_codes[0] = {0x11};
    const ChannelMap map(global);
    EXPECT_EQ(Kinds(map, 0, 7), "XMMMMYM");
    EXPECT_EQ(Kinds(map, 30, 5), "XXYXM");
    EXPECT_EQ(Kinds(map, 110, 3) + Kinds(map, 120, 3) + Kinds(map, 130, 3), "xxMyMMyxM");
    EXPECT_EQ(Kinds(map, 50, 1), "M");
    // The channels stand in the order of the slots that own them, so their numbers must run
    // without a gap: 0x12 in slot 0 has channels 30 and 31 but numbers 0 and 1. The empty slot 9,
    // channel 6, still uses up number 12.
    EXPECT_EQ(Numbers(map, {30, 31, 0, 1, 32, 33, 110, 111, 120, 130, 131, 5, 6}),
              (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // The empty slots' channels 1 and, on the racks behind, 7 to 26 take 3 and 13 to 32, where the internal relay
    // channels 2 to 4 and 27 on keep their own.
    std::vector<int> shared;
    for (int word = 0; word < ChannelMap::kChannels; ++word) {
        if (map.IsSharedInternalWord(word)) shared.push_back(word);
    }
    // A word is shared when two internal channels end on the same number. Numbers 2 and 4 went to
    // an input and an output, and channels 30 to 32 belong to units, which leaves 3 and 27 to 29.
    EXPECT_EQ(shared, (std::vector{3, 27, 28, 29}));
}

TEST(ChannelMap, InitForgetsTheSourceBefore) {
    CGlobalData global = Controllers("CS1H");
    const Texts texts;
    const InstructionSet no_instructions{};
    CCtoJConv engine(global, texts, no_instructions);
    for (const char* model : {"CS1H", "C200HX", "C200H"}) {
        global.SetSourceModel(model);
        engine.Init();
    }
    EXPECT_EQ(Kinds(engine.Channels(), 256, 744), std::string(256, 'M') + std::string(488, '-'));
}

}  // namespace
}  // namespace zelvor
