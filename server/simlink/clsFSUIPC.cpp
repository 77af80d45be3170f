#include "server/simlink/clsFSUIPC.h"
#include <QElapsedTimer>
#include <QThread>
#include <cstring>
#include "common/log/Log.h"
#include "common/simwire/LinkProtocol.h"
#include "common/simwire/SimOffsets.h"
#include "platform/app/TerminationSignals.h"
#include "platform/dialogs/Dialogs.h"
#include "server/simlink/LinkFailure.h"

namespace {

const char* const kErrorTexts[] = {
    "Okay",
    "Attempt to Open when already Open",
    "Cannot link to FSUIPC; Possible cause: FSUIPC not installed, inaccessible, or wrong version",
    "Failed to Register common message with Windows",
    "Failed to create Atom for mapping filename",
    "Failed to create a file mapping object",
    "Failed to open a view to the file map",
    "Incorrect version of FSUIPC, or not FSUIPC",
    "Sim is not version requested",
    "Call cannot execute, link not Open",
    "Call cannot execute: no requests accumulated",
    "IPC timed out all retries",
    "IPC sendmessage failed all retries",
    "IPC request contains bad data",
    "Maybe running on WideClient, but FS not running on Server, or wrong FSUIPC",
    "Read or Write request cannot be added, memory for Process is full",
};

const char* const kSimulatorNames[] = {"Any",   "FS98",  "FS2K", "CFS2", "CFS1",    "FLY",
                                       "FS2K2", "FS2K4", "FSX",  "ESP",  "Prepar3D"};

constexpr int32_t kLowestVersion = 0x19980005;

}  // namespace

clsFSUIPC::clsFSUIPC(std::unique_ptr<ISimTransport> transport)
    : transport_(std::move(transport)),
      endAsked_([] { return TerminationSignals::EndAsked() != 0; }),
      area_(LinkArea::kSize)
{
    if (transport_)
        transport_->SetEndAsked(endAsked_);
}

clsFSUIPC::~clsFSUIPC() = default;

void clsFSUIPC::SetTransport(std::unique_ptr<ISimTransport> transport)
{
    CloseLink();
    transport_ = std::move(transport);
    if (transport_)
        transport_->SetEndAsked(endAsked_);
}

void clsFSUIPC::SetEndAsked(std::function<bool()> asked, std::function<void()> end)
{
    endAsked_ = asked ? std::move(asked) : [] { return false; };
    end_ = std::move(end);
    if (transport_)
        transport_->SetEndAsked(endAsked_);
}

void clsFSUIPC::EndWhileWaiting()
{
    WriteLog(QStringLiteral("Asked to end while the simulator keeps the server's request waiting: "
                            "the request is given up"),
             Log::Level::Warning);
    // The end's own writes (the trims set back) would wait the same way.
    CloseLink();
    if (end_)
        end_();
}

QString clsFSUIPC::LinkErrorText(int32_t code)
{
    if (code < 0 || code >= static_cast<int32_t>(std::size(kErrorTexts)))
        return QStringLiteral("Unknown link error %1").arg(code);
    return QString::fromLatin1(kErrorTexts[code]);
}

QString clsFSUIPC::SimulatorName(uint32_t number)
{
    if (number < std::size(kSimulatorNames))
        return QString::fromLatin1(kSimulatorNames[number]);
    return QStringLiteral("Simulator %1").arg(number);
}

QString clsFSUIPC::VersionText(int32_t version)
{
    const auto v = static_cast<uint32_t>(version);
    const auto nibble = [v](int shift) { return QChar(static_cast<char16_t>(48 + ((v >> shift) & 0xF))); };
    QString text;
    text += nibble(28);
    text += QLatin1Char('.');
    text += nibble(24);
    text += nibble(20);
    text += nibble(16);
    if ((v & 0xFFFF) != 0)
        text += QChar(static_cast<char16_t>(96 + (v & 0xFF)));
    return text;
}

bool clsFSUIPC::Open()
{
    interfaceName_ = QStringLiteral("FSUIPC");
    int32_t result = LinkOkay;
    if (!OpenLink(0, result)) {
        // Given up because the program is asked to end: no box of a failure.
        if (endAsked_() && end_) {
            end_();
            return false;
        }
        // The box's first line is what a simulator PC's user has always seen;
        // the second says where this server looked and how to point it
        // elsewhere.
        const QString where = transport_ ? transport_->Where() : QString();
        MsgBox(interfaceName_ + " Connection failed: " + LinkErrorText(result) + (where.isEmpty() ? "" : "\n" + where),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Initialization error"));
        return false;
    }
    ipcVersion_ = VersionText(FSUIPC_Version);
    ReadBytes(SimOffset::XPlaneInterface, 1, 1);
    if (byteBuffer_.at(1) != 0) {
        xPlane_ = 1;
        interfaceName_ = QStringLiteral("XPUIPC");
        fsVersion_ = QStringLiteral("X-Plane");
    } else {
        xPlane_ = 0;
        interfaceName_ = QStringLiteral("FSUIPC");
        fsVersion_ = SimulatorName(FSUIPC_FS_Version);
    }
    ipcAvailable_ = true;
    return true;
}

bool clsFSUIPC::OpenLink(int32_t requestedSimulator, int32_t& result)
{
    if (linkOpen_) {
        result = LinkAlreadyOpen;
        return false;
    }
    if (!transport_) {
        result = LinkNoInterface;
        return false;
    }
    window_ = transport_->Connect();
    if (window_.isEmpty()) {
        result = LinkNoInterface;
        return false;
    }
    linkOpen_ = true;
    next_ = 0;
    destinations_.clear();

    // The words are read into locals and kept only when the open succeeds.
    int32_t version = 0;
    uint32_t fsVersion = 0;
    for (int pass = 0; pass < timing_.versionPasses && (version == 0 || fsVersion == 0); ++pass) {
        const uint16_t lib = static_cast<uint16_t>(FSUIPC_Lib_Version);
        if (!QueueRead(SimOffset::InterfaceVersion, 4, std::as_writable_bytes(std::span(&version, 1)), result) ||
            !QueueRead(SimOffset::SimulatorVersion, 4, std::as_writable_bytes(std::span(&fsVersion, 1)), result)) {
            CloseLink();
            return false;
        }
        if (!QueueWrite(SimOffset::LibraryVersion, 2, std::as_bytes(std::span(&lib, 1)), result) && pass == 0) {
            CloseLink();
            return false;
        }
        if (!Process(result)) {
            CloseLink();
            return false;
        }
        QThread::msleep(static_cast<unsigned long>(timing_.versionPauseMs));
    }
    if (version < kLowestVersion || (fsVersion >> 16) != SimOffset::SimulatorMark >> 16) {
        result = window_ == QLatin1String("FS98MAIN") ? LinkNoSimulator : LinkWrongVersion;
        CloseLink();
        return false;
    }
    fsVersion &= 0xFFFF;
    if (requestedSimulator != 0 && static_cast<uint32_t>(requestedSimulator) != fsVersion) {
        result = LinkWrongSimulator;
        CloseLink();
        return false;
    }
    FSUIPC_Version = version;
    FSUIPC_FS_Version = fsVersion;
    result = LinkOkay;
    return true;
}

void clsFSUIPC::Close() { CloseLink(); }

void clsFSUIPC::CloseLink()
{
    if (transport_ && linkOpen_)
        transport_->Disconnect();
    ClearLink();
}

void clsFSUIPC::ClearLink()
{
    linkOpen_ = false;
    next_ = 0;
    destinations_.clear();
}

bool clsFSUIPC::QueueRead(int32_t offset, int32_t size, std::span<std::byte> destination, int32_t& result)
{
    using namespace LinkArea;
    if (!linkOpen_) {
        result = LinkNotOpen;
        return false;
    }
    if (size < 0 || next_ + kReadHeader + static_cast<uint32_t>(size) + kEndMark > kLimit) {
        result = LinkAreaFull;
        return false;
    }
    destinations_.push_back(destination);
    uint8_t* p = area_.data() + next_;
    Put32(p, kRead);
    Put32(p + 4, static_cast<uint32_t>(offset));
    Put32(p + 8, static_cast<uint32_t>(size));
    Put32(p + 12, static_cast<uint32_t>(destinations_.size()));
    std::memset(p + kReadHeader, 0, static_cast<size_t>(size));
    next_ += kReadHeader + static_cast<uint32_t>(size);
    result = LinkOkay;
    return true;
}

bool clsFSUIPC::QueueWrite(int32_t offset, int32_t size, std::span<const std::byte> source, int32_t& result)
{
    using namespace LinkArea;
    if (!linkOpen_) {
        result = LinkNotOpen;
        return false;
    }
    if (size < 0 || next_ + kWriteHeader + static_cast<uint32_t>(size) + kEndMark > kLimit) {
        result = LinkAreaFull;
        return false;
    }
    uint8_t* p = area_.data() + next_;
    Put32(p, kWrite);
    Put32(p + 4, static_cast<uint32_t>(offset));
    Put32(p + 8, static_cast<uint32_t>(size));
    // A source shorter than the size is padded with zeros.
    const size_t n = std::min(source.size(), static_cast<size_t>(size));
    std::memcpy(p + kWriteHeader, source.data(), n);
    std::memset(p + kWriteHeader + n, 0, static_cast<size_t>(size) - n);
    next_ += kWriteHeader + static_cast<uint32_t>(size);
    result = LinkOkay;
    return true;
}

ISimTransport::Status clsFSUIPC::SendWithRetries(const std::function<ISimTransport::Status()>& send,
                                                 const std::function<ISimTransport::Status()>& await)
{
    using Status = ISimTransport::Status;
    // At most maxSends tries in a row that nothing answers; a simulator end
    // that says it is there while its simulator keeps the request waiting
    // (a stall on a busy PC) is waited for as long as it says so: whether
    // the simulator is gone is the end's to tell, by closing the link.
    Status s = send();
    int unanswered = 1;
    QElapsedTimer busy;
    while (s != Status::Ok) {
        // Asked to end, the program neither waits on nor tries again.
        if (s == Status::Ended || endAsked_()) {
            s = Status::Ended;
            break;
        }
        if (s == Status::Busy) {
            unanswered = 0;
            if (!busy.isValid()) {
                busy.start();
                WriteLog(QStringLiteral("The simulator keeps the server's request waiting (its link stands): "
                                        "waiting for it"),
                         Log::Level::Warning);
            }
        } else if (unanswered >= timing_.maxSends) {
            break;
        } else {
            QThread::msleep(static_cast<unsigned long>(timing_.sendPauseMs));
        }
        // A lost connection is sent to again (and fails at once); a send
        // that timed out is waited for.
        s = s == Status::Failed ? send() : await();
        if (s != Status::Ok && s != Status::Busy)
            ++unanswered;
    }
    if (busy.isValid() && s == Status::Ok)
        WriteLog(QStringLiteral("The simulator answers again after %1 s").arg(busy.elapsed() / 1000.0, 0, 'f', 1),
                 Log::Level::Warning);
    return s;
}

bool clsFSUIPC::Process(int32_t& result)
{
    using namespace LinkArea;
    if (!linkOpen_) {
        result = LinkNotOpen;
        return false;
    }
    if (next_ == 0) {
        result = LinkNothingQueued;
        return false;
    }
    Put32(area_.data() + next_, 0);
    const size_t used = next_ + kEndMark;
    next_ = 0;
    std::vector<std::span<std::byte>> destinations;
    destinations.swap(destinations_);

    uint32_t answer = 0;
    const std::span<uint8_t> area(area_.data(), used);
    const auto s = SendWithRetries([&] { return transport_->Exchange(area, &answer, timing_.sendTimeoutMs); },
                                   [&] { return transport_->AwaitExchange(area, &answer, timing_.sendTimeoutMs); });
    if (s == ISimTransport::Status::Ended)
        EndWhileWaiting();
    if (s != ISimTransport::Status::Ok) {
        result = s == ISimTransport::Status::Failed ? LinkSendFailed : LinkTimedOut;
        return false;
    }
    if (answer != 1) {
        result = LinkBadData;
        return false;
    }
    size_t at = 0;
    while (at + 4 <= used) {
        const uint8_t* p = area_.data() + at;
        const uint16_t kind = static_cast<uint16_t>(Get32(p) & 0xFFFF);
        if (kind == 0) {
            result = LinkOkay;
            return true;
        }
        const uint32_t header = kind == kRead ? kReadHeader : kWriteHeader;
        if ((kind != kRead && kind != kWrite) || at + header > used)
            break;
        const uint32_t size = Get32(p + 8);
        if (size > used - at - header)
            break;
        if (kind == kRead) {
            const uint32_t slot = Get32(p + 12);
            if (slot != 0 && size != 0 && slot <= destinations.size()) {
                const std::span<std::byte> d = destinations[slot - 1];
                std::memcpy(d.data(), p + header, std::min<size_t>(size, d.size()));
            }
        }
        at += header + size;
    }
    // An answered area that cannot be walked to its end mark is bad data;
    // saying so keeps the failure from reading "Okay".
    result = LinkBadData;
    return false;
}

void clsFSUIPC::ReadBytes(int32_t offset, int32_t size, int32_t index)
{
    int32_t result = LinkOkay;
    byteBuffer_.assign(static_cast<size_t>(std::max(size, 0)) + 1, 0);
    const size_t first = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(byteBuffer_.size())));
    if (QueueRead(offset, size, std::as_writable_bytes(std::span(byteBuffer_).subspan(first)), result)) {
        if (Process(result))
            return;
        LinkLost(interfaceName_ + " Process error " + LinkErrorText(result));
    }
    MsgBox("Reading: " + LinkErrorText(result), MsgButtons::Ok, MsgIcon::Critical, interfaceName_ + " Reading error");
    modMain::EndOnLinkFailure(QString());
}

void clsFSUIPC::ReadDouble(int32_t offset, int32_t size, double& result)
{
    int32_t code = LinkOkay;
    double value = 0;
    if (QueueRead(offset, size, std::as_writable_bytes(std::span(&value, 1)), code)) {
        if (Process(code)) {
            result = value;
            return;
        }
        LinkLost(interfaceName_ + " Process error " + LinkErrorText(code));
    }
    MsgBox("Reading: " + LinkErrorText(code), MsgButtons::Ok, MsgIcon::Critical, interfaceName_ + " Reading error");
    modMain::EndOnLinkFailure(QString());
}

void clsFSUIPC::WriteOne(int32_t offset, int32_t size, const void* value, size_t valueSize, bool blankAfterError,
                         int32_t& result)
{
    const auto bytes = std::span(static_cast<const std::byte*>(value), valueSize);
    const int32_t n = std::clamp<int32_t>(size, 0, static_cast<int32_t>(valueSize));
    if (!QueueWrite(offset, n, bytes.first(static_cast<size_t>(n)), result)) {
        ReportUnqueued(QStringLiteral("Writing: "), result);
        return;
    }
    if (!Process(result))
        LinkLost(interfaceName_ + (blankAfterError ? " Process error " : " Process error") + LinkErrorText(result));
}

void clsFSUIPC::WriteDouble(int32_t offset, int32_t size, double value, int32_t& result)
{
    WriteOne(offset, size, &value, sizeof value, true, result);
}

void clsFSUIPC::WriteByte(int32_t offset, int32_t size, uint8_t value, int32_t& result)
{
    WriteOne(offset, size, &value, sizeof value, false, result);
}

void clsFSUIPC::WriteLong(int32_t offset, int32_t size, int32_t value, int32_t& result)
{
    const uint32_t v = static_cast<uint32_t>(value);
    const uint8_t le[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    WriteOne(offset, size, le, sizeof le, false, result);
}

void clsFSUIPC::WriteInteger(int32_t offset, int32_t size, int16_t value, int32_t& result)
{
    const uint16_t v = static_cast<uint16_t>(value);
    const uint8_t le[2] = {uint8_t(v), uint8_t(v >> 8)};
    WriteOne(offset, size, le, sizeof le, false, result);
}

void clsFSUIPC::WriteFields(std::span<const LinkField> fields, int32_t& result)
{
    for (const LinkField& f : fields) {
        if (!QueueWrite(f.offset, static_cast<int32_t>(f.bytes.size()), std::as_bytes(std::span(f.bytes)), result)) {
            // Nothing of a half-queued group goes out.
            next_ = 0;
            destinations_.clear();
            ReportUnqueued(QStringLiteral("Writing: "), result);
            return;
        }
    }
    if (fields.empty())
        return;
    if (!Process(result))
        LinkLost(interfaceName_ + " Process error" + LinkErrorText(result));
}

void clsFSUIPC::SendKey(int32_t keyCode, int32_t& result)
{
    if (!linkOpen_) {
        result = LinkNotOpen;
        ReportUnqueued(QStringLiteral("Writing: "), result);
        return;
    }
    uint32_t answer = 0;
    const auto s = SendWithRetries([&] { return transport_->SendKey(keyCode, &answer, timing_.sendTimeoutMs); },
                                   [&] { return transport_->AwaitKey(keyCode, &answer, timing_.sendTimeoutMs); });
    if (s == ISimTransport::Status::Ended)
        EndWhileWaiting();
    if (s != ISimTransport::Status::Ok)
        result = s == ISimTransport::Status::Failed ? LinkSendFailed : LinkTimedOut;
    else
        result = answer == 1 ? LinkOkay : LinkBadData;
    if (result != LinkOkay)
        LinkLost(interfaceName_ + " Process error" + LinkErrorText(result));
}

void clsFSUIPC::ReportUnqueued(const QString& what, int32_t code)
{
    MsgBox(what + LinkErrorText(code), MsgButtons::Ok, MsgIcon::Critical, interfaceName_ + " Writing error");
}

void clsFSUIPC::LinkLost(const QString& statusText) { modMain::EndOnLinkFailure(statusText); }
