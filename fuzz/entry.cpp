/*
 * Hands each libFuzzer input, as text, to the linked Try.
 */
#include "fuzz/trial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    zelvor::fuzz::Try(zelvor::fuzz::AsText(data, size));
    return 0;
}
