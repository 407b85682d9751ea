#pragma once

// The TWAIN source manager of this platform, on SANE: the scanners SANE
// knows are the data sources. Opening the manager starts SANE and closing
// it ends SANE, so the list of sources is asked afresh at every opening.
// An enabled source scans at once with the settings it was given (it has
// no window of its own) and tells the program through the program's event
// loop that a picture is ready (MSG_XFERREADY) or that it wants to be
// closed (MSG_CLOSEDSREQ, after CancelScan); the program's event filter
// hands every event to ProcessEvent, which claims the source's own. Each
// operation answers a TWAIN return code; after a failure GetStatus gives
// the condition and the device's own text.

#include "platform/twain/SaneEntries.h"
#include "platform/twain/TwainTypes.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

class QEvent;
class QTimer;

class TSaneSourceManager {
public:
    explicit TSaneSourceManager(const TSaneEntries& entries = SaneLibrary());
    ~TSaneSourceManager();
    TSaneSourceManager(const TSaneSourceManager&) = delete;
    TSaneSourceManager& operator=(const TSaneSourceManager&) = delete;

    // True when SANE starts (it is started and ended once).
    bool Starts();

    quint16 OpenDSM();
    quint16 CloseDSM();
    // The sources one by one: GetFirst asks SANE for its scanners.
    quint16 GetFirst(TW_IDENTITY& identity);
    quint16 GetNext(TW_IDENTITY& identity);
    // The scanner named by SANE_DEFAULT_DEVICE; none without it.
    quint16 GetDefault(TW_IDENTITY& identity);
    quint16 OpenDS(const TW_IDENTITY& identity);
    quint16 CloseDS();
    quint16 SetTransferMechanism(quint16 mechanism);
    quint16 SetScanSettings(const TW_SCANSETTINGS& settings);
    quint16 EnableDS(const TW_USERINTERFACE& ui);
    quint16 DisableDS();
    // TWRC_DSEVENT with the source's message for the source's own events,
    // else TWRC_NOTDSEVENT.
    quint16 ProcessEvent(const QEvent& event, TW_EVENT& answer);
    quint16 NativeXfer(QByteArray& dib);
    quint16 EndXfer(TW_PENDINGXFERS& pending);
    quint16 ResetXfers(TW_PENDINGXFERS& pending);
    TW_STATUS GetStatus() const { return FStatus; }
    // What the user's closing of the source's window does: the scan stops
    // and the source asks to be closed.
    void CancelScan();

private:
    quint16 Fail(quint16 condition, SANE_Status status = SANE_STATUS_GOOD);
    int FindOption(const char* name) const;
    void SetOption(const char* name, double value);
    void SetOption(const char* name, const char* value);
    const char* ModeFor(quint16 pixelType) const;
    double RangeMax(const char* name) const;
    void ReadChunk();
    void Post(quint16 message);

    const TSaneEntries& FEntries;
    bool FStarted = false;
    SANE_Handle FHandle = nullptr;
    bool FEnabled = false;
    bool FScanning = false;
    bool FReady = false;  // a picture waits for its transfer
    bool FReadFailed = false;
    quint16 FPending = MSG_NULL;
    TW_STATUS FStatus;
    TW_SCANSETTINGS FSettings;
    SANE_Parameters FParams{};
    QByteArray FData;
    QStringList FNames;   // device names; a source's Id is its index + 1
    QStringList FListed;  // the names of the last GetFirst
    int FNext = 0;
    std::unique_ptr<QObject> FWindow;  // receives the source's events
    QTimer* FReader = nullptr;         // child of FWindow
};
