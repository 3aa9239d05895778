/*
 * Checks the conversion of logic, complement, shift and rotate instructions on single words, and
 * of their 32-bit forms on CS/CJ. The lines of a table run through one converter, so the device
 * range it records can be checked afterwards. Refusals and a small CPU follow.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Logic, OnWords) {
    // A channel becomes sixteen relays, so HR3 starts at L48, 3 * 16, and K4 covers its four
    // digits. The number after the steps is the result expected in place of kConverted.
    LineConverter(kSeries1).Converts({
        {"ANDW(34) HR1 #00FF HR3",  "WAND K4L16 HFF K4L48",      4},
        {"ORW(35) HR1 HR2 HR3",     "WOR K4L16 K4L32 K4L48",     4},
        {"XORW(36) HR1 HR2 HR3",    "WXOR K4L16 K4L32 K4L48",    4},
        {"@XNRW(37) HR1 HR2 HR3",   "WXNRP K4L16 K4L32 K4L48",   4},
        {"COM(29) *DM5",            "BIN D5 Z0 / CML D0Z0 D0Z0", 5},
        {"ASL(25) HR1",             "SFL K4L16 K1",              3, 1004},
        {"ASR(26) HR1",             "SFR K4L16 K1",              3, 1005},
        {"ROL(27) HR1",             "RCL K4L16 K1",              3, 1006},
        {"ROR(28) HR1",             "RCR K4L16 K1",              3, 1007},
    });
}

TEST(Logic, OfCsCj) {
    LineConverter cs(kSeries3);
    // K8 spans two channels: K8M16 is W1 together with W2. COML works in place, so its one operand
    // is written as both source and destination.
    cs.Converts({
        {"ANDL(610) W1 #FFFF0000 W3",  "DAND K8M16 hFFFF0000 K8M48", 6},
        {"ORWL(611) W1 W2 W3",         "DOR K8M16 K8M32 K8M48",      6},
        {"XORL(612) W1 W2 W3",         "DXOR K8M16 K8M32 K8M48",     6},
        {"XNRL(613) W1 W2 W3",         "DXNR K8M16 K8M32 K8M48",     6},
        {"COML(614) W1",               "DCML K8M16 K8M16",           3},
        {"ROLL(572) W1",               "DRCL K8M16 K1",              3, 1031},
        {"RORL(573) W1",               "DRCR K8M16 K1",              3, 1032},
        {"RLNC(574) W1",               "ROL K4M16 K1",               3, 1033},
        {"RLNL(576) W1",               "DROL K8M16 K1",              3, 1034},
        {"RRNC(575) W1",               "ROR K4M16 K1",               3, 1035},
        {"RRNL(577) W1",               "DROR K8M16 K1",              3, 1036},
        {"ASLL(570) H10",              "BSFL L160 K32",              3, 1029},
        {"@ASRL(571) 1",               "BSFRP Y10 K32",              3, 1030},
    });
    // The listing names only the first relay, L160. The shift covers 32 of them, so the range must
    // end at 160 + 32 - 1 = 191.
    EXPECT_EQ(cs.global.UsedRange(Device::L), (DeviceRange{160, 191}));
    // W511 and H511 fail because the second word of the pair would lie past the end of the area.
    cs.Refuses({{"ASLL(570) D10", 341}, {"ASRL(571) *E10", 342}, {"ASLL(570) A10", 60},
                 {"ASRL(571) W511", 60}, {"ASLL(570) H511", 60}});
    LineConverter(kSeries3, kSmallCpu).Converts({
        {"ANDL(610) D0 #FF D4", "DAND D0 hFF D4", 5},
        {"XNRL(613) D0 D2 D4",  "DXNR D0 D2 D4",  4},
        {"COML(614) D0",        "DCML D0 D0",     2},
    });
}
// clang-format on

}  // namespace
}  // namespace zelvor::test
