#pragma once

// TTwain32: pictures from scanners into a bitmap through the TWAIN source
// manager of the platform (on SANE), in native transfer mode. One object
// serves the program. Acquire enables the current source; the picture
// arrives later, through the program's event loop, in the bitmap given to
// Acquire, and OnImageAcquired tells the caller. A program without a
// working scanner library starts all the same: IsDSMLoaded is false and no
// scan starts.

#include "platform/rtl/Exceptions.h"
#include "platform/twain/SaneEntries.h"
#include "platform/twain/SaneSourceManager.h"
#include "platform/twain/TwainTypes.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TBitmap;

ZKX_DECLARE_EXCEPTION(ETwainError, Exception);

class TTwain32 : public QObject {
public:
    using TNotifyEvent = std::function<void(TTwain32& sender)>;

    explicit TTwain32(const QString& productName, const TSaneEntries& entries = SaneLibrary());
    ~TTwain32() override;

    bool IsDSMLoaded() const { return FManager != nullptr; }
    // The product names of the sources, asked afresh at every call.
    const QStringList& GetSources();
    // The current source's index in the list; -1 without the library or a source.
    int GetSourceIndex();
    // Selects the source of the list's Index; an index out of range keeps
    // the current source and looks its index up again.
    void SetSourceIndex(int index);
    // Starts a scan of the current source into Bitmap, which must live until
    // the scan ends; true only when the picture came during the call.
    bool Acquire(TBitmap& bitmap);
    // What closing the source's window does: the running scan stops and
    // OnSourceClosed follows, the bitmap unchanged.
    void CancelAcquire();
    // Hands an event of the program's loop to the open source; true when it was the source's.
    bool ProcessEvent(const QEvent& event);

    // The settings of the next scan.
    TW_SCANSETTINGS ScanSettings;
    // The source was closed without a transfer.
    TNotifyEvent OnSourceClosed;
    // A transfer has filled the bitmap and the source was closed.
    TNotifyEvent OnImageAcquired;

    const TW_IDENTITY& AppIdentity() const { return FAppId; }
    const TW_IDENTITY& SourceIdentity() const { return FSourceId; }
    bool ManagerOpen() const { return FManagerOpen; }
    bool SourceOpen() const { return FSourceOpen; }
    bool SourceEnabled() const { return FSourceEnabled; }

protected:
    // The message hook, in place while a source is open.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadSourceManager(const TSaneEntries& entries);
    void UnloadSourceManager();
    void OpenSourceManager();
    void CloseSourceManager();
    void GetDefaultSource();
    void OpenSource();
    void CloseSource();
    void EnableSource(bool showUI);
    void DisableSource();
    void SetTransferMechanism();
    bool NativeTransfer();
    void EndTransfer();
    // Ends a scan that failed: nothing stays enabled or open but the manager.
    void Abandon();
    void CheckResult(quint16 code, const QString& name);
    [[noreturn]] void RaiseSourceError(const QString& name);
    [[noreturn]] void RaiseManagerError(const QString& name);

    std::unique_ptr<TSaneSourceManager> FManager;  // null: no library
    TW_IDENTITY FAppId;
    TW_IDENTITY FSourceId;
    TBitmap* FTarget = nullptr;
    bool FManagerOpen = false;
    bool FSourceOpen = false;
    bool FSourceEnabled = false;
    QStringList FSources;
    std::vector<quint32> FSourceIds;  // the Id of each listed source
    int FSourceIndex = -1;
    bool FAcquired = false;
};

// The text of a TWAIN condition code.
QString ConditionText(int code);
// The number of colour-table entries of a packed bitmap with its header.
int DibColorCount(const QByteArray& dib);
// A packed bitmap (header, colour table, rows) read into Bitmap as a
// 24-bit picture; false for one that cannot be read.
bool ReadPackedDib(const QByteArray& dib, TBitmap& bitmap);
