/*
 * Turns result numbers and file error causes into what a user is shown: a message or name, a
 * severity, a help page and a failure sentence. Warnings and errors each have a constant table
 * ordered by number, and both lookups go through FindRow, which also decides whether the number
 * means anything for the chosen family. The topic that a lookup returns is what HelpPageName makes
 * into a page path, with the same series3 flag. File failures take a separate path: the cause
 * becomes a reason text, which FileFailureText puts into a sentence with the path and the outcome.
 * Nothing here keeps state between calls; the wording comes from the Texts that the caller passes
 * or, for warnings, is left to the caller as a TextId.
 */
#include "engine/diagnostics.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include "engine/instruction.h"
#include "platform/path.h"

namespace zelvor {
namespace {

// A topic of 0 says that the family has no such warning or error.
struct WarningRow {
    // The search key. Warning rows run from 1000 to 1074 and error rows from 1 to 604, so no
    // number is in both tables.
    uint16_t number;
    // Several rows may share one message and differ only in their topics: 1007 and 1032 to 1040
    // all use WarnCarry, but lead to different help topics on CS/CJ.
    TextId message;
    // From 1 to 3 in the rows below. It is handed on unchanged by LookupWarningText; nothing here
    // filters or sorts by it.
    uint16_t level;
    // Read when series3 is false. A 0 here hides the whole row for that family, not just its help
    // page: 1029 to 1040 have no C topic, so looking them up for the C series finds nothing.
    uint16_t c_topic;
    // Read when series3 is true, with the same meaning of 0: 1012 exists for the C series under
    // topic 1116, and does not exist for CS/CJ.
    uint16_t cj_topic;
};

// An error has no level, and its name is stored text instead of a text id, so it reads the same
// with any Texts unless TranslatedName has a case for its number.
struct ErrorRow {
    uint16_t number;
    std::string_view name;  // ASCII; the Japanese names come from TranslatedName
    uint16_t c_topic;
    uint16_t cj_topic;
};

// clang-format off
constexpr WarningRow kWarnings[] = {
    // number, message                     level, C, CS/CJ
    {1000, TextId::WarnTimerFormat,             2, 1015, 1024},
    {1001, TextId::WarnCounterFormat,           2, 1018, 1032},
    {1002, TextId::WarnFastTimerFormat,         2, 1016, 1025},
    {1003, TextId::WarnCompareFlags,            1, 1037, 1056},
    {1004, TextId::WarnShiftLeftCarry,          2, 1097, 1121},
    {1005, TextId::WarnShiftRightCarry,         2, 1098, 1123},
    {1006, TextId::WarnRotateLeftCarry,         2, 1099, 1125},
    {1007, TextId::WarnCarry,                   2, 1100, 1127},
    {1008, TextId::WarnBcdAddCarry,             2, 1062, 1090},
    {1009, TextId::WarnBcdSubtractCarry,        2, 1064, 1092},
    {1010, TextId::WarnDivideRemainder,         2, 1068, 1094},
    {1011, TextId::WarnMessageTerminator,       3, 1116, 1181},
    {1012, TextId::WarnLongMessageTerminator,   3, 1116,    0},
    {1013, TextId::WarnBinaryAddCarry,          2, 1046, 1076},
    {1014, TextId::WarnBinarySubtractCarry,     2, 1047, 1078},
    {1015, TextId::WarnBinaryDivideFlags,       1, 1050, 1082},
    {1016, TextId::WarnLongAddCarry,            2, 1063, 1090},
    {1017, TextId::WarnLongSubtractCarry,       2, 1065, 1092},
    {1018, TextId::WarnLongDivideRemainder,     2, 1069, 1094},
    {1019, TextId::WarnLongCompareSign,         2, 1038, 1057},
    {1020, TextId::WarnUnitRefreshChannel,      2, 1124,    0},
    {1021, TextId::WarnIoRefreshChannel,        2, 1123, 1182},
    {1022, TextId::WarnBinaryMultiplyFlags,     1, 1048, 1080},
    {1023, TextId::WarnBinaryDivideRemainder,   1, 1050, 1082},
    {1024, TextId::WarnSpecialUnitRelay,        2,  116,  116},
    {1025, TextId::WarnDuplicateComment,        2, 1144, 1210},
    {1026, TextId::WarnSetCarryRemovable,       1, 1111, 1180},
    {1027, TextId::WarnClearCarryRemovable,     1, 1145, 1212},
    {1028, TextId::WarnInterruptLabel,          2, 1133, 1185},
    {1029, TextId::WarnShiftLeftCarry,          2,    0, 1121},
    {1030, TextId::WarnShiftRightCarry,         2,    0, 1123},
    {1031, TextId::WarnRotateLeftCarry,         2,    0, 1125},
    {1032, TextId::WarnCarry,                   2,    0, 1127},
    {1033, TextId::WarnCarry,                   2,    0, 1126},
    {1034, TextId::WarnCarry,                   2,    0, 1126},
    {1035, TextId::WarnCarry,                   2,    0, 1128},
    {1036, TextId::WarnCarry,                   2,    0, 1128},
    {1037, TextId::WarnCarry,                   2,    0, 1139},
    {1038, TextId::WarnCarry,                   2,    0, 1139},
    {1039, TextId::WarnCarry,                   2,    0, 1140},
    {1040, TextId::WarnCarry,                   2,    0, 1140},
    {1041, TextId::WarnBinaryAddCarry,          2, 1046, 1076},
    {1042, TextId::WarnBinarySubtractCarry,     2, 1047, 1078},
    {1043, TextId::WarnDivideRemainder,         2, 1051,    0},
    {1044, TextId::WarnLongDivideRemainder,     2, 1051,    0},
    {1045, TextId::WarnResetReadsEarlierHalf,   2, 1013, 1013},
    // beside a line's own result, and where the target changes a line's meaning; pages of their own
    {1050, TextId::WarnReservedDevice,          2, 1150, 1250},
    {1051, TextId::WarnNestedInterlock,         2, 1151, 1251},
    {1052, TextId::WarnCompareEveryScan,        2, 1152,    0},
    {1053, TextId::WarnStackOffset,             2, 1153,    0},
    {1054, TextId::WarnMidOperands,             3,    0, 1254},
    {1055, TextId::WarnFstrControl,             3,    0, 1255},
    {1056, TextId::WarnDateLayout,              3,    0, 1256},
    {1057, TextId::WarnBitNumberInWord,         2,    0, 1257},
    {1058, TextId::WarnMixedChannel,            2, 1158,    0},
    {1059, TextId::WarnRealDigits,              2, 1159, 1259},
    // what the conversion can tell only from the I/O table or the memory data; pages of their own
    {1060, TextId::WarnTotalizingInitialValue,  2,    0, 1260},
    {1061, TextId::WarnSharedInternalWord,      2, 1161,    0},
    {1062, TextId::WarnStaleFlag,               2, 1162, 1262},
    // what the target has no room for
    {1073, TextId::WarnStatementCut,            2, 1073, 1073},
    {1074, TextId::WarnMemoryLeftOut,           2, 1074, 1074},
};

// A new row goes in at its place by number, not at the end. Gaps are allowed: 347 is followed by
// 350, and a lookup of 348 or 349 finds nothing. One row can stand for a group of instructions, as
// 316 does for six comparisons, and its name is then shown as the whole list. Many rows may share
// one topic, as most of those with topic 2206 do, since only the number has to tell rows apart.
constexpr ErrorRow kErrors[] = {
    // number, name                       C, CS/CJ
    {  1, "FAL00",                     1136, 1194},
    {  2, "STEP",                      1141, 1206},
    {  3, "SNXT",                      1141, 1206},
    {  4, "SFT",                       1095, 1119},
    {  5, "CNTR",                      1019, 1033},
    {  6, "RWS(ASFT)",                 1104, 1132},
    {  7, "SCAN",                      1127,    0},
    {  8, "MCMP",                      1041, 1061},
    {  9, "FILR",                      1112,    0},
    { 10, "FILW",                      1113,    0},
    { 11, "FILP",                      1114,    0},
    { 12, "TRSM",                      1115, 1206},
    { 13, "MSG",                       1116, 1181},
    { 14, "LMSG",                      1116,    0},
    { 15, "TERM",                      1117,    0},
    { 16, "FUN49",                     1118,    0},
    { 17, "XFRB",                      1029, 1048},
    { 18, "LINE",                      1093, 1110},
    { 19, "COLM",                      1094, 1111},
    { 20, "SEC",                       1139, 1196},
    { 21, "HMS",                       1140, 1197},
    { 22, "BCNT",                      1092, 1109},
    { 23, "BCMP",                      1039, 1058},
    { 24, "APR",                       1072, 1218},
    { 25, "ROOT",                      1070, 1086},
    { 26, "SLD",                       1101, 1129},
    { 27, "SRD",                       1102, 1130},
    { 28, "MLPX",                      1087, 1104},
    { 29, "DMPX",                      1088, 1105},
    { 30, "SDEC",                      1089, 1106},
    { 31, "FDIV",                      1071, 1087},
    { 32, "MOVB",                      1024, 1042},
    { 33, "MOVD",                      1025, 1043},
    { 34, "SFTR",                      1096, 1120},
    { 35, "TCMP",                      1040, 1060},
    { 36, "ASC",                       1090, 1107},
    { 37, "WRIT",                      1119,    0},
    { 38, "READ",                      1120,    0},
    { 39, "TTIM",                      1017, 1029},
    { 40, "ZCP",                       1042, 1062},
    { 41, "INT",                       1121,    0},
    { 42, "SEND",                      1122, 1206},
    { 43, "BPRG",                      1131, 1206},
    { 44, "IORF",                      1123, 1182},
    { 45, "RECV",                      1126, 1206},
    { 50, "IL",                        1012, 1020},
    { 51, "JMP",                       1109, 1174},
    { 52, "JME",                       1110, 1174},
    { 53, "APR #0",                    1072, 1088},
    { 54, "APR #1",                    1072, 1217},
    { 55, "MPRF",                      1124,    0},
    { 56, "SBS",                       1132, 1184},
    { 57, "SBN",                       1133, 1185},
    { 60, "",                          1142, 1208},
    { 61, "",                          1142, 1208},
    { 62, "",                          1142, 1208},
    { 63, "",                          1142, 1208},
    { 64, "",                          1143, 1209},
    { 70, "",                          1000, 1000},
    {301, "LDNOT",                        0, 2001},
    {302, "ANDNOT",                       0, 2002},
    {303, "ORNOT",                        0, 2003},
    {304, "TMHH",                         0, 2026},
    {305, "TMHHX",                        0, 2026},
    {306, "TMUH",                         0, 2028},
    {307, "TMUHX",                        0, 2028},
    {308, "TIML",                         0, 2030},
    {309, "TIMLX",                        0, 2030},
    {310, "MTIM",                         0, 2031},
    {311, "MTIMX",                        0, 2031},
    {312, "TIMU",                         0, 2027},
    {313, "TIMUX",                        0, 2027},
    {314, "CNR",                          0, 2034},
    {315, "CNRX",                         0, 2034},
    {316, "=,<>,<,<=,>,>=",            1033, 2051},
    {317, "=L,<>L,<L,<=L,>L,>=L",      1034, 2052},
    {318, "=DT,<>DT,<DT,<=DT,>DT,>=DT",    0, 2055},
    {319, "MOVR",                         0, 2049},
    {320, "MOVRW",                        0, 2050},
    {321, "MILR",                         0, 2021},
    {322, "CJP",                          0, 2177},
    {323, "CJPN",                         0, 2177},
    {324, "TST",                          0, 2008},
    {325, "TSTN",                         0, 2008},
    {326, "SET",                          0, 2014},
    {327, "RSET",                         0, 2014},
    {328, "SETA",                         0, 2015},
    {329, "RSTA",                         0, 2016},
    {330, "SETB",                         0, 2017},
    {331, "RSTB",                         0, 2018},
    {332, "OUTB",                         0, 2216},
    {333, "ZCPL",                      1043, 2063},
    {334, "CPS",                       1044, 2064},
    {335, "CPSL",                      1045, 2065},
    {336, "ZCPS",                         0, 2066},
    {337, "ZCPSL",                        0, 2067},
    {338, "MOV",                          0, 2036},
    {339, "BCMP2",                        0, 2059},
    {340, "ASFT",                      1104, 2132},
    {341, "ASLL",                         0, 2122},
    {342, "ASRL",                         0, 2124},
    {343, "NASR",                         0, 2135},
    {344, "NSRL",                         0, 2135},
    {345, "+BC",                          0, 2090},
    {346, "BREAK",                        0, 2179},
    {347, "-BC",                          0, 2092},
    {350, "*UL",                       1057, 2080},
    {352, "/UL",                       1059, 2082},
    {353, "HEX",                          0, 2108},
    {354, "BINS",                         0, 2112},
    {355, "BISL",                         0, 2112},
    {356, "BCDS",                         0, 2113},
    {357, "BDSL",                         0, 2113},
    {358, "GRY",                          0, 2114},
    {359, "STR4",                         0, 2117},
    {360, "STR8",                         0, 2117},
    {361, "STR16",                        0, 2117},
    {362, "NUM4",                         0, 2118},
    {363, "NUM8",                         0, 2118},
    {364, "NUM16",                        0, 2118},
    {365, "ROTB",                         0, 2083},
    {366, "SSET",                         0, 2206},
    {367, "PUSH",                         0, 2206},
    {368, "LIFO",                         0, 2206},
    {369, "FIFO",                         0, 2206},
    {370, "SNUM",                         0, 2206},
    {371, "SREAD",                        0, 2206},
    {372, "SWRIT",                        0, 2206},
    {373, "SINS",                         0, 2206},
    {374, "SDEL",                         0, 2206},
    {375, "DIM",                          0, 2206},
    {376, "SETR",                         0, 2206},
    {377, "GETR",                         0, 2206},
    {378, "MAXF",                         0, 2206},
    {379, "MAXD",                         0, 2206},
    {380, "MINF",                         0, 2206},
    {381, "MIND",                         0, 2206},
    {382, "FCS",                       1141, 2206},
    {383, "RSRCH",                        0, 2206},
    {384, "RSRCH2",                       0, 2206},
    {385, "RSRCH4",                       0, 2206},
    {386, "RSORT",                        0, 2206},
    {387, "RSORT2",                       0, 2206},
    {388, "RSORT4",                       0, 2206},
    {389, "PID",                       1141, 2206},
    {390, "PIDAT",                        0, 2206},
    {391, "TPO",                          0, 2206},
    {392, "SCL",                       1141, 2206},
    {393, "SCL2",                         0, 2206},
    {394, "SCL3",                         0, 2206},
    {395, "AVG",                       1128, 2190},
    {396, "MCRO",                      1135, 2189},
    {397, "GSBS",                         0, 2187},
    {398, "MSKS",                         0, 2203},
    {399, "MSKR",                         0, 2203},
    {400, "CLI",                          0, 2203},
    {401, "DI",                           0, 2204},
    {402, "INI",                          0, 2206},
    {403, "PRV",                          0, 2206},
    {404, "PRV2",                         0, 2206},
    {405, "CTBL",                         0, 2206},
    {406, "SPED",                         0, 2206},
    {407, "PULS",                         0, 2206},
    {408, "PLS2",                         0, 2206},
    {409, "ACC",                          0, 2206},
    {410, "ORG",                          0, 2206},
    {411, "PWM",                          0, 2206},
    {412, "IFEED",                        0, 2206},
    {413, "DSW",                       1141, 2206},
    {414, "TKY",                       1141, 2206},
    {415, "HKY",                       1141, 2206},
    {416, "MTR",                       1141, 2191},
    {417, "7SEG",                      1141, 2206},
    {418, "AIDC",                         0, 2206},
    {419, "AODC",                         0, 2206},
    {420, "NCDMV",                        0, 2206},
    {421, "NCDTR",                        0, 2206},
    {422, "IORD",                      1141, 2206},
    {423, "IOWR",                      1141, 2206},
    {424, "PMCR",                      1141, 2206},
    {425, "TXD",                       1141, 2206},
    {426, "RXD",                       1141, 2206},
    {427, "TXDU",                         0, 2206},
    {428, "RXDU",                         0, 2206},
    {429, "DTXDU",                        0, 2206},
    {430, "DRXDU",                        0, 2206},
    {431, "STUP",                      1141, 2206},
    {432, "SEND2",                        0, 2206},
    {433, "RECV2",                        0, 2206},
    {434, "CMND",                         0, 2206},
    {435, "CMND2",                        0, 2206},
    {436, "EXPLT",                        0, 2206},
    {437, "EGATR",                        0, 2206},
    {438, "ESATR",                        0, 2206},
    {449, "ECHRD",                        0, 2206},
    {450, "ECHWR",                        0, 2206},
    {451, "FREAD",                        0, 2206},
    {452, "FWRIT",                        0, 2206},
    {453, "TWRIT",                        0, 2206},
    {454, "CADD",                         0, 2198},
    {455, "CSUB",                         0, 2198},
    {456, "FPD",                       1141, 2206},
    {457, "EMBC",                      1130, 2192},
    {458, "CCS",                          0, 2206},
    {459, "CCL",                          0, 2206},
    {460, "FRMCV",                        0, 2206},
    {461, "TOCV",                         0, 2206},
    {462, "IOSP",                         0, 2206},
    {463, "IORS",                         0, 2206},
    {464, "XCHG_S",                       0, 2163},
    {465, "TKON",                         0, 2206},
    {466, "TKOF",                         0, 2206},
    {467, "GETID",                        0, 2206},
    {468, "SA",                           0, 2206},
    {469, "SE",                           0, 2206},
    {470, "TSR",                          0, 2206},
    {471, "TSW",                          0, 2206},
    {472, "SFCON",                        0, 2206},
    {473, "SFCOFF",                       0, 2206},
    {474, "SFCPR",                        0, 2206},
    {475, "SFCPRN",                       0, 2206},
    {476, "FIORF",                        0, 2206},
    {477, "DLNK",                         0, 2206},
    {478, "MOVBC",                        0, 2042},
    {479, "BCNTC",                        0, 2109},
    {480, "=D,<>D,<D,<=D,>D,>=D",         0, 2215},
    {481, "DOUBLE",                       0, 2215},
    {482, "FIX",                          0, 2137},
    {483, "FLT",                          0, 2138},
    {484, "FLOAT",                        0, 2136},
    {485, "PWR",                          0, 2149},
    {486, "STRING",                       0, 2154},
    {487, "SRCH",                      1105, 2167},
    {488, "MAX",                       1106, 2168},
    {489, "MAXL",                         0, 2169},
    {490, "MIN",                       1107, 2170},
    {491, "MINL",                         0, 2171},
    {492, "SUM",                       1108, 2172},
    {493, "CLR",                          0, 2164},
    {494, "RPLC",                         0, 2161},
    {495, "DEL",                          0, 2162},
    {496, "INS",                          0, 2165},
    {497, "MILH",                         0, 2021},
    {498, "MILC",                         0, 2021},
    {499, "NSFL",                         0, 2133},
    {500, "NASL",                         0, 2134},
    {501, "NSLL",                         0, 2134},
    {502, "WSFT",                         0, 2131},
    {503, "GSBN",                         0, 2188},
    {504, "GRET",                         0, 2188},
    {505, "SWAP",                         0, 2173},
    {506, "DATE",                         0, 2199},
    {507, "RAD",                          0, 2141},
    {508, "DEG",                          0, 2142},
    {509, "FSTR",                         0, 2151},
    {510, "ASIN",                         0, 2145},
    {511, "ACOS",                         0, 2145},
    {512, "ATAN",                         0, 2145},
    {513, "CMP",                          0, 2056},
    {515, "LEN",                          0, 2160},
    {516, "+$",                           0, 2156},
    {517, "LEFT$",                        0, 2157},
    {518, "RIGHT$",                       0, 2157},
    {519, "MID$",                         0, 2158},
    {520, "FIND$",                        0, 2159},
    {600, "BXFR",                      1141, 2031},
    {601, "CMCR",                      1141, 2206},
    {602, "XDMR",                      1141, 2206},
    {603, "IEMS",                      1141, 2206},
    {604, "BXF2",                      1032, 2032},
};
// clang-format on

static_assert(std::ranges::is_sorted(kWarnings, {}, &WarningRow::number));
// FindRow and HasRow search by halving, so a row out of order could be missed at run time without
// any sign; these checks make it a build error instead. They let equal neighbours pass, so a
// number entered twice would still compile, and FindRow would answer with the first of the two
// rows.
static_assert(std::ranges::is_sorted(kErrors, {}, &ErrorRow::number));

// A result that the program gives has the row that its status line and its help come from.
constexpr bool HasRow(Result result) {
    // The kind of the result picks the table, so a warning number that was entered among the
    // errors does not count as present. Only the number is compared; the topics are not looked at.
    return IsWarning(result) ? std::ranges::binary_search(kWarnings, result, {}, &WarningRow::number)
                             : std::ranges::binary_search(kErrors, result, {}, &ErrorRow::number);
}
// A result added without its row stops the build here. The check does not cover the families: a
// result whose row has a topic of 0 passes, and its lookup for that family still returns nothing.
static_assert(std::ranges::all_of(kNamedResults, HasRow), "a result in engine/results.def has no row here");

// Works for both row types because they name their topic fields alike; a third table could use it
// and FindRow if its rows had number, c_topic and cj_topic as well.
template <typename Row>
uint16_t Topic(const Row& row, bool series3) {
    // The flag is true for CS/CJ and false for the C family, C200HS included in the sense that
    // there are only these two columns. The same flag has to go to HelpPageName, or the topic of
    // one family is looked for among the pages of the other.
    return series3 ? row.cj_topic : row.c_topic;
}

// Finds the row of a number, or null if the table has no such number or the family has no such
// warning or error. The pointer leads into a constant table, so it stays valid for the whole run
// and the caller does not own it.
template <typename Row>
const Row* FindRow(std::span<const Row> table, uint16_t number, bool series3) {
    // Gives the first row whose number is not below the one sought, which need not be a match:
    // 1046 lands on the row of 1050, and 1075 on the end of the warnings.
    const auto row = std::ranges::lower_bound(table, number, {}, &Row::number);
    // The order of the three tests matters. The end must be ruled out before the row is read, and
    // the number must match before its topic says anything. With 1052 the row matches, but its
    // CS/CJ topic is 0, so the answer is the row for the C series and null for CS/CJ.
    return row != table.end() && row->number == number && Topic(*row, series3) != 0 ? &*row : nullptr;
}

// The errors that are not about one instruction are named by a word, which a resource bundle may replace.
std::optional<TextId> TranslatedName(uint16_t number) {
    // Gives an id and not the text, so the choice of language stays with the caller's Texts. A
    // case alone is not enough for a new error of this sort: LookupErrorText asks for the row
    // first, so the number needs a row in kErrors too. Any other number falls to the default,
    // which means that the name in the table is used.
    switch (number) {
    case kOperandError: return TextId::ErrorNameOutput;
    case kContactError: return TextId::ErrorNameContact;
    case kPendingError: return TextId::ErrorNamePendingOutput;
    case kPendingAndContactError: return TextId::ErrorNamePendingContact;
    case kInvalidInstruction: return TextId::ErrorNameInvalidInstruction;
    default: return std::nullopt;
    }
}

}  // namespace

// Empty when the number is unknown or the family has no such warning, so a caller must test the
// answer before using it. The message comes back as an id, which is why no Texts is needed here,
// unlike for an error.
std::optional<WarningInfo> LookupWarningText(uint16_t number, bool series3) {
    // The row type is spelled out because a template cannot deduce a span's element type from a
    // plain array; without it the call does not compile.
    const auto* row = FindRow<WarningRow>(kWarnings, number, series3);
    if (!row) return std::nullopt;
    // The topic is never 0 here, since FindRow has already turned such rows away. For example,
    // 1003 gives WarnCompareFlags, level 1 and topic 1037 for the C series, or topic 1056 for
    // CS/CJ.
    return WarningInfo{row->message, Topic(*row, series3), row->level};
}

// Empty under the same conditions as for a warning. The name is resolved to text at once, in the
// language of the given Texts where the number has a translated name.
std::optional<ErrorInfo> LookupErrorText(uint16_t number, bool series3, const Texts& texts) {
    const auto* row = FindRow<ErrorRow>(kErrors, number, series3);
    if (!row) return std::nullopt;
    const auto translated = TranslatedName(number);
    // The translated name takes precedence over the one in the row, while the topic comes from the
    // row in either case. Number 4 has no translated name unless TranslatedName lists it, so the
    // table's SFT stands as it is.
    return ErrorInfo{translated ? texts[*translated] : std::string(row->name), Topic(*row, series3)};
}

std::string HelpPageName(uint16_t help_topic, bool series3) {
    // The family number is both the folder and the start of the file name, and only the last three
    // digits of the topic count, padded with zeros. Topic 1015 of the C series gives 2/2-015.htm,
    // and 1206 of CS/CJ gives 3/3-206.htm. Topic 2206 leads to that same page, so two topics that
    // differ only in their thousands are not two pages.
    return fmt::format("{0}/{0}-{1:03}.htm", series3 ? 3 : 2, help_topic % 1000);
}

// Gives the reason alone, without path or outcome. A cause that the table does not list yields an
// empty string and no failure, so a sentence built from it simply lacks its reason.
std::string GetFileErrorText(platform::FileError cause, const Texts& texts) {
    using enum platform::FileError;
    // Searched from front to back, so unlike the tables above these rows may stand in any order. A
    // cause that is to have a text of its own needs a row here.
    static constexpr std::pair<platform::FileError, TextId> kCauses[] = {
        {Generic, TextId::FileReadFailed},
        {FileNotFound, TextId::FileNotFound},
        {BadPath, TextId::FileBadPath},
        {TooManyOpenFiles, TextId::FileTooManyOpen},
        {AccessDenied, TextId::FileAccessDenied},
        {InvalidFile, TextId::FileInvalidHandle},
        {RemoveCurrentFolder, TextId::FileRemoveCurrentDirectory},
        {FolderFull, TextId::FileDirectoryFull},
        {BadSeek, TextId::FileBadSeek},
        {HardwareIo, TextId::FileHardwareError},
        {SharingViolation, TextId::FileSharingViolation},
        {LockViolation, TextId::FileLockViolation},
        {DiskFull, TextId::FileDiskFull},
        {EndOfFile, TextId::FileEndOfFile},
        {FolderNotWritable, TextId::FileFolderNotWritable},
        {FileWriteProtected, TextId::FileWriteProtected},
        {ReadOnlyDrive, TextId::FileReadOnlyDrive},
        {FolderInPlace, TextId::FileFolderInPlace},
    };
    // The projection compares only the cause of each pair. The result has to be checked against
    // the end before its text id is read.
    const auto* found = std::ranges::find(kCauses, cause, &std::pair<platform::FileError, TextId>::first);
    return found == std::end(kCauses) ? std::string() : texts[found->second];
}

std::string FileFailureText(std::string_view reason, std::string_view path, std::string_view outcome,
                            const Texts& texts) {
    // The arguments fill the message by position, so their order has to agree with that in the
    // FileFailed text: reason, path, outcome.
    return texts.Format(TextId::FileFailed, reason, path, outcome);
}

// For an outcome that is itself one of the texts; it is looked up in the same Texts as the
// sentence, so both are in one language.
std::string FileFailureText(std::string_view reason, std::string_view path, TextId outcome, const Texts& texts) {
    return FileFailureText(reason, path, texts[outcome], texts);
}

// Starts from the cause instead of a finished reason, and is the one overload that may name
// something other than the given path.
std::string FileFailureText(platform::FileError cause, std::string_view path, std::string_view outcome,
                            const Texts& texts) {
    // Kept in a named string because the overload called next takes only a view of it, and the
    // text has to outlive that call.
    const std::string reason = GetFileErrorText(cause, texts);
    if (cause != platform::FileError::FolderNotWritable) return FileFailureText(reason, path, outcome, texts);
    // Here the folder refuses the write, not the file, so the sentence names the folder that
    // contains the path and uses a wording of its own. With any other cause, such as DiskFull, the
    // path is shown just as it was given.
    return texts.Format(TextId::FolderFailed, reason, platform::ParentFolder(path), outcome);
}

}  // namespace zelvor
