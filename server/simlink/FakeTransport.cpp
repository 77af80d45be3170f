#include "server/simlink/FakeTransport.h"
#include "common/simwire/SimOffsets.h"

FakeSimulator::FakeSimulator()
{
    image.onWrite = [this](const OffsetImage::Write& w) { writes.push_back(w); };
    Identify(0x40000001, 8);
}

void FakeSimulator::Identify(uint32_t interfaceVersion, uint16_t simulatorNumber, bool xPlane)
{
    image.SetU32(SimOffset::InterfaceVersion, interfaceVersion);
    image.SetU32(SimOffset::SimulatorVersion, SimOffset::SimulatorMark | simulatorNumber);
    image.SetU8(SimOffset::XPlaneInterface, xPlane ? 1 : 0);
}

std::vector<OffsetImage::Write> FakeSimulator::TakeWrites()
{
    std::vector<OffsetImage::Write> taken;
    taken.swap(writes);
    return taken;
}

QString FakeTransport::Connect() { return sim_->gone ? QString() : sim_->windowClass; }

ISimTransport::Status FakeTransport::Failure()
{
    if (sim_->gone)
        return Status::Failed;
    if (sim_->failSends > 0) {
        --sim_->failSends;
        if (sim_->busyFirst > 0) {
            --sim_->busyFirst;
            return Status::Busy;
        }
        return sim_->failStatus;
    }
    return Status::Ok;
}

ISimTransport::Status FakeTransport::Exchange(std::span<uint8_t> area, uint32_t* answer, int)
{
    const Status s = Failure();
    if (s != Status::Ok)
        return s;
    if (sim_->beforeExchange)
        sim_->beforeExchange(*sim_);
    ++sim_->exchanges;
    sim_->lastArea.assign(area.begin(), area.end());
    const uint32_t word = sim_->image.Answer(area);
    *answer = word == 1 ? sim_->answerWord : word;
    return Status::Ok;
}

ISimTransport::Status FakeTransport::SendKey(int32_t keyCode, uint32_t* answer, int)
{
    const Status s = Failure();
    if (s != Status::Ok)
        return s;
    sim_->keys.push_back(keyCode);
    *answer = 1;
    return Status::Ok;
}
