#pragma once

// Makes the program's compiled-in resources (":/...") available. Safe to
// call more than once; every user of a resource calls it before the first use.
void ZkxInitResources();
