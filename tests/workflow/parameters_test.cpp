/*
 * Checks three things: substitute devices set through an editor, slot labels built from an I/O
 * table, and parameter files loaded and saved. Setting gives the editor and file tests a global
 * for one source and target, whose Params the editor and the loader both change in place. Tests of
 * refusals copy Params first and compare afterwards, so a half-applied change would show. How many
 * devices a substitute covers can depend on the source or on the contacts needed, and the highest
 * number allowed on the target, so the tables name models. Messages come in CP932 and are compared
 * as UTF-8.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "tests/support/temp_drive.h"
#include "workflow/parameters/io_slots.h"
#include "workflow/parameters/parameter_file.h"
#include "workflow/parameters/substitute_devices.h"

namespace zelvor {
namespace {

using enum Substitute;
using namespace std::literals;

// The default parameters of a source with ten IL instructions.
struct Setting {
    // The source has to be set before the defaults are asked for, because they depend on it: the
    // temporary words start at D7512 for C200H but at D9000 for C200HX.
    explicit Setting(std::string_view source, std::string_view target = "JB3(R)") {
        global.SetSourceModel(source);
        // EXPECT is used because ASSERT returns from its function, which a constructor does not
        // allow. A target that is not accepted is recorded as a failure and construction goes on.
        EXPECT_TRUE(global.SetTargetCpu(target));
        params = global.DefaultParams();
        params.model_name = source;
        // With the default start M5100, ten contacts occupy M5100 to M5109. Many expected overlaps
        // and upper limits below rest on this count.
        params.mc_contact_count = 10;
    }

    Texts texts;
    CGlobalData global;
    // Bound to the global's own parameters, so what the editor changes is what the loader and the
    // checks see. Members are initialised in the order of declaration, so texts and global have to
    // stay above params and editor, which refer to them.
    ConversionParameters& params = global.Params;
    SubstituteEditor editor{params, global, texts};
};

// Each row starts from the defaults and types one text into one substitute. The number is read in
// the base of its device: M1F is refused as a number, while b1f is taken as hexadecimal. A device
// letter alone means number 0.
TEST(SubstituteDevices, ATypedTextIsTakenOrRefused) {
    // A substitute covers a range that starts at the typed number. The temporary words take 32
    // devices and the external set values 512, so D6969 reaches D7000, the first default set
    // value, and is refused, while D6968 ends at D6999 and is taken. Likewise F1020 is the last
    // start for four flags that have to end by F1023.
    const struct {
        const char* source;
        const char* target;
        Substitute which;
        const char* typed;
        // For accepted input this is the text that the editor shows afterwards, in its normal
        // form; for refused input it is the whole message.
        const char* outcome;
    } cases[] = {
        {"C200H", "JB4R", ErrorContact, "m5000", "M5000"},
        {"C200H", "JB4R", ErrorContact, "M", "M0"},
        {"C200H", "JB4R", ErrorContact, "b1f", "B01F"},
        {"C200H", "JB4R", ErrorContact, "", "使用できるデバイスはM,L,B,Fのいずれかです。"},
        {"C200H", "JB4R", ErrorContact, "D0", "使用できるデバイスはM,L,B,Fのいずれかです。"},
        {"C200H", "JB4R", SetValues, "M0", "使用できるデバイスはD,Wのいずれかです。"},
        {"C200H", "JB4R", ErrorContact, "M1F", "正しいデバイス番号を入力してください。"},
        {"C200H", "JB4R", ErrorContact, "M-1", "正しいデバイス番号を入力してください。"},
        // Five characters for a bit device and six for a word device, whatever they mean.
        {"C200H", "JB4R", Flags, "M0100", "M100"},
        {"C200H", "JB4R", Flags, "M40001", "「M40001」は長すぎます。5文字以内で入力してください。"},
        {"C200H", "JB4R", TemporaryWords, "D007512", "「D007512」は長すぎます。6文字以内で入力してください。"},
        {"C200H", "JB4R", Flags, "Ｍ5001", "使用できるデバイスはM,L,B,Fのいずれかです。"},
        // The whole range has to exist on the target.
        {"C200H", "JB4R", ErrorContact, "B1FFF", "B1FFF"},
        {"C200H", "JB4R", ErrorContact, "B2000", "有効なデバイス範囲はB0～B1FFFまでです。"},
        {"C200H", "JA1", Flags, "F1020", "F1020"},
        {"C200H", "JA1", Flags, "F1021", "有効なデバイス範囲はF0～F1020までです。"},
        {"C200HX", "JB4R", Flags, "M8183", "有効なデバイス範囲はM0～M8182までです。"},
        {"CJ2M", "JA2", McContacts, "L2039", "有効なデバイス範囲はL0～L2038までです。"},
        {"CJ2M", "JB4R", SetValues, "D70000", "有効なデバイス範囲はD0～D11776までです。"},
        {"CJ2M", "JA1S", TemporaryWords, "W5A1", "有効なデバイス範囲はW0～W5A0までです。"},
        // The flags begin at M5001: four, seven or ten of them.
        {"C200H", "JB4R", ErrorContact, "M5004", "フラグ代替デバイスと重複しています。"},
        {"C200H", "JB4R", ErrorContact, "L5004", "L5004"},
        {"C200H", "JB4R", McContacts, "M5005", "M5005"},
        {"C200HS", "JB4R", McContacts, "M5007", "フラグ代替デバイスと重複しています。"},
        {"C200HS", "JB4R", McContacts, "M5008", "M5008"},
        {"CJ2M", "JB4R", McContacts, "M5010", "フラグ代替デバイスと重複しています。"},
        {"CJ2M", "JB4R", McContacts, "M4995", "フラグ代替デバイスと重複しています。"},
        {"CJ2M", "JB4R", McContacts, "M4991", "エラー時代替デバイスと重複しています。"},
        {"CJ2M", "JB4R", Flags, "M5091", "MC命令用デバイスと重複しています。"},
        {"CJ2M", "JB4R", ErrorContact, "M5109", "MC命令用デバイスと重複しています。"},
        {"CJ2M", "JB4R", ErrorContact, "M5110", "M5110"},
        {"C200H", "JB4R", SetValues, "D7001", "一時使用ワードデバイスと重複しています。"},
        {"C200H", "JB4R", TemporaryWords, "D6969", "TIM/CNT外部設定代替デバイスと重複しています。"},
        {"C200H", "JB4R", TemporaryWords, "D6968", "D6968"},
    };
    for (const auto& [source, target, which, typed, outcome] : cases) {
        SCOPED_TRACE(fmt::format("{} {} {}", source, target, typed));
        // Built anew for each row, because an accepted device stays in the parameters and would
        // alter the overlaps that the next row expects.
        Setting setting(source, target);
        const ConversionParameters before = setting.params;
        // The editor works in CP932, so the UTF-8 literal is converted first. A full-width letter
        // stays distinct from the ASCII one and is refused as a device.
        const auto refusal = setting.editor.Set(which, cp932::FromUtf8(typed));
        EXPECT_EQ(cp932::ToUtf8(refusal ? refusal->message : setting.editor.Text(which)), outcome);
        // Applies to refusals alone: a text that is taken may change the parameters, a refused one
        // must leave every field as it was.
        EXPECT_TRUE(!refusal || setting.params == before);
    }
}

// Ten flags from M5095 would run to M5104 and meet the MC contacts at M5100. With a count of 0
// that range is empty, so the same number is accepted.
TEST(SubstituteDevices, NothingOverlapsMcContactsThatAreNotNeeded) {
    Setting setting("CJ2M");
    setting.params.mc_contact_count = 0;
    EXPECT_FALSE(setting.editor.Set(Flags, "M5095"));
}

// Restoring a page can collide with a substitute on the other page that the user has moved. The
// restore then has to fail as a whole, naming the substitute whose default does not fit and not
// the one that stands in its way.
TEST(SubstituteDevices, DefaultsAreRefusedWhereTheyWouldOverlap) {
    const struct {
        const char* source;
        // Only the numbers are replaced; the device stays M from the defaults. Four flags from
        // 4997 end at M5000, the default error contact, and so do ten flags from 4991. In the
        // other direction, an error contact at 5105 lies within the default MC contacts M5100 to
        // M5109.
        int16_t error_contact, flags, mc_contacts;
        // A pointer to member lets one loop run both restore methods, since they share a
        // signature.
        SubstituteEditor::Refusal (SubstituteEditor::*restore)();
        TextId message;
        Substitute culprit;
    } cases[] = {
        {"C200H", 0, 4997, 200, &SubstituteEditor::RestoreErrorDefaults, TextId::DefaultErrorRelayOverlapsFlags,
         ErrorContact},
        {"CJ2M", 0, 4991, 200, &SubstituteEditor::RestoreErrorDefaults, TextId::DefaultErrorRelayOverlapsFlags,
         ErrorContact},
        {"C200H", 0, 100, 4991, &SubstituteEditor::RestoreErrorDefaults, TextId::DefaultErrorRelayOverlapsMc,
         ErrorContact},
        {"C200H", 5002, 100, 200, &SubstituteEditor::RestoreSubstituteDefaults, TextId::DefaultFlagsOverlapErrorRelay,
         Flags},
        {"CJ2M", 5010, 100, 200, &SubstituteEditor::RestoreSubstituteDefaults, TextId::DefaultFlagsOverlapErrorRelay,
         Flags},
        {"C200H", 5105, 100, 200, &SubstituteEditor::RestoreSubstituteDefaults, TextId::DefaultMcOverlapsErrorRelay,
         McContacts},
    };
    for (const auto& row : cases) {
        // The row is taken by reference, so its address less the start of the array is its index,
        // which the trace prints.
        SCOPED_TRACE(&row - cases);
        Setting setting(row.source);
        setting.params.error_substitute.number = row.error_contact;
        setting.params.flag_substitute.number = row.flags;
        setting.params.mc_contacts.number = row.mc_contacts;
        const ConversionParameters before = setting.params;
        const auto refusal = (setting.editor.*row.restore)();
        // ASSERT stops here if nothing was refused, because the next lines dereference the result.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, setting.texts[row.message]);
        EXPECT_EQ(refusal->culprit, row.culprit);
        EXPECT_EQ(setting.params, before);
    }
}

// The two restores must not reach into each other's fields: the first leaves the error contact at
// L1, and the second brings back both the contact and the error mode. The contact count is no
// default and stays at 10 through both.
TEST(SubstituteDevices, EachPageRestoresItsOwnDefaults) {
    for (const auto& [source, temporary] : {std::pair{"C200H", "D7512"}, {"C200HX", "D9000"}, {"CS1H", "D9000"}}) {
        Setting setting(source, "JA1");
        // L1 shares no device with the default ranges, so it cannot make the first restore fail.
        setting.params.error_substitute = {Device::L, 1};
        setting.params.error_mode = ErrorMode::Blank;
        setting.params.temporary_words = {Device::W, 0};
        EXPECT_FALSE(setting.editor.RestoreSubstituteDefaults());
        EXPECT_EQ(setting.editor.Text(TemporaryWords), temporary);
        EXPECT_EQ(setting.editor.Text(ErrorContact), "L1");
        EXPECT_FALSE(setting.editor.RestoreErrorDefaults());
        EXPECT_EQ(setting.editor.Text(ErrorContact), "M5000");
        EXPECT_EQ(setting.params.error_mode, ErrorMode::Pstop);  // which this target writes as OUT
        EXPECT_EQ(setting.params.mc_contact_count, 10);
    }
}

// One table is described for several source groups, because the same unit code reads differently
// in each: 0x04 is an empty slot of 0 points for CS and a 96-point dummy for C200H. The group also
// decides how many racks and slots are listed.
TEST(IoSlots, LabelsFollowTheSourceGroup) {
    IoTable io;
    io.unit_codes[0] = {0x71, 0x12, 0x81, 0x04};
    // A head address of -1 lets the slot follow the unit before it. Slot 1 starts at 0x10 and has
    // 32 points, so slot 2 is labelled 030; slot 3 has its own address again and is labelled 100.
    io.head_addresses[0] = {0, 0x10, -1, 0x100};
    io.unit_codes[1][2] = 0x01;
    io.remote_masters[1][2] = 1;
    const struct {
        Group group;
        std::size_t racks, slots;
        int rack, slot;
        const char* label;
    } cases[] = {
        {Group::C1000H, 8, 8, 0, 0, "スロット0 [000] 割込み16点"},
        {Group::C1000H, 8, 8, 0, 2, "スロット2 [030] 空き0点(SYSBUS)"},
        {Group::CJ, 8, 10, 0, 1, "スロット1 [010] 32点入力"},
        {Group::CS, 8, 10, 0, 3, "スロット3 [100] 空き0点"},
        {Group::C200H, 3, 10, 0, 3, "スロット3 [100] 96点空き(ダミー)"},
        {Group::C200H, 3, 10, 0, 0, "スロット0 [000] "},
        {Group::C200H, 3, 10, 1, 2, "スロット2 [0C0] 16点空き(ダミー)(SYSBUS)"},
    };
    for (const auto& row : cases) {
        const auto racks = DescribeRacks(io, row.group, Texts());
        // Both sizes are asserted before the label is indexed, so a list that is too short ends
        // the test instead of being read past its end.
        ASSERT_EQ(racks.size(), row.racks) << row.label;
        ASSERT_EQ(racks.back().slot_labels.size(), row.slots) << row.label;
        EXPECT_EQ(cp932::ToUtf8(racks[row.rack].slot_labels[row.slot]), row.label);
    }
}

TEST(IoSlots, OnlyInputAndOutputUnitsToggle) {
    // The two codes of a pair lie 0x30 apart, and toggling twice gives the first one back. Codes
    // outside these pairs come back as they are, even 0x03, which shares its low digit with 0x33.
    for (const auto& [basic, special] : {std::pair<uint8_t, uint8_t>{0x11, 0x41}, {0x24, 0x54}, {0x33, 0x63}}) {
        EXPECT_EQ(ToggleSpecialUnit(basic), special);
        EXPECT_EQ(ToggleSpecialUnit(special), basic);
    }
    for (const uint8_t code : {0x00, 0x03, 0x71, 0x81, 0x84}) EXPECT_EQ(ToggleSpecialUnit(code), code);
}

// The length first, then the model, then the fields; a damaged field is named with what it holds.
TEST(ParameterFile, ARefusedFileSaysWhyAndChangesNothing) {
    Setting setting("C200H");
    const ConversionParameters before = setting.params;
    ConversionParameters other = before;
    // One field differs from the current parameters, so the successful load at the end has a
    // change to show.
    other.add_stop = false;
    const std::string image = other.ToImage();
    // Patches bytes at file offsets and keeps the length, so the length check passes and the field
    // itself is judged. A NUL byte has to be given as a sized view; a plain literal would convert
    // to an empty one and change nothing.
    const auto with = [&](std::initializer_list<std::pair<std::size_t, std::string_view>> changes) {
        std::string changed = image;
        for (const auto& [offset, bytes] : changes) changed.replace(offset, bytes.size(), bytes);
        return changed;
    };
    const std::string invalid = "不正なファイルです。\n";
    // Numbers are stored low byte first: 2D 01 is 301, one above the limit. FF FF is read as
    // signed and gives -1, while the single byte FF gives 255. Device letters have to be upper
    // case here, although the editor accepts a typed m5000.
    const std::pair<std::string, std::string> cases[] = {
        {image.substr(0, 1286), "不正なファイルです。"},
        {image + '\0', "不正なファイルです。"},
        {with({{5, "S"}}) + '\0', "不正なファイルです。"},
        {with({{5, "S"}, {1260, "\x03"}}),
         "PCタイプの異なるファイルは読み出せません。\nこのファイルはPCタイプ C200HS 用です。"},
        {with({{31, "\x54"}}), invalid + "ラック1 スロット3のユニット 54H：このコードのユニットはありません。"},
        {with({{114, "\x08"}}), invalid + "ラック0 スロット1の先頭アドレス 8：先頭アドレスは16の倍数か-1です。"},
        {with({{304, "\x0A"}}), invalid + "ラック0 スロット0のユニット番号 10：使用できる値は0～9です。"},
        {with({{596, "\x02"}}), invalid + "I/O番号の割付け 2：使用できる値は0～1です。"},
        {with({{634, "\xC1"}}), invalid + "子局2 スロット5のユニット C1H：このコードのユニットはありません。"},
        {with({{725, "\x0A"}}), invalid + "子局0 スロット0のユニット番号 10：使用できる値は0～9です。"},
        {with({{1257, "D"}}), invalid + "エラー時代替デバイス D5000：使用できるデバイスはM,L,B,Fのいずれかです。"},
        {with({{1257, "X"}}), invalid + "エラー時代替デバイス X5000：使用できるデバイスはM,L,B,Fのいずれかです。"},
        {with({{1257, "m"}}), invalid + "エラー時代替デバイス m5000：使用できるデバイスはM,L,B,Fのいずれかです。"},
        {with({{1257, "\0"sv}}),
         invalid + "エラー時代替デバイス <00>5000：使用できるデバイスはM,L,B,Fのいずれかです。"},
        {with({{1257, "F\xFF\xFF"}}), invalid + "エラー時代替デバイス F-1：正しいデバイス番号を入力してください。"},
        {with({{1260, "\x03"}}), invalid + "変換エラーとなった命令の処理 3：使用できる値は0～2です。"},
        {with({{1260, "\xFF"}}), invalid + "変換エラーとなった命令の処理 255：使用できる値は0～2です。"},
        {with({{1273, "B\xFF\xFF"}}), invalid + "フラグ代替デバイス B-1：正しいデバイス番号を入力してください。"},
        {with({{1279, "\x2D\x01"}}), invalid + "MC命令用デバイスの必要点数 301：使用できる値は0～300です。"},
        {with({{1279, "\xFF\xFF"}}), invalid + "MC命令用デバイスの必要点数 -1：使用できる値は0～300です。"},
        {with({{1281, "M"}}), invalid + "TIM/CNT外部設定代替デバイス M7000：使用できるデバイスはD,Wのいずれかです。"},
        {with({{1284, "d"}}), invalid + "一時使用ワードデバイス d7512：使用できるデバイスはD,Wのいずれかです。"},
        // The first in the order of the file.
        {with({{1260, "\x03"}, {304, "\x0A"}, {1279, "\xFF\xFF"}}),
         invalid + "ラック0 スロット0のユニット番号 10：使用できる値は0～9です。"},
    };
    const test::TempDrive drive;
    // An empty text stands for success, since a load without a refusal returns no message.
    const auto load = [&] {
        return LoadParameterFile(drive.file_system, "C:\\a.omp", setting.global, setting.texts)
            .value_or(Message{})
            .text;
    };
    // Has to run before the first write, while the drive does not yet hold the file.
    EXPECT_EQ(load(), setting.texts[TextId::FileNotFound]);
    for (const auto& [bytes, message] : cases) {
        drive.Write("a.omp", bytes);
        EXPECT_EQ(cp932::ToUtf8(load()), message);
        // The same Setting serves all rows, so a field that one refused file had changed would
        // also show in the rows after it.
        EXPECT_EQ(setting.params, before);
    }
    // The unpatched image loads, which shows that the refusals above came from the patched bytes.
    drive.Write("a.omp", image);
    EXPECT_EQ(load(), "");
    EXPECT_EQ(setting.params, other);
}

// The loader applies the range and overlap rules of the editor. When two substitutes overlap, the
// one that comes first in the file is named: temporary words from D7511 hit the set values D7000
// to D7511, and the message names D7000.
TEST(ParameterFile, ItsSubstitutesAreHeldToTheFieldsRules) {
    using Params = ConversionParameters;
    const struct {
        const char* source;
        const char* target;
        DeviceSetting Params::*setting;
        DeviceSetting value;
        const char* line;  // after 57356
    } cases[] = {
        {"C200H",
         "JB3(R)",
         &Params::error_substitute,
         {Device::M, 30000},
         "エラー時代替デバイス M30000：有効なデバイス範囲はM0～M8191までです。"},
        {"C200H",
         "JB3(R)",
         &Params::flag_substitute,
         {Device::M, 32760},
         "フラグ代替デバイス M32760：有効なデバイス範囲はM0～M8188までです。"},
        {"C200H",
         "JA1S",
         &Params::flag_substitute,
         {Device::F, 2000},
         "フラグ代替デバイス F2000：有効なデバイス範囲はF0～F1020までです。"},
        {"CJ2M",
         "JB3(R)",
         &Params::temporary_words,
         {Device::D, 32766},
         "一時使用ワードデバイス D32766：有効なデバイス範囲はD0～D12256までです。"},
        {"C200H",
         "JA1",
         &Params::mc_contacts,
         {Device::L, 2039},
         "MC命令用デバイス L2039：有効なデバイス範囲はL0～L2038までです。"},
        {"CJ2M",
         "JB3(R)",
         &Params::error_substitute,
         {Device::M, 5010},
         "エラー時代替デバイス M5010：フラグ代替デバイスと重複しています。"},
        {"CJ2M",
         "JB3(R)",
         &Params::error_substitute,
         {Device::M, 5109},
         "エラー時代替デバイス M5109：MC命令用デバイスと重複しています。"},
        {"C200H",
         "JB3(R)",
         &Params::flag_substitute,
         {Device::M, 5097},
         "フラグ代替デバイス M5097：MC命令用デバイスと重複しています。"},
        {"C200H",
         "JB3(R)",
         &Params::set_values,
         {Device::W, 0x1601},
         "TIM/CNT外部設定代替デバイス W1601：有効なデバイス範囲はW0～W1600までです。"},
        {"C200H",
         "JB3(R)",
         &Params::temporary_words,
         {Device::D, 7511},
         "TIM/CNT外部設定代替デバイス D7000：一時使用ワードデバイスと重複しています。"},
    };
    const test::TempDrive drive;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.line);
        Setting setting(row.source, row.target);
        const Params before = setting.params;
        Params file = before;
        // Changes one substitute and leaves the others at their defaults, so the message has a
        // single line after its heading.
        file.*row.setting = row.value;
        drive.Write("a.omp", file.ToImage());
        const auto refusal = LoadParameterFile(drive.file_system, "C:\\a.omp", setting.global, setting.texts);
        ASSERT_TRUE(refusal);
        EXPECT_EQ(cp932::ToUtf8(refusal->text), "不正なファイルです。\n" + std::string(row.line));
        EXPECT_EQ(setting.params, before);
    }
}

// All at once, and each overlap once.
TEST(ParameterFile, NamesEverySubstituteThatItHasToRefuse) {
    Setting setting("C200H", "JA1");
    // Three independent faults are put in: M5003 lies within the flags M5001 to M5004, ten
    // contacts from L2039 pass the last start L2038, and 512 set values from D7500 cover the
    // temporary words at D7512. The flags and the temporary words get no lines of their own.
    ConversionParameters file = setting.params;
    file.error_substitute = {Device::M, 5003};
    file.mc_contacts = {Device::L, 2039};
    file.set_values = {Device::D, 7500};
    const test::TempDrive drive;
    drive.Write("a.omp", file.ToImage());
    const auto refusal = LoadParameterFile(drive.file_system, "C:\\a.omp", setting.global, setting.texts);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(cp932::ToUtf8(refusal->text),
              "不正なファイルです。\n"
              "エラー時代替デバイス M5003：フラグ代替デバイスと重複しています。\n"
              "MC命令用デバイス L2039：有効なデバイス範囲はL0～L2038までです。\n"
              "TIM/CNT外部設定代替デバイス D7500：一時使用ワードデバイスと重複しています。");
}

// The file tells what the program that it was made for needs; it is held to what the program read needs.
TEST(ParameterFile, TheMcContactsNeededAreThoseOfTheProgramRead) {
    Setting setting("C200H");
    ConversionParameters file = setting.params;
    file.mc_contact_count = 0;
    // Ten contacts from M8190 would end at M8199, beyond M8191. Had the file's count of 0 been
    // used, the number would pass.
    file.mc_contacts.number = 8190;
    const test::TempDrive drive;
    const auto load = [&] {
        // Writes the image on each call, so changes made to file between the calls reach the
        // drive.
        drive.Write("a.omp", file.ToImage());
        return LoadParameterFile(drive.file_system, "C:\\a.omp", setting.global, setting.texts);
    };
    EXPECT_EQ(cp932::ToUtf8(load().value_or(Message{}).text),
              "不正なファイルです。\nMC命令用デバイス M8190：有効なデバイス範囲はM0～M8182までです。");

    // Ten contacts from M8182 end exactly at M8191. The file's 300 would not fit, so acceptance
    // shows that the count in use is the program's, which is still 10 after loading.
    file.mc_contacts.number = 8182;
    file.mc_contact_count = 300;
    EXPECT_FALSE(load());
    EXPECT_EQ(setting.params.mc_contacts.number, 8182);
    EXPECT_EQ(setting.params.mc_contact_count, 10);
}

// A small CPU has no PSTOP: a file made for a larger one converts to OUT there, and keeps PSTOP for a larger target.
TEST(ParameterFile, TheErrorModeIsOneThatTheTargetHas) {
    const struct {
        const char* target;
        ErrorMode in_file;
        ErrorMode on_target;
    } cases[] = {
        {"JA1", ErrorMode::Pstop, ErrorMode::Out},
        {"JA1S", ErrorMode::Blank, ErrorMode::Blank},
        {"JB3(R)", ErrorMode::Pstop, ErrorMode::Pstop},
    };
    const test::TempDrive drive;
    for (const auto& [target, in_file, on_target] : cases) {
        Setting setting("C200H", target);
        ConversionParameters file = setting.params;
        file.error_mode = in_file;
        drive.Write("a.omp", file.ToImage());
        EXPECT_FALSE(LoadParameterFile(drive.file_system, "C:\\a.omp", setting.global, setting.texts)) << target;
        // The mode is kept as the file has it, and the substitution is made only when the mode on
        // the target is asked for. Storing OUT here would lose PSTOP for a later change of target.
        EXPECT_EQ(setting.params.error_mode, in_file) << target;
        EXPECT_EQ(setting.global.ErrorModeOnTarget(setting.params.error_mode), on_target) << target;
    }
}

TEST(ParameterFile, AFailedSaveNamesTheCauseTheFileAndWhatBecameOfIt) {
    const Setting setting("C200H");
    const test::TempDrive drive;
    // Not passed to the save; it acts by existing, so it has to be declared before the call and
    // outlive it.
    const test::FullDisk full(100);
    // The save returns a message only on failure. If it succeeded, value() would throw and the
    // test would fail.
    EXPECT_EQ(
        cp932::ToUtf8(SaveParameterFile(drive.file_system, "C:\\a.omp", setting.global, setting.texts).value().text),
        "ディスクの空き容量がありません。\n\nファイル: C:\\a.omp\n\n変換パラメータ設定は保存されませんでした。");
    EXPECT_TRUE(drive.Files().empty());  // no temporary file either
}

}  // namespace
}  // namespace zelvor
