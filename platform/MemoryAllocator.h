#pragma once
// How the C library's allocator grows its heaps.

// Lets every heap grow in steps of 64 MiB of address space instead of a
// few pages at a time. Decoding a large collection on all cores otherwise
// spends much of its time with the threads queued on the kernel's lock of
// the address space while their heaps grow; pages never touched are never
// backed by memory, so what the program holds stays the same.
void GrowHeapsInLargeSteps();
