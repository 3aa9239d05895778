#pragma once

#include <cstdint>

#include "workflow/context.h"
#include "workflow/read/project_list.h"

namespace zelvor {

enum class IoTableStatus { Read, RemoteMaster, NoUnits };

// Phase 1: replaces the I/O table of the parameters by the file's. A file without one gives an empty table, and Read.
IoTableStatus ReadIOTable(Context& context, const CCXProjectList& file);

// The table's bytes begin with a text that ends behind the model and the CPU:  [OMRON.IO Table.Component] CJ1M CPU11
[[nodiscard]] bool HasIoTableHeader(std::string_view data);
// The bytes behind that header.
[[nodiscard]] std::size_t IoTableBodySize(std::string_view data);
// Whether those bytes are a table as exports write it, all of its layout and nothing behind: of the model that the
// header names, or of the source's group when the header names none that we know.
[[nodiscard]] bool IsIoTableLayout(std::string_view data, Group source_group);

// The unit code of a C200H special I/O unit, from its words of output (`type`) and of input (`kind`).
[[nodiscard]] uint8_t GetUnitKindCode(uint8_t type, uint8_t kind);

}  // namespace zelvor
