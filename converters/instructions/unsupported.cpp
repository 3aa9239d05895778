// The instructions that the target has no counterpart for. Each leaves a placeholder and its error number.
#include "converters/instructions/idioms.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

// Neither is converted, but the pass still marks their earlier inputs, which then get their own placeholders.
constexpr RowFacts kShift{.role = Role::ThreeInputs, .multi_input = MultiInput::Shift, .flags = FlagWrites::None};
// Shared by two kinds of row: CNTR(12) and CNTR(012) of series 1 and 2, which kUnsupported refuses
// by number alone, and CNTR(012) of series 3, which AddUnsupported gives a converter. A change
// here therefore reaches the passes for all three series. Unlike kShift it skips the unit check,
// because its first operand is a counter's number, which looks like a channel but is none. No
// earlier_half is set, here or in kShift, so neither names anything to write its earlier inputs
// with. CNTRX(548) does not use these facts.
constexpr RowFacts kReversibleCounter{.role = Role::ThreeInputs,
                                      .multi_input = MultiInput::ReversibleCounter,
                                      .skips_unit_check = true,
                                      .flags = FlagWrites::None};
// Timers, counters and block moves, which would write no condition flag, and compares, which would write them all.
constexpr RowFacts kTimer{.flags = FlagWrites::None};
// For the ZCP, ZCPL, CPS and CPSL rows that name it. The !CMP(020) row gives FlagWrites::Compare
// instead, so the passes can tell the two kinds of compare apart, and the two values must not be
// merged. The flags have to be stated even though the compare itself is refused: a row that says
// nothing gets EqualAndNegative from RowFacts.
constexpr RowFacts kCompare{.flags = FlagWrites::OtherCompare};

// One refused instruction, or a group that shares an error. It holds no Sequence, since its rows
// differ only in data, and it is a plain aggregate, so the whole of kUnsupported can be constexpr;
// Row, whose constructors are not constexpr, could not be used for that. An instruction that needs
// code of its own, or a check of its operands before it is refused, goes into the list at the end
// of AddUnsupported instead.
struct UnsupportedRow {
    // Written in the table as a plain number, and not a key. It may repeat: 43 stands on three
    // rows, because BPRG<96>-style blocks need a different flow for their start, their end and
    // what lies between. It may also cover many spellings: 481 serves the twenty mnemonics from
    // FIXD(841) to PWRD(860), and their forms with @ as well. The numbers have gaps, such as the
    // one between 7 and 9, so a row's position says nothing about its error.
    Result error;
    // These rows are added with an empty prefix, so one whose pulsed form is also refused must
    // carry "{,@}" itself. Groups multiply: "{,@}{FUN17,RWS(17),ASFT(17)}" is six spellings, and
    // "{LD,AND,OR}" before six comparisons is eighteen. Where a long list is split over several
    // literals, the compiler joins them with nothing between, so the blank at the end of one or
    // the start of the next must stay; without the one before LOOP<09>, the list would hold the
    // single word RSET<08>LOOP<09>.
    Mnemonics mnemonics;
    // A row may leave this out, and then gets the defaults of RowFacts: the role of the mnemonic's
    // form, no flow, and flags EqualAndNegative. Leaving it out therefore does not mean that no
    // flag is written; a row that means this names kWritesNoFlags, kTimer or FlagWrites::None. The
    // same holds for a row that sets just one fact: FUN49 skips the unit check and keeps the
    // default flags. The facts count although nothing is converted, because the passes read them
    // to follow the program around the placeholder.
    RowFacts facts;
};

// clang-format off
constexpr UnsupportedRow kUnsupported[] = {
    //     series 1         series 2          series 3
    {2,   {"",              "STEP(008)",      "STEP(008)"}, kUnconditional},
    {3,   {"SNXT(09)",      "SNXT(009)",      "SNXT(009)"}},
    {4,   {"SFT(10)",       "SFT(010)",       "SFT(010)"}, kShift},
    {5,   {"CNTR(12)",      "CNTR(012)",      ""}, kReversibleCounter},
    {6,   {"{,@}{FUN17,RWS(17),ASFT(17)}", "",               ""}},
    {7,   {"{,@}{FUN18,SCAN(18)}", "{,@}SCAN(018)",  ""}},
    {9,   {"{,@}FILR(42)",  "",               ""}},
    {10,  {"{,@}FILW(43)",  "",               ""}},
    {11,  {"{,@}FILP(44)",  "",               ""}},
    {12,  {"{,@}TRSM(45)",  "{,@}TRSM(045)",  "{,@}TRSM(045)"}},
    {13,  {"{,@}MSG(46)",   "{,@}MSG(046)",   "{,@}MSG(046)"}},
    {14,  {"{,@}{FUN47,LMSG(47)}", "{,@}LMSG(047)",  ""}},
    {15,  {"{,@}{FUN48,TERM(48)}", "{,@}TERM(048)",  ""}},
    {16,  {"{,@}FUN49",     "",               ""}, {.skips_unit_check = true}},
    {17,  {"{,@}XFRB(62)",  "{,@}XFRB(062)",  "{,@}XFRB(062)"}},
    {18,  {"{,@}LINE(63)",  "{,@}LINE(063)",  "{,@}LINE(063)"}},
    {19,  {"{,@}COLM(64)",  "{,@}COLM(064)",  "{,@}COLM(064)"}},
    {20,  {"{,@}SEC(65)",   "{,@}SEC(065)",   "{,@}SEC(065)"}},
    {21,  {"{,@}HMS(66)",   "{,@}HMS(066)",   "{,@}HMS(066)"}},
    {22,  {"{,@}BCNT(67)",  "{,@}BCNT(067)",  "{,@}BCNT(067)"}},
    {23,  {"{,@}BCMP(68)",  "{,@}BCMP(068)",  "{,@}BCMP(068)"}},
    {24,  {"",              "",               "{,@}APR(069)"}},
    {25,  {"{,@}ROOT(72)",  "{,@}ROOT(072)",  "{,@}ROOT(072)"}},
    {26,  {"{,@}SLD(74)",   "{,@}SLD(074)",   "{,@}SLD(074)"}},
    {27,  {"{,@}SRD(75)",   "{,@}SRD(075)",   "{,@}SRD(075)"}},
    {28,  {"{,@}MLPX(76)",  "{,@}MLPX(076)",  "{,@}MLPX(076)"}},
    {29,  {"{,@}DMPX(77)",  "{,@}DMPX(077)",  "{,@}DMPX(077)"}},
    {30,  {"{,@}SDEC(78)",  "{,@}SDEC(078)",  "{,@}SDEC(078)"}},
    {31,  {"{,@}FDIV(79)",  "{,@}FDIV(079)",  "{,@}FDIV(079)"}},
    {32,  {"{,@}MOVB(82)",  "{,@}MOVB(082)",  "{,@}MOVB(082)"}, kWritesNoFlags},
    {34,  {"{,@}SFTR(84)",  "{,@}SFTR(084)",  "{,@}SFTR(084)"}},
    {35,  {"{,@}TCMP(85)",  "{,@}TCMP(085)",  ""}},
    {36,  {"{,@}ASC(86)",   "{,@}ASC(086)",   "{,@}ASC(086)"}},
    {37,  {"{,@}WRIT(87)",  "",               ""}},
    {38,  {"{,@}READ(88)",  "",               ""}},
    {39,  {"TTIM(87)",      "TTIM(087)",      ""}, {.numbers_first = true, .flags = FlagWrites::None}},
    {40,  {"ZCP(88)",       "{,@}ZCP(088)",   "ZCP(088)"}, kCompare},
    {41,  {"{,@}{FUN89,INT(89)}", "{,@}INT(089)",   ""}},
    {42,  {"{,@}{FUN90,SEND(90)}", "{,@}SEND(090)",  "{,@}SEND(090)"}},
    {43,  {"{,@}BPRG(96)",  "",               ""}, {.flow = Flow::BlockProgram}},
    {43,  {"BEND<01>",      "",               ""}, {.flow = Flow::BlockProgramEnd}},
    {43,  {"IF<02> ELSE<03> IEND<04> WAIT<05> WAITNOT<05> EXIT<06> EXITNOT<06> SET<07> RSET<08>"
           " LOOP<09> LEND<10> LENDNOT<10> BPPS<11> BPRS<12> TIMW<13> CNTW<14> TIMHW<15>",
           "",
           "BPRG(096) BEND(801) IF(802) IFNOT(802) ELSE(803) IEND(804) WAIT(805) WAITNOT(805) EXIT(806) EXITNOT(806) "
           "LOOP(809) LEND(810) LENDNOT(810) BPPS(811) BPRS(812) TIMW(813) TIMWX(816) CNTW(814) CNTWX(818) TMHW(815) "
           "TMHWX(817)"}},
    {45,  {"{,@}{FUN98,RECV(98)}", "{,@}RECV(098)",  "{,@}RECV(098)"}},
    {55,  {"{,@}MPRF(61)",  "{,@}MPRF(061)",  ""}},
    {301, {"",              "",               "{,!}{@,%}LDNOT"}},
    {302, {"",              "",               "{,!}{@,%}ANDNOT"}},
    {303, {"",              "",               "{,!}{@,%}ORNOT"}},
    {304, {"",              "",               "TMHH(540)"}, kTimer},
    {305, {"",              "",               "TMHHX(552)"}, kTimer},
    {306, {"",              "",               "TMUH(544)"}},
    {307, {"",              "",               "TMUHX(557)"}},
    {308, {"",              "",               "TIML(542)"}, kTimer},
    {309, {"",              "",               "TIMLX(553)"}, kTimer},
    {310, {"",              "",               "MTIM(543)"}},
    {311, {"",              "",               "MTIMX(554)"}},
    {312, {"",              "",               "TIMU(541)"}},
    {313, {"",              "",               "TIMUX(556)"}},
    {314, {"",              "",               "{,@}CNR(545)"}, kTimer},
    {315, {"",              "",               "{,@}CNRX(547)"}, kTimer},
    {316, {"",
           "=(300) <>(305) <(310) <=(315) >(320) >=(325)",
           "{LD,AND,OR}{=(300),<>(305),<(310),<=(315),>(320),>=(325)}"}},
    {317, {"",
           "=L(301) <>L(306) <L(311) <=L(316) >L(321) >=L(326)",
           "{LD,AND,OR}{=L(301),<>L(306),<L(311),<=L(316),>L(321),>=L(326)}"}},
    {318, {"",              "",               "{LD,AND,OR}{=DT(341),<>DT(342),<DT(343),<=DT(344),>DT(345),>=DT(346)}"}},
    {319, {"",              "",               "{,@}MOVR(560)"}},
    {320, {"",              "",               "{,@}MOVRW(561)"}},
    {321, {"",              "",               "MILR(518)"}, kWritesNoFlags},
    {328, {"",              "",               "{,@}SETA(530)"}, kWritesNoFlags},
    {333, {"",              "{,@}ZCPL(116)",  "ZCPL(116)"}, kCompare},
    {334, {"",              "{,@}CPS(114)",   "{,!}CPS(114)"}, kCompare},
    {335, {"",              "{,@}CPSL(115)",  "CPSL(115)"}, kCompare},
    {336, {"",              "",               "ZCPS(117)"}},
    {337, {"",              "",               "ZCPSL(118)"}},
    {338, {"",              "",               "!{,@}MOV(021)"}},
    {339, {"",              "",               "{,@}BCMP2(502)"}},
    {340, {"",              "{,@}ASFT(017)",  "{,@}ASFT(017)"}},
    {343, {"",              "",               "{,@}NASR(581)"}},
    {344, {"",              "",               "{,@}NSRL(583)"}},
    {346, {"",              "",               "BREAK(514)"}},
    {350, {"",              "{,@}*UL(423)",   "{,@}*UL(423)"}},
    {352, {"",              "{,@}/UL(433)",   "{,@}/UL(433)"}},
    {353, {"",              "{,@}HEX(162)",   "{,@}HEX(162)"}},
    {354, {"",              "",               "{,@}BINS(470)"}},
    {355, {"",              "",               "{,@}BISL(472)"}},
    {356, {"",              "",               "{,@}BCDS(471)"}},
    {357, {"",              "",               "{,@}BDSL(473)"}},
    {358, {"",              "",               "{,@}GRY(474)"}},
    {359, {"",              "",               "{,@}STR4(601)"}},
    {360, {"",              "",               "{,@}STR8(602)"}},
    {361, {"",              "",               "{,@}STR16(603)"}},
    {362, {"",              "",               "{,@}NUM4(604)"}},
    {363, {"",              "",               "{,@}NUM8(605)"}},
    {364, {"",              "",               "{,@}NUM16(606)"}},
    {365, {"",              "",               "{,@}ROTB(620)"}},
    {366, {"",              "",               "{,@}SSET(630)"}},
    {367, {"",              "",               "{,@}PUSH(632)"}},
    {368, {"",              "",               "{,@}LIFO(634)"}},
    {369, {"",              "",               "{,@}FIFO(633)"}},
    {370, {"",              "",               "{,@}SNUM(638)"}},
    {371, {"",              "",               "{,@}SREAD(639)"}},
    {372, {"",              "",               "{,@}SWRIT(640)"}},
    {373, {"",              "",               "{,@}SINS(641)"}},
    {374, {"",              "",               "{,@}SDEL(642)"}},
    {375, {"",              "",               "{,@}DIM(631)"}},
    {376, {"",              "",               "{,@}SETR(635)"}},
    {377, {"",              "",               "{,@}GETR(636)"}},
    {378, {"",              "",               "{,@}MAXF(176)"}},
    {379, {"",              "",               "{,@}MAXD(178)"}},
    {380, {"",              "",               "{,@}MINF(177)"}},
    {381, {"",              "",               "{,@}MIND(179)"}},
    {382, {"",              "{,@}FCS(180)",   "{,@}FCS(180)"}},
    {383, {"",
           "",
           "{,@}RSRCH<(360) {,@}RSRCH<=(361) {,@}RSRCH=(362) {,@}RSRCH>(363) {,@}RSRCH>=(364)"}},
    {384, {"",
           "",
           "{,@}RSRCH2<(370) {,@}RSRCH2<=(371) {,@}RSRCH2=(372) {,@}RSRCH2>(373) {,@}RSRCH2>=(374)"}},
    {385, {"",
           "",
           "{,@}RSRCH4<(380) {,@}RSRCH4<=(381) {,@}RSRCH4=(382) {,@}RSRCH4>(383) {,@}RSRCH4>=(384)"}},
    {386, {"",              "",               "{,@}RSORT(203)"}},
    {387, {"",              "",               "{,@}RSORT2(204)"}},
    {388, {"",              "",               "{,@}RSORT4(205)"}},
    {389, {"",              "PID(190)",       "PID(190)"}},
    {390, {"",              "",               "PIDAT(191)"}},
    {391, {"",              "",               "TPO(685)"}},
    {392, {"",              "{,@}SCL(194)",   "{,@}SCL(194)"}},
    {393, {"",              "",               "{,@}SCL2(486)"}},
    {394, {"",              "",               "{,@}SCL3(487)"}},
    {395, {"",              "AVG(195)",       "AVG(195)"}},
    {396, {"",              "{,@}MCRO(099)",  "{,@}MCRO(099)"}, kWritesNoFlags},
    {397, {"",              "",               "{,@}GSBS(750)"}},
    {398, {"",              "",               "{,@}MSKS(690)"}},
    {399, {"",              "",               "{,@}MSKR(692)"}},
    {400, {"",              "",               "{,@}CLI(691)"}},
    {401, {"",              "",               "{,@}DI(693)"}},
    {402, {"",              "",               "{,@}INI(880)"}},
    {403, {"",              "",               "{,@}PRV(881)"}},
    {404, {"",              "",               "{,@}PRV2(883)"}},
    {405, {"",              "",               "{,@}CTBL(882)"}},
    {406, {"",              "",               "{,@}SPED(885)"}},
    {407, {"",              "",               "{,@}PULS(886)"}},
    {408, {"",              "",               "{,@}PLS2(887)"}},
    {409, {"",              "",               "{,@}ACC(888)"}},
    {410, {"",              "",               "{,@}ORG(889)"}},
    {411, {"",              "",               "{,@}PWM(891)"}},
    {412, {"",              "",               "{,@}IFEED(892)"}},
    {413, {"",              "DSW(210)",       "DSW(210)"}},
    {414, {"",              "{,@}TKY(211)",   "{,@}TKY(211)"}},
    {415, {"",              "HKY(212)",       "HKY(212)"}},
    {416, {"",              "MTR(213)",       "MTR(213)"}},
    {417, {"",              "7SEG(214)",      "7SEG(214)"}},
    {418, {"",              "",               "{,@}AIDC(216)"}},
    {419, {"",              "",               "{,@}AODC(217)"}},
    {420, {"",              "",               "{,@}NCDMV(218)"}},
    {421, {"",              "",               "{,@}NCDTR(219)"}},
    {422, {"",              "{,@}IORD",       "{,@}IORD(222)"}},
    {423, {"",              "{,@}IOWR",       "{,@}IOWR(223)"}},
    {424, {"",              "{,@}PMCR(260)",  "{,@}PMCR(260)"}},
    {425, {"",              "{,@}TXD(236)",   "{,@}TXD(236)"}},
    {426, {"",              "{,@}RXD(235)",   "{,@}RXD(235)"}},
    {427, {"",              "",               "{,@}TXDU(256)"}},
    {428, {"",              "",               "{,@}RXDU(255)"}},
    {429, {"",              "",               "{,@}DTXDU(262)"}},
    {430, {"",              "",               "{,@}DRXDU(261)"}},
    {431, {"",              "{,@}STUP(237)",  "{,@}STUP(237)"}},
    {432, {"",              "",               "{,@}SEND2(491)"}},
    {433, {"",              "",               "{,@}RECV2(492)"}},
    {434, {"",              "",               "{,@}CMND(490)"}},
    {435, {"",              "",               "{,@}CMND2(493)"}},
    {436, {"",              "",               "{,@}EXPLT(720)"}},
    {437, {"",              "",               "{,@}EGATR(721)"}},
    {438, {"",              "",               "{,@}ESATR(722)"}},
    {449, {"",              "",               "{,@}ECHRD(723)"}},
    {450, {"",              "",               "{,@}ECHWR(724)"}},
    {451, {"",              "",               "{,@}FREAD(700)"}},
    {452, {"",              "",               "{,@}FWRIT(701)"}},
    {453, {"",              "",               "{,@}TWRIT(704)"}},
    {454, {"",              "",               "{,@}CADD(730)"}},
    {455, {"",              "",               "{,@}CSUB(731)"}},
    {456, {"",              "FPD(269)",       "FPD(269)"}},
    {457, {"",              "{,@}EMBC(281)",  "{,@}EMBC(281)"}},
    {458, {"",              "",               "{,@}CCS(282)"}},
    {459, {"",              "",               "{,@}CCL(283)"}},
    {460, {"",              "",               "{,@}FRMCV(284)"}},
    {461, {"",              "",               "{,@}TOCV(285)"}},
    {462, {"",              "",               "{,@}IOSP(287)"}},
    {463, {"",              "",               "IORS(288)"}},
    {464, {"",              "",               "{,@}XCHG$(665)"}},
    {465, {"",              "",               "{,@}TKON(820)"}},
    {466, {"",              "",               "{,@}TKOF(821)"}},
    {467, {"",              "",               "{,@}GETID(286)"}},
    {468, {"",              "",               "{,@}SA"}},
    {469, {"",              "",               "{,@}SE"}},
    {470, {"",              "",               "{,@}TSR"}},
    {471, {"",              "",               "{,@}TSW"}},
    {472, {"",              "",               "SFCON"}},
    {473, {"",              "",               "SFCOFF"}},
    {474, {"",              "",               "SFCPR"}},
    {475, {"",              "",               "SFCPRN"}},
    {476, {"",              "",               "{,@}FIORF(225)"}},
    {477, {"",              "",               "{,@}DLNK(226)"}},
    {478, {"",              "",               "{,@}MOVBC(568)"}},
    {479, {"",              "",               "{,@}BCNTC(621)"}},
    {480, {"",              "",               "{LD,AND,OR}{=D(335),<>D(336),<D(337),<=D(338),>D(339),>=D(340)}"}},
    {481, {"",
           "",
           "{,@}FIXD(841) {,@}FIXLD(842) {,@}DBL(843) {,@}DBLL(844) {,@}+D(845) {,@}-D(846) {,@}*D(847) {,@}/D(848) "
           "{,@}RADD(849) {,@}DEGD(850) {,@}SIND(851) {,@}COSD(852) {,@}TAND(853) {,@}ASIND(854) {,@}ACOSD(855) "
           "{,@}ATAND(856) {,@}SQRTD(857) {,@}EXPD(858) {,@}LOGD(859) {,@}PWRD(860)"}},
    {485, {"",              "",               "{,@}PWR(840)"}},
    {487, {"",              "{,@}SRCH(181)",  "{,@}SRCH(181)"}},
    {488, {"",              "{,@}MAX(182)",   "{,@}MAX(182)"}},
    {489, {"",              "",               "{,@}MAXL(174)"}},
    {490, {"",              "{,@}MIN(183)",   "{,@}MIN(183)"}},
    {491, {"",              "",               "{,@}MINL(175)"}},
    {492, {"",              "{,@}SUM(184)",   "{,@}SUM(184)"}},
    {493, {"",              "",               "{,@}CLR$(666)"}},
    {494, {"",              "",               "{,@}RPLC$(661)"}},
    {495, {"",              "",               "{,@}DEL$(658)"}},
    {496, {"",              "",               "{,@}INS$(657)"}},
    {499, {"",              "",               "{,@}{NSFL(578),NSFR(579)}"}},
    {500, {"",              "",               "{,@}NASL(580)"}},
    {501, {"",              "",               "{,@}NSLL(582)"}},
    {503, {"",              "",               "GSBN(751)"}},
    {504, {"",              "",               "GRET(752)"}},
    {505, {"",              "",               "{,@}SWAP(637)"}},
    {513, {"",              "",               "!CMP(020)"}, {.flags = FlagWrites::Compare}},
    {600, {"",              "{,@}BXFR(125)",  ""}},
    {601, {"",              "{,@}CMCR(261)",  ""}},
    {602, {"",              "{,@}XDMR(280)",  ""}},
    {603, {"",              "{,@}IEMS",       ""}},
    {604, {"",              "{,@}BXF2",       ""}},
};
// clang-format on

Result ConvertUnsupportedSTEP(Writer& w) {
    // Must come before the refusal, whose result ends the converter, so that what it emits stands
    // ahead of the placeholder. STEP is registered as kUnconditional and so brings no condition of
    // its own. Only STEP(08) of series 1 comes this way; STEP(008) of series 2 and 3 is a row of
    // kUnsupported with the same facts but no converter, and so does not run this call.
    EmitAlwaysOn(w);
    return w.refuse(kStepError);
}

// Sine and cosine have errors of their own, whose help tells how to rewrite them.
Result ConvertUnsupportedAPR(Writer& w) {
    // Operands count from 1, as in the timers, where operand 1 is the number and operand 2 the set
    // value. The element is read without a test of its own that it exists; this converter relies
    // on the check of the operands' syntax that comes before it.
    const Operand& function = w.source()[1];
    // Just a "#" constant tells at conversion which function is meant. With a word of memory the
    // choice is made while the program runs, so the general error is all that can be given, and a
    // "&" constant gets it too. The test has to precede the look at the number: without it, an
    // operand of another area that happened to hold 0 or 1 would be reported as sine or cosine.
    if (!function.Is(Area::Hexadecimal)) return w.refuse(kAprError);
    // #0000 gives the sine error, #0001 the cosine error, and #0002 or anything higher the general
    // one. The number is an optional, and an empty one compares unequal to both 0 and 1, so a
    // constant without a value also ends at kAprError and nothing is dereferenced.
    return w.refuse(function.number == 0 ? kAprSineError : function.number == 1 ? kAprCosineError : kAprError);
}

// Unlike a row of kUnsupported, this lets the dispatcher check the operands' syntax first.
Sequence Refuse(Result error) {
    // The error is captured by value because the sequence is kept in a Row and runs after Refuse
    // has returned; a reference to the parameter would dangle by then. Nothing is written before
    // the refusal. Each call makes a sequence of its own, so rows can share an error, as CNTR(012)
    // and CNTRX(548) do with kCntrError.
    return [error](Writer& w) { return w.refuse(error); };
}

}  // namespace

// Enters the refusals in two ways: first the rows that need just an error number, then those with
// a converter. The same spelling can be treated differently in each series, so the column matters
// as much as the mnemonic: TCMP(085) is a plain row for series 2 and has a converter for series 3,
// while TTIM(087) is refused here for series 2 and converted by AddTimers for series 3. Before a
// mnemonic is moved or added, its other columns should be looked up in both lists and in the other
// families.
void AddUnsupported(TableBuilder& tables) {
    // For CNTRX(548), with the same values as the constant of this name in AddTimers. Where the
    // older CNTR skips the unit check altogether, this just says that the first operand is a
    // number. The flags are named because the default would claim that the instruction writes
    // some.
    constexpr RowFacts kNumbersFirst{.numbers_first = true, .flags = FlagWrites::None};
    // The builder's member of the same name, not a recursion: it takes an error and makes a table
    // entry from that alone, with no sequence. "{,@}ROOT(72)" thus enters ROOT(72) and @ROOT(72)
    // for series 1, both with error 25. The views in a row point to string literals, which outlive
    // this call.
    for (const UnsupportedRow& row : kUnsupported) tables.AddUnsupported(row.error, row.mnemonics, row.facts);
    // clang-format off
    tables.Add({
        {"STEP(08)",            "",             "",                     kUnconditional, ConvertUnsupportedSTEP},
        {"{,@}{APR(69),FUN69}", "{,@}APR(069)", "",                     ConvertUnsupportedAPR},
        {"",                    "",             "CNTR(012)",            kReversibleCounter, Refuse(kCntrError)},
        {"",                    "",             "CNTRX(548)",           kNumbersFirst,      Refuse(kCntrError)},
        {"",                    "",             "{,@}TCMP(085)",        Refuse(kTcmpError)},
    });
    // clang-format on
}

}  // namespace zelvor
