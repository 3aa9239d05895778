#include "workflow/passes/working_program.h"

#include "engine/text_map.h"

namespace zelvor {
namespace {

using RoleTable = TextMap<std::string_view, Role>;

RoleTable MakeRoleTable() {
    RoleTable table;
    const auto add = [&table](Role role, std::initializer_list<std::string_view> mnemonics) {
        for (std::string_view mnemonic : mnemonics) table.Add(mnemonic, role);
    };
    // clang-format off
    add(Role::Load, {
        "LD",    "!LD",    "@LD",    "%LD",    "!@LD",    "!%LD",
        "LDNOT", "!LDNOT", "@LDNOT", "%LDNOT", "!@LDNOT", "!%LDNOT"});
    add(Role::Contact, {
        "AND",    "!AND",    "@AND",    "%AND",    "!@AND",    "!%AND",
        "ANDNOT", "!ANDNOT", "@ANDNOT", "%ANDNOT", "!@ANDNOT", "!%ANDNOT",
        "OR",     "!OR",     "@OR",     "%OR",     "!@OR",     "!%OR",
        "ORNOT",  "!ORNOT",  "@ORNOT",  "%ORNOT",  "!@ORNOT",  "!%ORNOT",
        "NOT(520)", "UP(521)", "DOWN(522)"});
    add(Role::Join, {"ANDLD", "ORLD"});
    add(Role::TwoInputs, {"KEEP(11)", "KEEP(011)", "!KEEP(011)", "KEEP", "CNT", "CNTX(546)", "TTIM(087)", "TTIMX(555)"});
    add(Role::ThreeInputs, {"SFT(10)", "SFT(010)", "CNTR(12)", "CNTR(012)"});
    add(Role::FramedOutput, {
        "OUTNOT", "!OUTNOT", "@SET", "%SET", "!@SET", "!%SET", "@RSET", "%RSET", "!@RSET", "!%RSET", "@TRSET(549)",
        "CMP(20)",  "@CMP(20)",  "CMPL(60)",  "@CMPL(60)",  "JMP(04)",  "@FAL(06)",  "@STC(40)",  "@CLC(41)",
        "CMP(020)", "@CMP(020)", "CMPL(060)", "@CMPL(060)", "JMP(004)", "@FAL(006)", "@STC(040)", "@CLC(041)",
        "@MSG(46)", "@LMSG(47)", "CJPN(511)", "JMP0(515)", "OUTB(534)"});
    add(Role::Unconditional, {
        "NOP(00)",  "END(01)",  "ILC(03)",  "JME(05)",  "STEP(08)",  "SBN(92)",  "RET(93)",
        "NOP(000)", "END(001)", "ILC(003)", "JME(005)", "STEP(008)", "SBN(092)", "RET(093)",
        "FOR(512)", "NEXT(513)", "JME0(516)", kSectionEnd});
    // clang-format on
    return table;
}

// "=S(302)", ">=(325)" and "TSTN(351)" behind LD, AND or OR.
bool IsComparison(std::string_view name) { return name.find_first_of("=<>") == 0 || name.starts_with("TST"); }

}  // namespace

Role RoleOf(std::string_view mnemonic, Series series) {
    static const RoleTable kRoles = MakeRoleTable();
    if (const Role* role = kRoles.Find(mnemonic)) {
        // The totalizing timer of the C series is not converted, so it gets no earlier half either.
        return mnemonic == "TTIM(087)" && series != Series::CsCj ? Role::Output : *role;
    }
    const auto compares_behind = [mnemonic](std::string_view start) {
        return mnemonic.starts_with(start) && IsComparison(mnemonic.substr(start.size()));
    };
    if (compares_behind("LD")) return Role::CompareLoad;
    return compares_behind("AND") || compares_behind("OR") || IsComparison(mnemonic) ? Role::Contact : Role::Output;
}

WorkingProgram::WorkingProgram(const SourceLines& source_lines, Series source_series) : series(source_series) {
    lines.reserve(source_lines.size());
    roles.reserve(source_lines.size());
    for (std::string_view text : source_lines) {
        lines.push_back(SplitInstruction(text));
        roles.push_back(RoleOf(lines.back()[0], series));
    }
}

}  // namespace zelvor
