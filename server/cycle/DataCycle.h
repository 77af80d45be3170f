#pragma once
#include <QTime>
#include <functional>

class ServerObjects;

// The data cycles of the two simulator families. Each reads the simulator in
// one exchange, decodes every value into the kept state (Cycle(), the
// connection globals), rebuilds the one SimDataRecord text that every client
// receives and runs the sound step. A decode that fails keeps its previous
// value and the cycle goes on.
namespace modMain {
void RunFsDataCycle(ServerObjects& objects);
void RunXPlaneDataCycle(ServerObjects& objects);

// The cycles after their exchange: decode what the last exchange left in the
// link's tables and rebuild the record (tests and the benchmark time these
// without a simulator round trip).
void DecodeFsDataSet(ServerObjects& objects);
void DecodeXPlaneDataSet(ServerObjects& objects);

// The clock whose local time the X-Plane record carries (tests fix it; null
// restores the PC clock).
void SetCycleClock(std::function<QTime()> clock);
}  // namespace modMain
