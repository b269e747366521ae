// Start-up time, printed on request: with VX_TIMING=1 in the environment the program
// tells on stderr how long it took from its start to its first pass of the event loop.
// Without it nothing is printed; the only cost is one clock reading at start.
#pragma once

void ReportStartupTime();
