#pragma once

namespace zelvor::platform {

// Asks the host to back the heap with large pages; to be called once, at the start. A large conversion touches some
// 30 MB once, and in a virtual machine fetching that in 4 KB pages takes as long as all the rest.
void UseLargePages();

}  // namespace zelvor::platform
