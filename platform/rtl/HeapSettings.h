#pragma once

// How the process's heap hands memory back to the system.

// Blocks of a megabyte and more (decoded pictures, their copies for drawing,
// print buffers) are mapped on their own and go back to the system when
// freed. Without it the C library raises its threshold after the first such
// block is freed, and later pictures stay in the heap when dropped. Called
// once at start, before the first large block.
void ReturnLargeBlocksToSystem();
