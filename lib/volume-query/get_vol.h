/* VOLPRIM: the label and the type of a drive in one call. For C and C++ programs. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* `buffer` has at least 1,000 bytes, of which the first three name the root of a drive: a letter, a colon and a
 * backslash. It receives the volume's label in code page 932, or the empty text when the volume cannot be read.
 *
 * Returns 0 for an unknown type, 1 when there is no such root, 2 for a removable medium, 3 for a fixed disk, 4 for a
 * network drive, 5 for an optical disc and 6 for a RAM disk. May be called from several threads at once. */
__attribute__((visibility("default"))) int32_t GetVol(char* buffer);

#ifdef __cplusplus
}
#endif
