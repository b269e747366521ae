// A stand-in for memory that runs out: while armed, allocations through operator new
// in this test program fail (std::bad_alloc) from a given one on, as they do once
// memory is gone.
#pragma once

// Arms: the nth allocation from now (1 for the next) and every one after it fail.
void FailAllocationsFrom(int nth);
// Disarms; whether an allocation failed while armed.
bool StopFailingAllocations();
