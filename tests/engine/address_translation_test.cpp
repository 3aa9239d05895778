/*
 * Checks how addresses of the source controllers translate into an area code and a number on the
 * target. Every case goes through Check(), which writes a result as "code:number", or "refused" if
 * there is none. For areas addressed by bit, the number is 16 times the channel plus the bit;
 * timers, counters and data memory use their own number. Each test takes one controller setup and
 * one kind of operand, pairing the last valid address of an area with the first one beyond it.
 */
#include "engine/address_translation.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/support/controllers.h"

namespace zelvor {
namespace {

using T = AddressTranslator;
using Translation = T::Translated (T::*)(std::string_view) const;
using test::PackedC200HX;
using test::WiredCJ2H;

// An address, and its area code and number.
using Cases = std::initializer_list<std::pair<const char*, const char*>>;
using Refused = std::initializer_list<const char*>;

// Takes the method as a pointer to member, so one table can run through several translations. The
// channel map is built here from global, so parameters must be set before the call.
void Check(const CGlobalData& global, Translation translation, Cases cases, Refused refused = {}) {
    const ChannelMap channels(global);
    const auto translate = [&](const char* text) {
        const auto target = (T(global, channels).*translation)(text);
        return target ? fmt::format("{}:{}", static_cast<int>(target->code), target->number) : "refused";
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(translate(text), expected) << text;
    for (const char* text : refused) EXPECT_EQ(translate(text), "refused") << text;
}

// clang-format off
TEST(AddressTranslation, CSeriesChannels) {
    // The packed channels 0, 1, 2, 110 and 111 land on consecutive target channels 2 to 6: "1"
    // gives 3 * 16 = 48 and "110" gives 5 * 16 = 80. DM6655 stays 6655, as data memory is counted
    // in words. A bare area name such as "HR" means its channel 0.
    Check(PackedC200HX(), &T::ConvertChannelC,
          {{"000", "0:32"}, {"1", "1:48"}, {"2", "1:64"}, {"110", "1:80"}, {"111", "0:96"}, {"511", "2:8176"},
           {"237", "0:3792"}, {"HR99", "3:1584"}, {"LR63", "5:1008"}, {"TIM511", "6:511"}, {"CNT511", "7:511"},
           {"DM6655", "8:6655"}, {"HR", "3:0"}, {"DM", "8:0"}},
          {"512", "HR100", "LR64", "TIM512", "CNT512", "DM6656", "HR1A", "1.05", "EM1", "AR1", "*DM1", "#1", "", "EM",
           "*DM"});
    // Comments stop earlier than operands: 237 is refused here but accepted above.
    Check(PackedC200HX(), &T::ConvertCommentChannel, {{"236", "0:3776"}, {"DM300", "8:300"}}, {"237", "300"});
}

TEST(AddressTranslation, CSeriesBits) {
    // Channel 0 starts at 32, so 0.05 gives 37. Channel 2 is split at bit 8: 2.07 and 2.08 have
    // the consecutive numbers 71 and 72 but different codes. Bits end at 15, hence "12.16" is
    // refused. Flags such as 255.04 go to fixed places outside this arithmetic.
    Check(PackedC200HX(), &T::ConvertBitC,
          {{"0.05", "0:37"}, {"1.15", "1:63"}, {"2.07", "1:71"}, {"2.08", "0:72"}, {"200.03", "2:3203"},
           {"253.13", "9:400"}, {"255.03", "9:0"}, {"255.04", "21:5001"}, {"254.02", "21:5005"}, {"254.04", "21:5006"},
           {"254.05", "21:5007"}, {"HR100.01", "3:1601"}, {"H10.01", "3:161"}, {"LR1.02", "5:18"}, {"W10.00", "20:160"},
           {"HR.05", "3:5"}},
          {"255.08", "512.00", "1000.00", "12", "12.", "12.16", "1.2.3", "L1.00", "AR1.00", "A200.11", "TIM1", "DM1.00",
           "D1.00", ".05", "HR", "HR."});
}

TEST(AddressTranslation, CSeriesCommentBits) {
    // The same flag has another code in a comment: 255.04 gives 2:5001 here and 21:5001 as an
    // operand. HR100.00 is refused here, although ConvertBitC() takes HR100.01.
    Check(PackedC200HX(), &T::ConvertCommentBit,
          {{"2.08", "0:72"}, {"511.15", "2:8191"}, {"255.04", "2:5001"}, {"HR99.15", "3:1599"}, {"LR63.00", "5:1008"},
           {"TIM511", "6:511"}, {"CNT5", "7:5"}, {"DM6655", "8:6655"}, {"EM6655", "11:6655"}},
          {"512.00", "HR100.00", "LR64.00", "TIM512", "DM6656", "EM6656", "HR1", "H1.00", "W1.00", "TIMEUP"});
    // On this controller 255 is the last channel.
    Check(test::Controllers("C200H"), &T::ConvertCommentBit, {{"255.00", "9:410"}}, {"256.00"});
}

TEST(AddressTranslation, CsCjChannels) {
    // Operands and comments must agree on channels, so both run through one table. Channels from
    // 1000 are an area counted from its own start: 1511 gives 511 * 16 = 8176.
    for (Translation translation : {&T::ConvertChannelCJ, &T::ConvertCommentChannel}) {
        Check(WiredCJ2H(), translation,
              {{"0", "0:0"}, {"4", "0:64"}, {"511", "1:8176"}, {"1000", "5:0"}, {"1511", "5:8176"}, {"H200", "3:3200"},
               {"W10", "20:160"}, {"T4095", "6:4095"}, {"T7", "6:7"}, {"C4095", "7:4095"}, {"D32767", "8:32767"},
               {"E32767", "11:32767"}, {"CF004", "21:5001"}, {"CF000", "21:5008"}, {"CF113", "9:400"}, {"H", "3:0"},
               {"W", "20:0"}, {"D", "8:0"}, {"CF", "21:5008"}},
              {"512", "1512", "H512", "W512", "T4096", "C4096", "D32768", "E32768", "CF103", "CF011", "A262", "L1",
               "1.00", "*D1", "E0_100", "DR1", "L", "*D"});
    }
    // A smaller target CPU shortens the areas to 128 channels: H127 is the last, and 128 and 1128
    // are refused likewise.
    Check(WiredCJ2H("JA1"), &T::ConvertChannelCJ, {{"H127", "3:2032"}}, {"H128", "128", "1128"});
}

TEST(AddressTranslation, CsCjBits) {
    // W10.00 has code 2 as a bit but W10 has code 20 as a channel, with the same number 160. A bit
    // of data memory gives its word, so D100.05 and D100 are both 8:100.
    for (Translation translation : {&T::ConvertBitCJ, &T::ConvertCommentBit}) {
        Check(WiredCJ2H(), translation,
              {{"0.05", "0:5"}, {"511.15", "1:8191"}, {"1001.03", "5:19"}, {"H1.01", "3:17"}, {"W10.00", "2:160"},
               {"A200.11", "9:402"}, {"A402.04", "9:51"}, {"A402.09", "9:61"}, {"CF004", "2:5001"}, {"CF104", "9:414"},
               {"T4095", "6:4095"}, {"C9", "7:9"}, {"D100", "8:100"}, {"D100.05", "8:100"}, {"E100.05", "11:100"},
               {"CF004.0", "2:5001"}, {"CF004.15", "2:5001"}, {"H.05", "3:5"}},
              {"512.00", "1512.00", "H512.00", "W512.00", "5", "W10", "A200.10", "CF103", "CF99999999", "T4096",
               "Door", "H"});
    }
}
// clang-format on

TEST(AddressTranslation, FlagsFollowTheirSubstitute) {
    // With the substitute starting at 100, the equal flag is 100 + 2 on whichever device is
    // chosen; only the code changes.
    const std::pair<Device, const char*> cases[] = {{Device::L, "3:102"}, {Device::F, "4:102"}, {Device::B, "5:102"}};
    for (const auto& [device, equal_flag] : cases) {
        CGlobalData c = PackedC200HX(), cj = WiredCJ2H();
        c.Params.flag_substitute = cj.Params.flag_substitute = {device, 100};
        Check(c, &T::ConvertBitC, {{"255.06", equal_flag}});
        Check(cj, &T::ConvertBitCJ, {{"CF006", equal_flag}});
        // The flag keeps the same place when it is read as a channel.
        Check(cj, &T::ConvertChannelCJ, {{"CF006", equal_flag}});
    }
}

}  // namespace
}  // namespace zelvor
