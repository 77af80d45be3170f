#pragma once
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>
#include "server/simlink/DataSetTables.h"
#include "server/simlink/SimTransport.h"

// Result codes of the link; LinkErrorText gives their texts.
enum LinkCode : int32_t {
    LinkOkay = 0,
    LinkAlreadyOpen = 1,
    LinkNoInterface = 2,
    LinkNoMessage = 3,
    LinkNoAtom = 4,
    LinkNoMapping = 5,
    LinkNoView = 6,
    LinkWrongVersion = 7,
    LinkWrongSimulator = 8,
    LinkNotOpen = 9,
    LinkNothingQueued = 10,
    LinkTimedOut = 11,
    LinkSendFailed = 12,
    LinkBadData = 13,
    LinkNoSimulator = 14,
    LinkAreaFull = 15,
};

// How long the link waits. The defaults are the interface's; tests shorten
// them so that a dead simulator is noticed in milliseconds.
struct LinkTiming {
    int sendTimeoutMs = 2000;  // one send
    int sendPauseMs = 100;     // between two sends of one exchange
    int maxSends = 10;
    int versionPasses = 25;    // at open, until both version words are set
    int versionPauseMs = 100;  // after each version pass
};

// A field that a writer puts into the simulator together with others, in
// one exchange, so the simulator never sees it half written.
struct LinkField {
    int32_t offset;
    std::vector<uint8_t> bytes;
};

// The server's one client of the simulator interface: opens the link, tells
// which simulator and interface answer, queues reads and writes of offsets
// and sends each batch in one exchange. A failed exchange ends the server
// (after it has told its clients); a write that cannot be queued only shows
// its box.
class clsFSUIPC {
public:
    explicit clsFSUIPC(std::unique_ptr<ISimTransport> transport = nullptr);
    ~clsFSUIPC();

    void SetTransport(std::unique_ptr<ISimTransport> transport);
    void SetTiming(const LinkTiming& timing) { timing_ = timing; }
    // A program asked to end does not wait for a simulator that keeps a
    // request waiting, nor try an end that answers nothing again: `asked`
    // is looked at through every wait (by default: an ending signal came,
    // TerminationSignals::EndAsked). A wait so given up closes the link and
    // calls `end`, which ends the program as asked (its clients told, its
    // settings saved); when there is none, or it returns, the exchange
    // fails as one that timed out.
    void SetEndAsked(std::function<bool()> asked, std::function<void()> end);
    const LinkTiming& Timing() const { return timing_; }

    // The version words of the open link. A failed open leaves them as they
    // were, so a link that stays open keeps its simulator number.
    int32_t FSUIPC_Version = 0;
    uint32_t FSUIPC_FS_Version = 0;  // the simulator number once the link is open
    uint32_t FSUIPC_Lib_Version = 0;

    bool IPC_Available() const { return ipcAvailable_; }
    QString IPCVersion() const { return ipcVersion_; }
    QString FSVersion() const { return fsVersion_; }
    int16_t XPlane() const { return xPlane_; }
    void XPlane(int16_t v) { xPlane_ = v; }
    int32_t Offset_APHeading() const { return offsetApHeading_; }
    void Offset_APHeading(int32_t v) { offsetApHeading_ = v; }
    float Factor_APHeading() const { return factorApHeading_; }
    void Factor_APHeading(float v) { factorApHeading_ = v; }

    bool Open();
    // Reads into ByteBuffer elements index..index+size-1 (after sizing it to
    // 0..size). Returns only on success.
    void ReadBytes(int32_t offset, int32_t size, int32_t index);
    void ReadDouble(int32_t offset, int32_t size, double& result);
    void WriteDouble(int32_t offset, int32_t size, double value, int32_t& result);
    void WriteByte(int32_t offset, int32_t size, uint8_t value, int32_t& result);
    void WriteLong(int32_t offset, int32_t size, int32_t value, int32_t& result);
    void WriteInteger(int32_t offset, int32_t size, int16_t value, int32_t& result);
    // Several fields in one exchange, with the failure handling of WriteLong.
    void WriteFields(std::span<const LinkField> fields, int32_t& result);
    // One key code to the simulator, with the failure handling of WriteLong.
    void SendKey(int32_t keyCode, int32_t& result);
    void Close();
    void CloseLink();
    void ClearLink();
    bool OpenLink(int32_t requestedSimulator, int32_t& result);
    // The destination is a table element of the server's own (the read fills
    // at most destination.size() bytes of it).
    bool QueueRead(int32_t offset, int32_t size, std::span<std::byte> destination, int32_t& result);
    bool Process(int32_t& result);
    bool QueueWrite(int32_t offset, int32_t size, std::span<const std::byte> source, int32_t& result);
    void PeekAll();
    void PeekAllXPlane();

    bool LinkOpen() const { return linkOpen_; }
    size_t QueuedBytes() const { return next_; }
    // The class of the window that answered the open ("UIPCMAIN"/"FS98MAIN").
    QString AnsweringWindow() const { return window_; }

    std::vector<uint8_t>& ByteBuffer() { return byteBuffer_; }
    FsDataSetTables& Tables() { return tables_; }
    XPlaneValues& XPlaneTable() { return xPlaneValues_; }

    static QString LinkErrorText(int32_t code);
    QString InterfaceName() const { return interfaceName_; }
    // The simulator name by number ("FSX" for 8); numbers beyond the list
    // read "Simulator <n>".
    static QString SimulatorName(uint32_t number);
    // The interface version word as text: 0x39990005 reads "3.999e".
    static QString VersionText(int32_t version);

private:
    // `send` first; after a send that timed out, `await` waits for its answer.
    ISimTransport::Status SendWithRetries(const std::function<ISimTransport::Status()>& send,
                                          const std::function<ISimTransport::Status()>& await);
    // A wait given up because the program is asked to end.
    void EndWhileWaiting();
    void QueueTail();
    void WriteOne(int32_t offset, int32_t size, const void* value, size_t valueSize, bool blankAfterError,
                  int32_t& result);
    void ReportUnqueued(const QString& what, int32_t code);
    [[noreturn]] void LinkLost(const QString& statusText);

    std::unique_ptr<ISimTransport> transport_;
    LinkTiming timing_;
    std::function<bool()> endAsked_;
    std::function<void()> end_;
    bool ipcAvailable_ = false;
    QString ipcVersion_;
    QString fsVersion_;
    int16_t xPlane_ = 0;
    int32_t offsetApHeading_ = 0;
    float factorApHeading_ = 0;
    QString interfaceName_ = QStringLiteral("FSUIPC");
    QString window_;

    bool linkOpen_ = false;  // the request area is ours and the simulator answers
    std::vector<uint8_t> area_;
    size_t next_ = 0;                                 // next free byte of the request area
    std::vector<std::span<std::byte>> destinations_;  // slot n of a queued read is element n - 1

    std::vector<uint8_t> byteBuffer_;
    FsDataSetTables tables_;
    XPlaneValues xPlaneValues_;
};
