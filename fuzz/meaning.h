// What must hold for every conversion, whatever the input. A broken rule ends the process.
#pragma once

#include <string_view>

#include "fuzz/trial.h"

namespace zelvor::fuzz {

// Reads both outputs back and compares them with each other and with the status list. A PSTOP is a placeholder, and
// so is an instruction on `error_substitute`, which the source must not name.
void CheckConversion(const Trial& trial, std::string_view error_substitute = {});
// The rule of placeholders alone: there are no more of them than the listed errors explain.
[[nodiscard]] bool PlaceholdersHaveTheirErrors(const Trial& trial, std::string_view error_substitute);

// After Trial::Read of `source`: the program holds every rung of the source's first program.
void CheckRungs(const Trial& trial, std::string_view source);

// After Trial::Save: the files hold that conversion.
void CheckSavedFiles(const Trial& trial);

}  // namespace zelvor::fuzz
