/*
 * Runs a scanner through TWAIN-style steps: manager open, source open, source enabled, each with a
 * flag that later steps test and closing undoes in reverse order. Acquire only starts a scan;
 * while the source is open an application event filter feeds ProcessEvent, which fetches the
 * image, closes the source and then calls OnImageAcquired or OnSourceClosed. The image arrives as
 * a packed DIB and ReadPackedDib turns it into the bitmap given to Acquire. Opening and closing
 * fail silently, while setup, enabling and a failed transfer throw ETwainError.
 */
#include "lib/gui/TwainStuff.h"

#include "platform/rtl/Format.h"
#include "platform/stream/MemoryStream.h"
#include "platform/vcl/Bitmap.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {

const QString NoEntry = QStringLiteral("DSMEntry konnte in Twain DLL nicht gefunden werden!");

constexpr int FileHeaderSize = 14;

// Reads without a bounds check, so callers test the size first; the offset need not be aligned.
quint32 U32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 U16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

}  // namespace

QString ConditionText(int code)
{
    const QChar cr(u'\r');
    switch (code) {
        case 0:
            return QStringLiteral("Operation worked.");
        case 1:
            return QStringLiteral("General failure. Unload Source immediately.");
        case 2:
            return QStringLiteral("Not enough memory to complete operation.");
        case 3:
            return QStringLiteral("Source Manager unable to find the specified Source.");
        case 4:
            return QStringLiteral("Source is connected to maximum supported number of applications.");
        case 5:
            return QStringLiteral("Source or Source Manager reported an error to the") + cr +
                   QStringLiteral("user and handled the error; no application action required.");
        case 6:
            return QStringLiteral("Capability not supported by Source or operation (get,") + cr +
                   QStringLiteral("set) is not supported on capability, or capability had") + cr +
                   QStringLiteral("dependencies on other capabilities and cannot be") + cr +
                   QStringLiteral("operated upon at this time");
        case 9:
            return QStringLiteral("Unrecognized operation triplet.");
        case 10:
            return QStringLiteral("Data parameter out of supported range.");
        case 11:
            return QStringLiteral("Illegal operation for current Source Manager") + cr +
                   QStringLiteral("Source state.");
        case 12:
            return QStringLiteral("Unknown destination in DSM_Entry.");
        case 13:
            return QStringLiteral("Capability not supported by Source.");
        case 14:
            return QStringLiteral("Operation not supported on capability.");
        case 15:
            return QStringLiteral("Capability has dependencies on other capabilities and ") + cr +
                   QStringLiteral("cannot be operated upon at this time.");
        case 16:
            return QStringLiteral("File System operation is denied (file is protected).");
        case 17:
            return QStringLiteral("Operation failed because file already exists.");
        case 18:
            return QStringLiteral("File not found.");
        case 19:
            return QStringLiteral("Operation failed because directory is not empty.");
        case 20:
        case 21:
            return QStringLiteral("Transfer failed because of a feeder error");
        default:
            // Codes 7 and 8 end here too, as they have no text above.
            return Format(QStringLiteral("Unknown Condition %.04x"), {code});
    }
}

// Number of colour table entries between the header and the pixels. ReadPackedDib needs it to find
// the pixel offset; 0 means no table, or a header that is too short or of another kind.
int DibColorCount(const QByteArray& dib)
{
    if (dib.size() < 4) {
        return 0;
    }
    const quint32 headerSize = U32(dib, 0);
    // 36 bytes are enough to reach the colours-used field at 32.
    if (headerSize >= 40 && dib.size() >= 36) {
        const quint32 used = U32(dib, 32);
        if (used != 0) {
            // The cap keeps a damaged field from giving a huge or negative count.
            return static_cast<int>(std::min<quint32>(used, 1u << 16));
        }
        // An unset count means the full table for the depth, such as 256 entries for 8 bits;
        // deeper pixels have none here.
        const int bits = U16(dib, 14);
        return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    }
    // The old core header has no colours-used field and keeps its bit count at 10.
    if (headerSize == 12 && dib.size() >= 12) {
        const int bits = U16(dib, 10);
        return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    }
    return 0;
}

bool ReadPackedDib(const QByteArray& dib, TBitmap& bitmap)
{
    if (dib.size() < 12) {
        return false;
    }
    const quint32 headerSize = U32(dib, 0);
    // Tables after the core header hold three bytes per colour, later ones four.
    const int entrySize = headerSize == 12 ? 3 : 4;
    // For a 40-byte header with 8 bits and no count given this is 14 + 40 + 256 * 4 = 1078; with
    // 24 bits and no table it is 54. The sum is 64 bits wide because headerSize comes unchecked
    // from the data.
    const qint64 offset = FileHeaderSize + qint64{headerSize} + qint64{DibColorCount(dib)} * entrySize;
    // The pixel rows follow the header and the colour table: a file header
    // that says so makes a bitmap file of it.
    QByteArray file(FileHeaderSize, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian(static_cast<quint32>(FileHeaderSize + dib.size()), file.data() + 2);
    qToLittleEndian(static_cast<quint32>(offset), file.data() + 10);
    file.append(dib);
    try {
        TMemoryStream stream(file);
        // Loaded into a bitmap of its own, so data that cannot be read leaves the caller's bitmap
        // as it was.
        TBitmap loaded;
        loaded.LoadFromStream(stream);
        // The caller gets 24 bits per pixel whatever depth the scanner delivered.
        loaded.SetPixelFormat(pf24bit);
        bitmap.Assign(loaded);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

TTwain32::TTwain32(const QString& productName, const TSaneEntries& entries)
{
    FAppId.Version = TW_VERSION{1, 0, 13, 1, QStringLiteral("TwainStuff 1.0")};
    FAppId.ProtocolMajor = 1;
    FAppId.ProtocolMinor = 7;
    FAppId.SupportedGroups = 3;
    FAppId.Manufacturer = QStringLiteral("Kelmo & Mirta Zorbel");
    FAppId.ProductFamily = QStringLiteral("Zorbel's Druckprogramme");
    FAppId.ProductName = productName.left(TwainTextLength);
    LoadSourceManager(entries);
    // Opens the manager just long enough to remember the default scanner in FSourceId.
    GetDefaultSource();
}

TTwain32::~TTwain32()
{
    if (FManager) {
        // The source must be closed while FManager still exists, which also takes this object out
        // of the application's event filters.
        DisableSource();
        CloseSource();
        CloseSourceManager();
    }
    UnloadSourceManager();
}

// A scanner library that does not start leaves the object without a
// manager: the program goes on without scanning.
void TTwain32::LoadSourceManager(const TSaneEntries& entries)
{
    if (FManager) {
        return;
    }
    auto manager = std::make_unique<TSaneSourceManager>(entries);
    // Kept only if it starts, so a set FManager means a usable library and the other methods need
    // test nothing more.
    if (manager->Starts()) {
        FManager = std::move(manager);
    }
}

void TTwain32::UnloadSourceManager()
{
    FManager.reset();
}

void TTwain32::OpenSourceManager()
{
    if (FManager && !FManagerOpen && FManager->OpenDSM() == TWRC_SUCCESS) {
        FManagerOpen = true;
    }
}

void TTwain32::CloseSourceManager()
{
    // A source cannot outlive its manager. The flag stays set if closing fails, so a later call
    // tries again.
    CloseSource();
    if (FManagerOpen && FManager->CloseDSM() == TWRC_SUCCESS) {
        FManagerOpen = false;
    }
}

void TTwain32::GetDefaultSource()
{
    // With a source open this must not go on, because the closing call at the end would close that
    // source too.
    if (!FManager || FSourceOpen) {
        return;
    }
    OpenSourceManager();
    TW_IDENTITY identity;
    if (FManagerOpen && FManager->GetDefault(identity) == TWRC_SUCCESS) {
        FSourceId = identity;
    }
    CloseSourceManager();
}

void TTwain32::OpenSource()
{
    if (FManagerOpen && !FSourceOpen && FManager->OpenDS(FSourceId) == TWRC_SUCCESS) {
        FSourceOpen = true;
        // Installed and removed together with FSourceOpen, so events are looked at only while a
        // source is open.
        QCoreApplication::instance()->installEventFilter(this);
    }
}

void TTwain32::CloseSource()
{
    if (!FManagerOpen || !FSourceOpen) {
        return;
    }
    DisableSource();
    if (FManager->CloseDS() == TWRC_SUCCESS) {
        FSourceOpen = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void TTwain32::EnableSource(bool showUI)
{
    if (FSourceOpen && !FSourceEnabled) {
        TW_USERINTERFACE ui;
        ui.ShowUI = showUI;
        if (FManager->EnableDS(ui) != TWRC_SUCCESS) {
            // Throws, so FSourceEnabled is set only after success.
            RaiseSourceError(QStringLiteral("TTwain32.EnableSource"));
        }
        FSourceEnabled = true;
    }
}

void TTwain32::DisableSource()
{
    if (FSourceOpen && FSourceEnabled && FManager->DisableDS() == TWRC_SUCCESS) {
        FSourceEnabled = false;
    }
}

// Must run between OpenSource and EnableSource, as Acquire does; without an open source it does
// nothing.
void TTwain32::SetTransferMechanism()
{
    if (FSourceOpen) {
        CheckResult(FManager->SetTransferMechanism(TWSX_NATIVE), QStringLiteral("TTwain32.XferMech"));
        CheckResult(FManager->SetScanSettings(ScanSettings), QStringLiteral("TTwain32.ScanSettings"));
    }
}

const QStringList& TTwain32::GetSources()
{
    FSources.clear();
    FSourceIds.clear();
    // The cached index belongs to the old list; GetSourceIndex finds it anew by Id.
    FSourceIndex = -1;
    if (!FManager) {
        return FSources;
    }
    OpenSourceManager();
    if (FManagerOpen && !FSourceOpen) {
        TW_IDENTITY identity;
        for (quint16 rc = FManager->GetFirst(identity); rc == TWRC_SUCCESS;
             rc = FManager->GetNext(identity)) {
            // Both lists grow together, so one index serves for the name and the Id.
            FSources.append(identity.ProductName);
            FSourceIds.push_back(identity.Id);
        }
    }
    CloseSourceManager();
    return FSources;
}

// Finds the current scanner in the list made by GetSources and caches its position. Before that
// list is filled, or when the remembered Id is not in it, the result is -1.
int TTwain32::GetSourceIndex()
{
    if (!FManager) {
        return -1;
    }
    if (FSourceIndex < 0) {
        for (int i = 0; i < static_cast<int>(FSourceIds.size()); ++i) {
            if (FSourceIds[i] == FSourceId.Id) {
                FSourceIndex = i;
            }
        }
        // Without a named default the first scanner listed is the current one.
        if (FSourceIndex < 0 && FSourceId.Id == 0 && !FSourceIds.empty()) {
            FSourceIndex = 0;
            FSourceId.Id = FSourceIds[0];
            FSourceId.ProductName = FSources[0];
        }
    }
    return FSourceIndex;
}

void TTwain32::SetSourceIndex(int index)
{
    if (!FManager || index == GetSourceIndex()) {
        return;
    }
    if (index < -1 || index >= FSources.size()) {
        index = -1;
    }
    if (index == -1) {
        // -1 does not clear the choice: FSourceId stays, so the search finds the remembered
        // scanner again if it is listed.
        FSourceIndex = -1;
        GetSourceIndex();
        return;
    }
    FSourceIndex = index;
    FSourceId.Id = FSourceIds[index];
    FSourceId.ProductName = FSources[index];
}

// Returns true only if the transfer finished while the source was being enabled; otherwise the
// outcome comes later through the callbacks. Until then FTarget points to the caller's bitmap,
// which must stay alive. A manager or source that does not open raises nothing: the following
// steps see the flags and do nothing.
bool TTwain32::Acquire(TBitmap& bitmap)
{
    FAcquired = false;
    if (!FManager) {
        return false;
    }
    FTarget = &bitmap;
    OpenSourceManager();
    OpenSource();
    try {
        SetTransferMechanism();
        EnableSource(true);
    } catch (const ETwainError&) {
        // Closes the source and forgets the bitmap before the error reaches the caller.
        Abandon();
        throw;
    }
    return FAcquired;
}

void TTwain32::CancelAcquire()
{
    if (FSourceEnabled) {
        // Only passes the request on; the source stays open and FTarget stays set.
        FManager->CancelScan();
    }
}

// Ends the source but leaves the manager open, so the next Acquire can go straight to the source.
void TTwain32::Abandon()
{
    DisableSource();
    CloseSource();
    FTarget = nullptr;
}

bool TTwain32::eventFilter(QObject* watched, QEvent* event)
{
    return ProcessEvent(*event);
}

bool TTwain32::ProcessEvent(const QEvent& event)
{
    if (!FManagerOpen || !FSourceOpen) {
        return false;
    }
    TW_EVENT answer;
    const quint16 rc = FManager->ProcessEvent(event, answer);
    if (answer.TWMessage == MSG_XFERREADY) {
        try {
            FAcquired = NativeTransfer();
        } catch (const ETwainError&) {
            // The transfer has to be ended before the source can be disabled and closed, after an
            // error as well.
            EndTransfer();
            Abandon();
            throw;
        }
        EndTransfer();
        // Comes before the callbacks, so a handler finds the source closed and can start another
        // scan. FAcquired is not touched by it.
        Abandon();
        if (FAcquired && OnImageAcquired) {
            OnImageAcquired(*this);
        } else if (!FAcquired && OnSourceClosed) {
            OnSourceClosed(*this);
        }
    } else if (answer.TWMessage == MSG_CLOSEDSREQ || answer.TWMessage == MSG_CLOSEDSOK) {
        Abandon();
        if (OnSourceClosed) {
            OnSourceClosed(*this);
        }
    }
    // True makes Qt drop the event, so only those the source did not claim go on to the program.
    return rc != TWRC_NOTDSEVENT;
}

bool TTwain32::NativeTransfer()
{
    QByteArray dib;
    const quint16 rc = FManager->NativeXfer(dib);
    if (rc == TWRC_FAILURE) {
        RaiseManagerError(QStringLiteral("Native Transfer"));
    }
    // A cancelled transfer gives false, as does a DIB that cannot be read; ProcessEvent reports
    // both through OnSourceClosed.
    if (rc != TWRC_XFERDONE || !FTarget) {
        return false;
    }
    return ReadPackedDib(dib, *FTarget);
}

void TTwain32::EndTransfer()
{
    TW_PENDINGXFERS pending;
    if (FManager->EndXfer(pending) == TWRC_SUCCESS && pending.Count != 0) {
        // One Acquire takes one image; further pages waiting in the source are discarded.
        FManager->ResetXfers(pending);
    }
}

void TTwain32::CheckResult(quint16 code, const QString& name)
{
    if (code == TWRC_SUCCESS) {
        return;
    }
    if (code == TWRC_FAILURE) {
        // Throws with the source's condition text, so the line below is reached only by other
        // codes. TWRC_CHECKSTATUS, for one, counts as an error here.
        RaiseSourceError(name);
    }
    throw ETwainError(Format(QStringLiteral("DSM-Aufruf fehlerhaft in %s: Code %.04x"), {name, int{code}}));
}

namespace {

// The condition's text, and the device's own words when it gave any.
QString StatusText(const TW_STATUS& status)
{
    QString text = ConditionText(status.ConditionCode);
    if (!status.DeviceText.isEmpty()) {
        text += QChar(u'\r') + status.DeviceText;
    }
    return text;
}

}  // namespace

void TTwain32::RaiseSourceError(const QString& name)
{
    if (!FManager) {
        throw ETwainError(NoEntry);
    }
    // The status is read before the throw, and so before a catch block calls Abandon and sends the
    // manager further requests.
    throw ETwainError(
        Format(QStringLiteral("DS Fehler in %s:\r%s"), {name, StatusText(FManager->GetStatus())}));
}

void TTwain32::RaiseManagerError(const QString& name)
{
    if (!FManager) {
        throw ETwainError(NoEntry);
    }
    throw ETwainError(
        Format(QStringLiteral("DSM Fehler in %s:\r%s"), {name, StatusText(FManager->GetStatus())}));
}
