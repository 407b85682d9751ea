#pragma once

// The values of the TWAIN standard that the program's scanner access uses:
// return codes, condition codes, the messages a source sends, and the few
// records that cross between the program and the source manager.

#include <QString>

#include <QtGlobal>

// Return codes.
enum : quint16 {
    TWRC_SUCCESS = 0,
    TWRC_FAILURE = 1,
    TWRC_CANCEL = 3,
    TWRC_DSEVENT = 4,
    TWRC_NOTDSEVENT = 5,
    TWRC_XFERDONE = 6,
    TWRC_ENDOFLIST = 7,
};

// Condition codes.
enum : quint16 {
    TWCC_SUCCESS = 0,
    TWCC_BUMMER = 1,
    TWCC_LOWMEMORY = 2,
    TWCC_NODS = 3,
    TWCC_MAXCONNECTIONS = 4,
    TWCC_OPERATIONERROR = 5,
    TWCC_BADCAP = 6,
    TWCC_BADPROTOCOL = 9,
    TWCC_BADVALUE = 10,
    TWCC_SEQERROR = 11,
    TWCC_BADDEST = 12,
    TWCC_CAPUNSUPPORTED = 13,
    TWCC_CAPBADOPERATION = 14,
    TWCC_CAPSEQERROR = 15,
    TWCC_DENIED = 16,
    TWCC_FILEEXISTS = 17,
    TWCC_FILENOTFOUND = 18,
    TWCC_NOTEMPTY = 19,
    TWCC_PAPERJAM = 20,
    TWCC_PAPERDOUBLEFEED = 21,
};

// Messages a source hands the program through event processing.
enum : quint16 {
    MSG_NULL = 0,
    MSG_XFERREADY = 0x0101,
    MSG_CLOSEDSREQ = 0x0102,
    MSG_CLOSEDSOK = 0x0103,
};

// Pixel types of a scan.
enum : quint16 {
    TWPT_BW = 0,
    TWPT_GRAY = 1,
    TWPT_RGB = 2,
};

// Transfer mechanisms.
enum : quint16 { TWSX_NATIVE = 0 };

// Each text of an identity holds at most this many characters.
constexpr int TwainTextLength = 32;

struct TW_VERSION {
    quint16 MajorNum = 0;
    quint16 MinorNum = 0;
    quint16 Language = 0;
    quint16 Country = 0;
    QString Info;
};

struct TW_IDENTITY {
    quint32 Id = 0;  // given by the source manager; 0 = none
    TW_VERSION Version;
    quint16 ProtocolMajor = 0;
    quint16 ProtocolMinor = 0;
    quint32 SupportedGroups = 0;
    QString Manufacturer;
    QString ProductFamily;
    QString ProductName;
};

struct TW_USERINTERFACE {
    bool ShowUI = true;
    bool ModalUI = false;
};

// A message of the program's loop given to the source, and its answer.
struct TW_EVENT {
    quint16 TWMessage = MSG_NULL;
};

struct TW_PENDINGXFERS {
    quint16 Count = 0;
};

// The status after a failure: the condition code and, when the device
// named its failure, the device's own text.
struct TW_STATUS {
    quint16 ConditionCode = TWCC_SUCCESS;
    QString DeviceText;
};

// What one scan asks of the source: its pixel type, its resolution in dots
// per inch and the scanned area in millimetres from the top-left corner of
// the bed (a width or height of 0 takes the bed to its end).
struct TW_SCANSETTINGS {
    quint16 PixelType = TWPT_RGB;
    int Resolution = 150;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};
