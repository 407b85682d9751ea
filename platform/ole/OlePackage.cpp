/*
 * Converts between a package's file and the bytes of its native stream, and derives a usable file
 * name from a stored one. Reading runs one cursor through the fields in order, with each step
 * checked against the bytes left; writing appends the same fields in the same order and puts the
 * total size in front. Cleaning the name is a separate step that reading doesn't do, so callers
 * that create a file must call SafeFileName themselves.
 */
#include "platform/ole/OlePackage.h"

#include "platform/ole/OleErrors.h"
#include "platform/rtl/CodePage.h"

#include <QRegularExpression>
#include <QtEndian>

namespace {

constexpr quint16 PackageSignature = 2;
constexpr quint32 EmbeddedFileKind = 0x00030000;
constexpr int MaxNameLength = 200;

[[noreturn]] void Fail()
{
    throw EOleError(QStringLiteral("Ungültiges Paket-Objekt"));
}

// Keeps a reference to the bytes, so they must outlive the reader.
class TNativeReader {
public:
    explicit TNativeReader(const QByteArray& bytes) : FBytes(bytes) {}
    bool AtEnd() const { return FPos >= FBytes.size(); }
    quint32 DWord()
    {
        Need(4);
        const quint32 value = qFromLittleEndian<quint32>(FBytes.constData() + FPos);
        FPos += 4;
        return value;
    }
    quint16 Word()
    {
        Need(2);
        const quint16 value = qFromLittleEndian<quint16>(FBytes.constData() + FPos);
        FPos += 2;
        return value;
    }
    QByteArray Take(quint32 count)
    {
        Need(count);
        const QByteArray part = FBytes.mid(FPos, qsizetype(count));
        FPos += qsizetype(count);
        return part;
    }
    // A text up to its terminating zero.
    QByteArray ZeroTerminated()
    {
        const qsizetype end = FBytes.indexOf('\0', FPos);
        if (end < 0) {
            Fail();
        }
        const QByteArray text = FBytes.mid(FPos, end - FPos);
        FPos = end + 1;
        return text;
    }

private:
    void Need(quint64 count) const
    {
        // FPos never passes the end, so the difference isn't negative; comparing in 64 bits also
        // covers counts up to 0xFFFFFFFF.
        if (count > quint64(FBytes.size() - FPos)) {
            Fail();
        }
    }
    const QByteArray& FBytes;
    qsizetype FPos = 0;
};

void PutDWord(QByteArray& bytes, quint32 value)
{
    char buffer[4];
    qToLittleEndian<quint32>(value, buffer);
    bytes.append(buffer, 4);
}

void PutAnsi(QByteArray& bytes, const QString& text)
{
    bytes.append(UnicodeToAnsi(text)).append('\0');
}

// The count is in UTF-16 units and no zero follows: "a.b" is stored as 3 and six bytes.
void PutUtf16(QByteArray& bytes, const QString& text)
{
    PutDWord(bytes, quint32(text.size()));
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    }
}

QString Utf16(TNativeReader& in)
{
    const quint32 count = in.DWord();
    const QByteArray raw = in.Take(count * 2);
    QString text;
    for (quint32 i = 0; i < count; ++i) {
        text.append(QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i)));
    }
    return text;
}

}  // namespace

QUuid OlePackageClsid()
{
    return QUuid(0x0003000C, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
}

TOlePackage ReadOlePackage(const QByteArray& native)
{
    TNativeReader in(native);
    in.DWord();  // the size of the rest
    if (in.Word() != PackageSignature) {
        Fail();
    }
    TOlePackage package;
    const QString label = AnsiToUnicode(in.ZeroTerminated());
    const QString original = AnsiToUnicode(in.ZeroTerminated());
    in.DWord();  // the kind: an embedded file
    // The inner call reads the length first, then Take reads that many bytes; the terminating zero
    // and anything after it is cut off.
    const QString temporary = AnsiToUnicode(in.Take(in.DWord())).section(QChar(0), 0, 0);
    package.Data = in.Take(in.DWord());
    package.FileName = !label.isEmpty() ? label : (!original.isEmpty() ? original : temporary);
    if (!in.AtEnd()) {
        try {
            Utf16(in);  // the temporary path
            // FileName changes only after this text was read completely, so a failure leaves the
            // ANSI name in place.
            const QString wideLabel = Utf16(in);
            if (!wideLabel.isEmpty()) {
                package.FileName = wideLabel;
            }
        } catch (const EOleError&) {
            // Without its UTF-16 names the package keeps its ANSI ones.
        }
    }
    return package;
}

// For "a.txt" with three bytes of data the ANSI part takes 35 bytes and the three UTF-16 names 14
// each, so the size field says 77 and the stream has 81 bytes: the field doesn't count itself.
QByteArray WriteOlePackage(const TOlePackage& package)
{
    QByteArray body;
    body.append(char(PackageSignature)).append('\0');
    PutAnsi(body, package.FileName);
    PutAnsi(body, package.FileName);
    PutDWord(body, EmbeddedFileKind);
    // Counts ANSI bytes plus the zero PutAnsi adds, not characters of the QString.
    PutDWord(body, quint32(UnicodeToAnsi(package.FileName).size() + 1));
    PutAnsi(body, package.FileName);
    PutDWord(body, quint32(package.Data.size()));
    body.append(package.Data);
    PutUtf16(body, package.FileName);
    PutUtf16(body, package.FileName);
    PutUtf16(body, package.FileName);
    QByteArray native;
    PutDWord(native, quint32(body.size()));
    native.append(body);
    return native;
}

QString SafeFileName(const QString& stored)
{
    // "C:\tmp\re:port.txt" gives "re:port.txt" here and "report.txt" after the loop. Format
    // characters go too, since they are invisible and can change how a name is displayed.
    QString name = stored.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    QString safe;
    for (const QChar c : name) {
        if (c.unicode() >= 0x20 && !QStringLiteral(":*?\"<>|").contains(c) &&
            c.category() != QChar::Other_Format) {
            safe.append(c);
        }
    }
    safe = safe.trimmed();
    while (safe.startsWith(QLatin1Char('.'))) {
        safe.remove(0, 1);
    }
    if (safe.size() > MaxNameLength) {
        // Keeps the end of the name, because the extension there selects the application.
        safe = safe.right(MaxNameLength);
    }
    return safe.isEmpty() ? QStringLiteral("Objekt") : safe;
}
