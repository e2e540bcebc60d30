#include "platform/heap.h"

#include <cstdlib>  // names the C library (__GLIBC__)
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedMemory() {
#if defined(__GLIBC__)
  // Blocks of up to 32 MB (the largest this setting takes) come from the heap, not from a mapping of their
  // own, and the heap is cut back only when more than 256 MB of it is free. Either setting also stops the
  // allocator from moving these limits by itself.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}
