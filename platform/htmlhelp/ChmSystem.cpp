/*
 * Decodes three internal files of a compiled help file into plain structures. Each reader fetches
 * its bytes through TChmFile::Read, wraps them in a bounds-checked view and walks the records
 * until the data ends, so an absent or cut-off file gives fewer results instead of an error. The
 * window types and the context map hold offsets into a shared string file, which their readers
 * load as a second view, while the system file carries its texts inline.
 */
#include "platform/htmlhelp/ChmSystem.h"

#include "platform/htmlhelp/ChmFile.h"
#include "platform/htmlhelp/HelpText.h"

#include <QtEndian>

namespace {

// Little-endian reads that give 0 beyond the end.
class TBinaryView {
public:
    // The view keeps a reference and copies nothing, so the byte array has to be a named object
    // that outlives it; a temporary would leave it dangling.
    explicit TBinaryView(const QByteArray& data) : FData(data) {}

    qsizetype Size() const { return FData.size(); }
    quint16 Word(qsizetype at) const { return Fits(at, 2) ? qFromLittleEndian<quint16>(Bytes(at)) : 0; }
    quint32 DWord(qsizetype at) const { return Fits(at, 4) ? qFromLittleEndian<quint32>(Bytes(at)) : 0; }
    // The zero-terminated text at At, at most Limit bytes.
    QString Text(qsizetype at, qsizetype limit = -1) const
    {
        if (at < 0 || at >= FData.size()) {
            return QString();
        }
        // With a limit the text ends at the limit or at the first zero byte, whichever comes
        // first; without one it runs to the zero byte or the end of the data. With at = 8 and
        // limit = 10, a zero at 12 gives the four bytes 8 to 11.
        const qsizetype end = limit < 0 ? FData.size() : std::min(FData.size(), at + limit);
        qsizetype stop = FData.indexOf('\0', at);
        if (stop < 0 || stop > end) {
            stop = end;
        }
        return DecodeHelpText(FData.mid(at, stop - at));
    }

private:
    // Has to hold before Bytes is used, since Bytes forms the pointer without a check of its own.
    bool Fits(qsizetype at, qsizetype count) const { return at >= 0 && at + count <= FData.size(); }
    const uchar* Bytes(qsizetype at) const { return reinterpret_cast<const uchar*>(FData.constData() + at); }

    const QByteArray& FData;
};

enum : quint16 {
    kSysContentsFile = 0,
    kSysIndexFile = 1,
    kSysDefaultTopic = 2,
    kSysTitle = 3,
    kSysLanguage = 4,
    kSysDefaultWindow = 5,
};

// Offsets inside one window type entry of "/#WINDOWS".
enum : qsizetype {
    kWinType = 0x08,
    kWinValidMembers = 0x0C,
    kWinProperties = 0x10,
    kWinCaption = 0x14,
    // The rectangle takes four DWords, 0x20 to 0x2F, which is why the next member starts at 0x30.
    kWinRect = 0x20,
    kWinShowState = 0x30,
    kWinNavWidth = 0x4C,
    kWinToc = 0x60,
    kWinIndex = 0x64,
    kWinDefaultFile = 0x68,
    kWinHome = 0x6C,
    kWinToolBarFlags = 0x70,
    kWinNotExpanded = 0x74,
    kWinNavType = 0x78,
    kWinJump1Text = 0x9C,
    kWinJump2Text = 0xA0,
    kWinJump1Url = 0xA4,
    kWinJump2Url = 0xA8,
};

}  // namespace

// Walks records of a code word, a length word and then length bytes of data, beginning after the
// first four bytes of the file. A repeated code overwrites the earlier value, and a field whose
// record is absent keeps its default.
TChmSystemInfo ReadChmSystem(const TChmFile& file)
{
    TChmSystemInfo info;
    const QByteArray data = file.Read(QStringLiteral("/#SYSTEM"));
    const TBinaryView view(data);
    for (qsizetype at = 4; at + 4 <= view.Size();) {
        const quint16 code = view.Word(at);
        const quint16 length = view.Word(at + 2);
        const qsizetype value = at + 4;
        switch (code) {
            case kSysContentsFile:
                info.ContentsFile = view.Text(value, length);
                break;
            case kSysIndexFile:
                info.IndexFile = view.Text(value, length);
                break;
            case kSysDefaultTopic:
                info.DefaultTopic = view.Text(value, length);
                break;
            case kSysTitle:
                info.Title = view.Text(value, length);
                break;
            case kSysLanguage:
                info.Language = view.DWord(value);
                break;
            case kSysDefaultWindow:
                info.DefaultWindow = view.Text(value, length);
                break;
            default:
                break;
        }
        // The step is at least the 4 header bytes, so even a record of length 0 moves the loop on.
        // A record at 4 with length 10 has its data at 8 and the next record at 18. Unknown codes
        // are passed over the same way.
        at = value + length;
    }
    return info;
}

QList<THelpWindowType> ReadChmWindowTypes(const TChmFile& file)
{
    const QByteArray windows = file.Read(QStringLiteral("/#WINDOWS"));
    const QByteArray strings = file.Read(QStringLiteral("/#STRINGS"));
    const TBinaryView view(windows);
    const TBinaryView text(strings);
    const quint32 count = view.DWord(0);
    const quint32 entrySize = view.DWord(4);
    QList<THelpWindowType> types;
    // Every member read below has to lie inside the entry; the last one ends at 0xA8 + 4 = 172
    // bytes. A missing file reads as entry size 0 and also leaves here.
    if (entrySize < kWinJump2Url + 4) {
        return types;
    }
    // The count in the file is not enough: an entry is read only if it lies completely inside the
    // data. With a size of 196 and 300 bytes, entry 0 ends at 204 and is read, while entry 1 would
    // end at 400 and stops the loop.
    for (quint32 i = 0; i < count && 8 + qsizetype(i + 1) * entrySize <= view.Size(); ++i) {
        const qsizetype at = 8 + qsizetype(i) * entrySize;
        // The member holds an offset into the strings, not the text itself; an offset beyond their
        // end gives an empty text.
        const auto string = [&](qsizetype offset) { return text.Text(view.DWord(at + offset)); };
        THelpWindowType type;
        type.Name = string(kWinType);
        type.ValidMembers = view.DWord(at + kWinValidMembers);
        type.Properties = view.DWord(at + kWinProperties);
        type.Caption = string(kWinCaption);
        // The conversion to int brings back negative coordinates, as on a screen left of the main
        // one: 0xFFFFFFFF becomes -1.
        type.WindowPos = TRect{int(view.DWord(at + kWinRect)), int(view.DWord(at + kWinRect + 4)),
                               int(view.DWord(at + kWinRect + 8)), int(view.DWord(at + kWinRect + 12))};
        type.ShowState = int(view.DWord(at + kWinShowState));
        type.NavWidth = int(view.DWord(at + kWinNavWidth));
        type.TocFile = string(kWinToc);
        type.IndexFile = string(kWinIndex);
        type.DefaultFile = string(kWinDefaultFile);
        type.HomeFile = string(kWinHome);
        type.ToolBarFlags = view.DWord(at + kWinToolBarFlags);
        type.NotExpanded = view.DWord(at + kWinNotExpanded) != 0;
        type.CurNavType = int(view.DWord(at + kWinNavType));
        type.Jump1Text = string(kWinJump1Text);
        type.Jump2Text = string(kWinJump2Text);
        type.Jump1Url = string(kWinJump1Url);
        type.Jump2Url = string(kWinJump2Url);
        if (!type.Name.isEmpty()) {
            types.append(type);
        }
    }
    return types;
}

QMap<quint32, QString> ReadChmContextMap(const TChmFile& file)
{
    const QByteArray ivb = file.Read(QStringLiteral("/#IVB"));
    const QByteArray strings = file.Read(QStringLiteral("/#STRINGS"));
    const TBinaryView view(ivb);
    const TBinaryView text(strings);
    // The first DWord is the byte length of the pairs after it, capped by the real size. A value
    // of 16 gives an end of 20 and pairs at 4 and 12.
    const qsizetype end = std::min<qsizetype>(view.Size(), 4 + qsizetype(view.DWord(0)));
    QMap<quint32, QString> map;
    for (qsizetype at = 4; at + 8 <= end; at += 8) {
        // A number that occurs twice keeps its last text.
        map.insert(view.DWord(at), text.Text(view.DWord(at + 4)));
    }
    return map;
}
