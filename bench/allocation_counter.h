// Counts heap allocations of the whole benchmark program (global operator new is replaced
// in allocation_counter.cpp), so a benchmark can report allocations per frame.
#pragma once

// Allocations made since the program started.
long allocation_count();
