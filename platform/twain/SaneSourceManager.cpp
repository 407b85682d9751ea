/*
 * Drives SANE scanners behind a TWAIN-like sequence of calls: start the manager, pick a source,
 * open it, set the scan settings and enable it. Enabling starts the scan, and a timer then
 * collects its data in chunks on the event loop. The end of the scan is announced by a posted
 * event, which the caller passes to ProcessEvent to learn the message; NativeXfer then turns the
 * collected bytes into a bitmap, and EndXfer and DisableDS wind up. Calls out of order are refused
 * with TWCC_SEQERROR in most places, and failures leave their condition in FStatus.
 */
#include "platform/twain/SaneSourceManager.h"

#include "platform/twain/PackedDib.h"

#include <sane/saneopts.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

// How much one turn of the event loop reads of a running scan.
constexpr int ChunkSize = 64 * 1024;

// The static local registers the type once; posting and ProcessEvent must use the same number to
// recognise each other's events.
QEvent::Type SourceEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

quint16 ConditionOf(SANE_Status status)
{
    switch (status) {
        case SANE_STATUS_NO_MEM:
            return TWCC_LOWMEMORY;
        case SANE_STATUS_INVAL:
            return TWCC_BADVALUE;
        case SANE_STATUS_JAMMED:
            return TWCC_PAPERJAM;
        case SANE_STATUS_ACCESS_DENIED:
            return TWCC_DENIED;
        case SANE_STATUS_DEVICE_BUSY:
            return TWCC_MAXCONNECTIONS;
        // Other failures share one condition; the text that Fail takes from the status still tells
        // them apart.
        default:
            return TWCC_BUMMER;
    }
}

}  // namespace

TSaneSourceManager::TSaneSourceManager(const TSaneEntries& entries)
    : FEntries(entries), FWindow(std::make_unique<QObject>())
{
    // The timer belongs to FWindow and dies with it. With interval 0 it fires once per turn of the
    // event loop, but only between EnableDS and the end of the scan.
    FReader = new QTimer(FWindow.get());
    FReader->setInterval(0);
    QObject::connect(FReader, &QTimer::timeout, FWindow.get(), [this] { ReadChunk(); });
}

TSaneSourceManager::~TSaneSourceManager()
{
    // The source goes first, since CloseDSM refuses while a handle is open. Either call merely
    // records a sequence error when there is nothing to close.
    CloseDS();
    CloseDSM();
}

// A trial start: the library is initialised and shut down again. A manager already started answers
// at once, because a second OpenDSM would fail.
bool TSaneSourceManager::Starts()
{
    if (FStarted) {
        return true;
    }
    if (OpenDSM() != TWRC_SUCCESS) {
        return false;
    }
    CloseDSM();
    return true;
}

// Stores the condition for a later status query and returns TWRC_FAILURE, so that callers can fail
// in one statement. Without a SANE status the device text is cleared, so no text of an earlier
// failure remains.
quint16 TSaneSourceManager::Fail(quint16 condition, SANE_Status status)
{
    FStatus.ConditionCode = condition;
    FStatus.DeviceText =
        status == SANE_STATUS_GOOD ? QString() : QString::fromUtf8(FEntries.StrStatus(status));
    return TWRC_FAILURE;
}

quint16 TSaneSourceManager::OpenDSM()
{
    if (FStarted) {
        return Fail(TWCC_SEQERROR);
    }
    SANE_Int version = 0;
    const SANE_Status status = FEntries.Init(&version, nullptr);
    if (status != SANE_STATUS_GOOD) {
        return Fail(TWCC_BUMMER, status);
    }
    FStarted = true;
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::CloseDSM()
{
    if (!FStarted || FHandle) {
        return Fail(TWCC_SEQERROR);
    }
    FEntries.Exit();
    FStarted = false;
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::GetFirst(TW_IDENTITY& identity)
{
    if (!FStarted) {
        return Fail(TWCC_SEQERROR);
    }
    FListed.clear();
    // FListed holds the present enumeration and restarts here, while FNames only grows. An Id is a
    // position in FNames plus one, so Ids handed out earlier stay valid when the devices are
    // listed again.
    FNext = 0;
    const SANE_Device** devices = nullptr;
    const SANE_Status status = FEntries.GetDevices(&devices, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        return Fail(TWCC_BUMMER, status);
    }
    // The list ends with a null pointer and belongs to the library, so the names are copied out of
    // it.
    for (const SANE_Device** device = devices; device && *device; ++device) {
        const QString name = QString::fromUtf8((*device)->name);
        FListed.append(name);
        if (!FNames.contains(name)) {
            FNames.append(name);
        }
    }
    return GetNext(identity);
}

quint16 TSaneSourceManager::GetNext(TW_IDENTITY& identity)
{
    if (FNext >= FListed.size()) {
        return TWRC_ENDOFLIST;
    }
    const QString& name = FListed[FNext++];
    identity = TW_IDENTITY{};
    identity.Id = static_cast<quint32>(FNames.indexOf(name) + 1);
    // The name may be cut here; OpenDS therefore goes by the Id, which leads back to the full
    // name.
    identity.ProductName = name.left(TwainTextLength);
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::GetDefault(TW_IDENTITY& identity)
{
    const QByteArray name = qgetenv("SANE_DEFAULT_DEVICE");
    if (!FStarted || name.isEmpty()) {
        return Fail(TWCC_NODS);
    }
    const QString device = QString::fromUtf8(name);
    // The default device need not have been listed before; adding it to FNames gives it an Id that
    // OpenDS accepts.
    if (!FNames.contains(device)) {
        FNames.append(device);
    }
    identity = TW_IDENTITY{};
    identity.Id = static_cast<quint32>(FNames.indexOf(device) + 1);
    identity.ProductName = device.left(TwainTextLength);
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::OpenDS(const TW_IDENTITY& identity)
{
    if (!FStarted || FHandle) {
        return Fail(TWCC_SEQERROR);
    }
    // Id 0 means no source. Id 3, say, opens FNames[2].
    if (identity.Id == 0 || identity.Id > static_cast<quint32>(FNames.size())) {
        return Fail(TWCC_NODS);
    }
    const QByteArray name = FNames[static_cast<int>(identity.Id) - 1].toUtf8();
    const SANE_Status status = FEntries.Open(name.constData(), &FHandle);
    if (status != SANE_STATUS_GOOD) {
        // A non-null FHandle is the mark of an open source, so whatever a failed Open left there
        // must go.
        FHandle = nullptr;
        return Fail(TWCC_NODS, status);
    }
    FSettings = TW_SCANSETTINGS{};
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::CloseDS()
{
    if (!FHandle) {
        return Fail(TWCC_SEQERROR);
    }
    // A running scan has to be cancelled while its handle is still valid.
    DisableDS();
    FEntries.Close(FHandle);
    FHandle = nullptr;
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::SetTransferMechanism(quint16 mechanism)
{
    if (!FHandle) {
        return Fail(TWCC_SEQERROR);
    }
    if (mechanism != TWSX_NATIVE) {
        return Fail(TWCC_BADVALUE);
    }
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::SetScanSettings(const TW_SCANSETTINGS& settings)
{
    if (!FHandle || FEnabled) {
        return Fail(TWCC_SEQERROR);
    }
    if (settings.Resolution <= 0 || settings.PixelType > TWPT_RGB) {
        return Fail(TWCC_BADVALUE);
    }
    FSettings = settings;
    return TWRC_SUCCESS;
}

// Gives the index of a named option that is active and settable, or -1. Option 0 holds the number
// of options, itself included, so the search starts at 1.
int TSaneSourceManager::FindOption(const char* name) const
{
    const SANE_Option_Descriptor* count = FEntries.GetOptionDescriptor(FHandle, 0);
    SANE_Int n = 0;
    if (!count ||
        FEntries.ControlOption(FHandle, 0, SANE_ACTION_GET_VALUE, &n, nullptr) != SANE_STATUS_GOOD) {
        return -1;
    }
    for (int i = 1; i < n; ++i) {
        const SANE_Option_Descriptor* option = FEntries.GetOptionDescriptor(FHandle, i);
        if (option && option->name && std::strcmp(option->name, name) == 0 &&
            SANE_OPTION_IS_ACTIVE(option->cap) && SANE_OPTION_IS_SETTABLE(option->cap)) {
            return i;
        }
    }
    return -1;
}

// Options that the device lacks or that have another type are skipped silently, as scanners differ
// in what they offer.
void TSaneSourceManager::SetOption(const char* name, double value)
{
    const int index = FindOption(name);
    if (index < 0) {
        return;
    }
    const SANE_Option_Descriptor* option = FEntries.GetOptionDescriptor(FHandle, index);
    SANE_Word word = 0;
    if (option->type == SANE_TYPE_FIXED) {
        // Fixed-point words have 16 fraction bits: 2.5 becomes 163840.
        word = SANE_FIX(value);
    } else if (option->type == SANE_TYPE_INT) {
        word = static_cast<SANE_Word>(std::lround(value));
    } else {
        return;
    }
    FEntries.ControlOption(FHandle, index, SANE_ACTION_SET_VALUE, &word, nullptr);
}

void TSaneSourceManager::SetOption(const char* name, const char* value)
{
    const int index = FindOption(name);
    if (index < 0) {
        return;
    }
    const SANE_Option_Descriptor* option = FEntries.GetOptionDescriptor(FHandle, index);
    if (option->type != SANE_TYPE_STRING) {
        return;
    }
    // A backend may write the string it settled on back into the buffer, so it spans the option's
    // full size: "Gray" for an option of 32 bytes is 4 characters and 28 zeros.
    QByteArray buffer(std::max<int>(option->size, static_cast<int>(std::strlen(value)) + 1), '\0');
    std::memcpy(buffer.data(), value, std::strlen(value));
    FEntries.ControlOption(FHandle, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
}

// The scan mode of the device for a pixel type: its line-art mode for
// black and white when it has one (else grey at one bit), grey, colour.
const char* TSaneSourceManager::ModeFor(quint16 pixelType) const
{
    const char* wanted = pixelType == TWPT_RGB    ? SANE_VALUE_SCAN_MODE_COLOR
                         : pixelType == TWPT_GRAY ? SANE_VALUE_SCAN_MODE_GRAY
                                                  : SANE_VALUE_SCAN_MODE_LINEART;
    const int index = FindOption(SANE_NAME_SCAN_MODE);
    if (index < 0) {
        return nullptr;
    }
    const SANE_Option_Descriptor* option = FEntries.GetOptionDescriptor(FHandle, index);
    if (option->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (const SANE_String_Const* mode = option->constraint.string_list; *mode; ++mode) {
            if (std::strcmp(*mode, wanted) == 0) {
                return *mode;
            }
        }
    }
    // Reached when the device lists no modes or not the wanted one. Grey for black and white works
    // together with the bit depth of 1 that EnableDS sets.
    return pixelType == TWPT_BW ? SANE_VALUE_SCAN_MODE_GRAY : wanted;
}

// The largest value of a ranged option, 0 when it has none.
double TSaneSourceManager::RangeMax(const char* name) const
{
    const int index = FindOption(name);
    if (index < 0) {
        return 0;
    }
    const SANE_Option_Descriptor* option = FEntries.GetOptionDescriptor(FHandle, index);
    if (option->constraint_type != SANE_CONSTRAINT_RANGE) {
        return 0;
    }
    const SANE_Word max = option->constraint.range->max;
    // A fixed-point maximum of 14155776 is 216.0; an integer one is taken as it is.
    return option->type == SANE_TYPE_FIXED ? SANE_UNFIX(max) : max;
}

quint16 TSaneSourceManager::EnableDS(const TW_USERINTERFACE& ui)
{
    if (!FHandle || FEnabled) {
        return Fail(TWCC_SEQERROR);
    }
    const TW_SCANSETTINGS& s = FSettings;
    // The mode comes first because it can change which other options are active; each SetOption
    // searches afresh and so sees the new state.
    if (const char* mode = ModeFor(s.PixelType)) {
        SetOption(SANE_NAME_SCAN_MODE, mode);
    }
    SetOption(SANE_NAME_BIT_DEPTH, s.PixelType == TWPT_BW ? 1.0 : 8.0);
    SetOption(SANE_NAME_SCAN_RESOLUTION, s.Resolution);
    // A width or height of 0 means up to the far edge of the scan area; otherwise Left 10 and
    // Width 100 give a right edge of 110.
    const double right = s.Width > 0 ? s.Left + s.Width : RangeMax(SANE_NAME_SCAN_BR_X);
    const double bottom = s.Height > 0 ? s.Top + s.Height : RangeMax(SANE_NAME_SCAN_BR_Y);
    SetOption(SANE_NAME_SCAN_TL_X, s.Left);
    SetOption(SANE_NAME_SCAN_TL_Y, s.Top);
    SetOption(SANE_NAME_SCAN_BR_X, right);
    SetOption(SANE_NAME_SCAN_BR_Y, bottom);
    const SANE_Status status = FEntries.Start(FHandle);
    if (status != SANE_STATUS_GOOD) {
        return Fail(ConditionOf(status), status);
    }
    // Only after the start are the frame's parameters final. If they cannot be had, the scan
    // already running must be cancelled.
    if (FEntries.GetParameters(FHandle, &FParams) != SANE_STATUS_GOOD) {
        FEntries.Cancel(FHandle);
        return Fail(TWCC_BUMMER, SANE_STATUS_INVAL);
    }
    FEnabled = true;
    FScanning = true;
    FReady = false;
    FReadFailed = false;
    FData.clear();
    FReader->start();
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::DisableDS()
{
    if (!FEnabled) {
        return Fail(TWCC_SEQERROR);
    }
    FReader->stop();
    // ReadChunk and CancelScan clear FScanning when they cancel, so the device is not cancelled
    // twice.
    if (FScanning) {
        FEntries.Cancel(FHandle);
    }
    FScanning = false;
    FEnabled = false;
    FReady = false;
    // An event may still be queued; with the message gone, ProcessEvent no longer takes it for one
    // of ours.
    FPending = MSG_NULL;
    FData.clear();
    return TWRC_SUCCESS;
}

// Reads one chunk per timer tick, which keeps the event loop responsive during a scan. Any status
// but good ends the scan.
void TSaneSourceManager::ReadChunk()
{
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    SANE_Int length = 0;
    const SANE_Status status =
        FEntries.Read(FHandle, reinterpret_cast<SANE_Byte*>(chunk.data()), ChunkSize, &length);
    if (status == SANE_STATUS_GOOD) {
        // A read may deliver less than asked for, and the rest of the chunk is uninitialised.
        FData.append(chunk.constData(), length);
        return;
    }
    FReader->stop();
    FScanning = false;
    // SANE wants a cancel after a completed scan too, not only after an aborted one.
    FEntries.Cancel(FHandle);
    if (status == SANE_STATUS_CANCELLED) {
        Post(MSG_CLOSEDSREQ);
        return;
    }
    // At the end of the picture, or after the device's failure, which the
    // transfer then reports.
    FReadFailed = status != SANE_STATUS_EOF;
    if (FReadFailed) {
        Fail(ConditionOf(status), status);
    }
    FReady = true;
    Post(MSG_XFERREADY);
}

void TSaneSourceManager::CancelScan()
{
    if (!FEnabled) {
        return;
    }
    FReader->stop();
    if (FScanning) {
        FEntries.Cancel(FHandle);
        FScanning = false;
    }
    FReady = false;
    FData.clear();
    Post(MSG_CLOSEDSREQ);
}

void TSaneSourceManager::Post(quint16 message)
{
    // There is one slot for the message, so a later one replaces an earlier one not yet fetched.
    // If CancelScan follows a finished scan, the first event yields the close request and the
    // second finds nothing.
    FPending = message;
    QCoreApplication::postEvent(FWindow.get(), new QEvent(SourceEventType()));
}

quint16 TSaneSourceManager::ProcessEvent(const QEvent& event, TW_EVENT& answer)
{
    answer.TWMessage = MSG_NULL;
    if (!FHandle || event.type() != SourceEventType() || FPending == MSG_NULL) {
        return TWRC_NOTDSEVENT;
    }
    answer.TWMessage = FPending;
    // Clearing the slot delivers each message once.
    FPending = MSG_NULL;
    return TWRC_DSEVENT;
}

quint16 TSaneSourceManager::NativeXfer(QByteArray& dib)
{
    if (!FEnabled || !FReady) {
        return Fail(TWCC_SEQERROR);
    }
    if (FReadFailed) {
        return TWRC_FAILURE;  // the status names the device's failure
    }
    dib = MakePackedDib(FParams, FData, FSettings.Resolution);
    // The raw data is dropped even if no bitmap came of it; asking again before the next scan
    // finds no rows and fails.
    FData.clear();
    if (dib.isEmpty()) {
        return Fail(TWCC_BUMMER, SANE_STATUS_UNSUPPORTED);
    }
    return TWRC_XFERDONE;
}

quint16 TSaneSourceManager::EndXfer(TW_PENDINGXFERS& pending)
{
    if (!FEnabled) {
        return Fail(TWCC_SEQERROR);
    }
    // One picture per scan: nothing is left pending.
    FReady = false;
    // The source stays enabled; DisableDS has to follow before EnableDS can start another scan.
    FReadFailed = false;
    FData.clear();
    pending.Count = 0;
    return TWRC_SUCCESS;
}

quint16 TSaneSourceManager::ResetXfers(TW_PENDINGXFERS& pending)
{
    return EndXfer(pending);
}
