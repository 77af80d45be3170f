#pragma once

// The data cycles of the two simulator families. Each reads the simulator in
// one exchange and decodes what the server keeps (Cycle(), the connection
// globals); a step that fails is skipped and the cycle goes on.
namespace modMain {
void RunFsDataCycle();
void RunXPlaneDataCycle();
}  // namespace modMain
