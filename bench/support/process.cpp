// Every benchmark runs with the program's own settings of the process, made before its main().
#include "platform/heap.h"

namespace {
[[maybe_unused]] const bool processSet = (keepFreedMemory(), true);
}  // namespace
