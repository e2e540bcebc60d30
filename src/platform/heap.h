#pragma once
// How the process keeps the memory it frees.
//
// A command reads, builds and prints megabytes and frees them again. Given back to the system as soon as the
// top of the heap is free (the allocator's default), they were asked for again by the next command, a page
// fault a page. The process keeps them instead: called once when it starts, before any work.
void keepFreedMemory();
