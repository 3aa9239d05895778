/*
 * Reads from the spelling of a mnemonic alone what it does to the conditions of a rung.
 * FactsOfForm takes the role first, since the pending mark follows from it, and tests for a
 * contact separately on the same text. The remaining facts keep their defaults, such as
 * Flow::None.
 */
#include "engine/instruction_facts.h"

#include <algorithm>

namespace zelvor {
namespace {

// "=S(302)", ">=(325)" and "TSTN(351)" behind LD, AND or OR.
bool IsComparison(std::string_view name) { return name.find_first_of("=<>") == 0 || name.starts_with("TST"); }

// The prefixes that a contact may have: "!" and then "@" or "%".
std::string_view WithoutPrefixes(std::string_view mnemonic) {
    // The order counts: "!@LD" becomes "LD", but "@!LD" would lose only its "@".
    if (mnemonic.starts_with('!')) mnemonic.remove_prefix(1);
    if (mnemonic.starts_with('@') || mnemonic.starts_with('%')) mnemonic.remove_prefix(1);
    return mnemonic;
}

Role RoleOfForm(std::string_view mnemonic) {
    const std::string_view name = WithoutPrefixes(mnemonic);
    // Whole names are compared, so ANDW does not pass for AND and ends as Output.
    if (name == "LD" || name == "LDNOT") return Role::Load;
    if (name == "AND" || name == "ANDNOT" || name == "OR" || name == "ORNOT") return Role::Contact;
    if (mnemonic == "ANDLD" || mnemonic == "ORLD") return Role::Join;
    const auto compares_behind = [mnemonic](std::string_view start) {
        return mnemonic.starts_with(start) && IsComparison(mnemonic.substr(start.size()));
    };
    // LD>=(325) leaves ">=(325)" behind LD and so opens a block, while AND>=(325) and a bare
    // >=S(327) are contacts.
    if (compares_behind("LD")) return Role::CompareLoad;
    return compares_behind("AND") || compares_behind("OR") || IsComparison(mnemonic) ? Role::Contact : Role::Output;
}

// LD, ORNOT, AND>=S(327) and the AND forms of the C200HS, >=S(327) or TST(350), behind any prefix.
bool IsContactForm(std::string_view mnemonic) {
    // For an empty text or one of prefixes alone the search gives npos; min turns that into the
    // size, so substr yields an empty name instead of throwing.
    const std::string_view name = mnemonic.substr(std::min(mnemonic.find_first_not_of("!@%"), mnemonic.size()));
    const auto begins_with = [name](auto... starts) { return (name.starts_with(starts) || ...); };
    // Only the start is compared, which lets ANDNOT and OR>= in through AND and OR, so ANDW, ANDL
    // and ORW have to be shut out by name.
    return begins_with("LD", "AND", "OR", "=", "<", ">", "TST") && !begins_with("ANDW", "ANDL", "ORW");
}

}  // namespace

uint8_t PendingMarkOf(Role role) {
    if (role == Role::Load) return mark::kPendingOfLoad;
    return role == Role::CompareLoad ? mark::kPendingOfCompare : 0;
}

InstructionFacts FactsOfForm(std::string_view mnemonic) {
    const Role role = RoleOfForm(mnemonic);
    return {.role = role, .pending_mark = PendingMarkOf(role), .is_contact = IsContactForm(mnemonic)};
}

}  // namespace zelvor
