/*
 * Turns the stored bytes of an embedded object into its class name, presentation and embedded
 * file, and builds the storage of new package objects. The aspect and the storage bytes are the
 * source of the other fields: LoadObject sets both, then Parse clears and refills the rest.
 * Creating takes the same road: CreatePackage finds or draws a picture, writes four streams into a
 * compound file and hands the result to LoadObject, so a new object is read back just like a
 * loaded one.
 */
#include "platform/ole/OleContainer.h"

#include "platform/ole/CompoundFile.h"
#include "platform/ole/CompoundFileWriter.h"
#include "platform/ole/OleErrors.h"
#include "platform/rtl/CodePage.h"
#include "platform/stream/StreamErrors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QtEndian>

namespace {

// The control characters are written as three octal digits because an octal escape ends there; a
// hexadecimal escape would swallow the "C" that follows.
constexpr char CompObjStream[] = "\001CompObj";
constexpr char OleStream[] = "\001Ole";
constexpr char PresentationStream[] = "\002OlePres000";
// Bounds the bitmap stored with an object: at four bytes a pixel, 1024 x 1024 pixels take 4 MiB.
constexpr int MaxPresentationSide = 1024;
constexpr QSize IconPresentationSize{200, 120};
constexpr double HmmPerInch = 2540.0;
constexpr double ScreenDpi = 96.0;

quint32 DWordAt(const QByteArray& bytes, qsizetype offset)
{
    if (offset < 0 || offset + 4 > bytes.size()) {
        throw EOleError(QStringLiteral("Ungültiger Objekt-Typ"));
    }
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// The program identifier of a "\001CompObj" stream: after the 28-byte
// header the user type, the clipboard format and the identifier.
QString ProgIdOf(const QByteArray& compObj)
{
    // Worked through for the stream PackageCompObj writes: the user type has its length at 28 and
    // 8 bytes of text ("Package" and a zero), so the format marker is at 40. The marker is 0, pos
    // becomes 44, and the identifier is read there.
    qsizetype pos = 28;
    const auto lengthPrefixed = [&]() {
        const quint32 length = DWordAt(compObj, pos);
        pos += 4;
        // DWordAt has shown that four bytes were left, so the difference can't be negative and the
        // unsigned comparison holds for every length.
        if (length > quint64(compObj.size() - pos)) {
            throw EOleError(QStringLiteral("Ungültiger Objekt-Typ"));
        }
        const QByteArray text = compObj.mid(pos, qsizetype(length));
        pos += qsizetype(length);
        return AnsiToUnicode(text).section(QChar(0), 0, 0);
    };
    lengthPrefixed();  // user type
    const quint32 marker = DWordAt(compObj, pos);
    // Both special markers are followed by a four-byte format number, hence 8. Any other value is
    // the length of a format name that follows; 0 means no name and skips just the marker. A
    // stream that ends here gives an empty identifier, not an error.
    pos += marker == 0xFFFFFFFF || marker == 0xFFFFFFFE ? 8 : 4 + qsizetype(marker);
    return pos < compObj.size() ? lengthPrefixed() : QString();
}

// The length counts ANSI bytes and includes the terminating zero: "Package" gives 8. ProgIdOf cuts
// the text at that zero again.
QByteArray LengthPrefixed(const QString& text)
{
    QByteArray bytes(4, '\0');
    const QByteArray ansi = UnicodeToAnsi(text) + '\0';
    qToLittleEndian<quint32>(quint32(ansi.size()), bytes.data());
    return bytes + ansi;
}

QByteArray PackageCompObj()
{
    QByteArray bytes(28, '\0');
    qToLittleEndian<quint32>(0xFFFE0001, bytes.data());
    qToLittleEndian<quint32>(0x00000A03, bytes.data() + 4);
    qToLittleEndian<quint32>(0xFFFFFFFF, bytes.data() + 8);
    const QByteArray id = OlePackageClsid().toRfc4122();
    // The class in its stored order: the first three parts little-endian.
    const QUuid c = OlePackageClsid();
    qToLittleEndian<quint32>(c.data1, bytes.data() + 12);
    qToLittleEndian<quint16>(c.data2, bytes.data() + 16);
    qToLittleEndian<quint16>(c.data3, bytes.data() + 18);
    // The last eight bytes of a class identifier are plain bytes, the same in both orders, so they
    // can come straight from the big-endian form.
    bytes.replace(20, 8, id.right(8));
    bytes += LengthPrefixed(QStringLiteral("Package"));
    bytes += QByteArray(4, '\0');  // no clipboard format
    bytes += LengthPrefixed(QString::fromLatin1(OlePackageProgId));
    return bytes;
}

QSize PixelsToHmm(const QSize& pixels, double dpiX, double dpiY)
{
    return QSize(qRound(pixels.width() * HmmPerInch / dpiX), qRound(pixels.height() * HmmPerInch / dpiY));
}

// The picture a file shows as a presentation, and its extent.
QImage PictureOf(const QByteArray& data, QSize& extent)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull()) {
        return image;
    }
    // Images without a stored resolution count as 96 dpi. Otherwise dots per metre become dots per
    // inch: 3780 * 0.0254 is about 96.
    const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : ScreenDpi;
    const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() * 0.0254 : ScreenDpi;
    // The extent is taken before scaling down, so that a large picture keeps its real size and
    // loses only pixels: 2048 x 1024 at 96 dpi gives 54187 x 27093, while the stored image becomes
    // 1024 x 512.
    extent = PixelsToHmm(image.size(), dpiX, dpiY);
    if (image.width() > MaxPresentationSide || image.height() > MaxPresentationSide) {
        image = image.scaled(MaxPresentationSide, MaxPresentationSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    }
    return image;
}

// A sheet of paper with a folded corner, when the desktop has no icon.
void DrawDocumentGlyph(QPainter& painter, const QRect& r)
{
    const int fold = r.width() / 3;
    const QPolygon sheet({r.topLeft(), QPoint(r.right() - fold, r.top()), QPoint(r.right(), r.top() + fold),
                          r.bottomRight(), r.bottomLeft()});
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawPolygon(sheet);
    painter.drawPolyline(
        QPolygon({QPoint(r.right() - fold, r.top()), QPoint(r.right() - fold, r.top() + fold),
                  QPoint(r.right(), r.top() + fold)}));
    painter.setPen(QPen(QColor(0x1F, 0x5F, 0xA8), 2));
    // With the rectangle IconAndName passes (left 78, top 10, 44 wide, 64 high) the fold is 14, so
    // text lines are drawn at y = 32, 40, 48, 56 and 64, clear of the fold and the lower edge.
    for (int y = r.top() + fold + 8; y < r.bottom() - 6; y += 8) {
        painter.drawLine(r.left() + 8, y, r.right() - 8, y);
    }
}

QImage IconAndName(const QString& fileName, const QByteArray& data)
{
    QImage image(IconPresentationSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The type is found from name and contents together; its specific icon is tried first, then
    // the generic one, then the drawn sheet.
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, data);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) {
        icon = QIcon::fromTheme(type.genericIconName());
    }
    const QRect iconRect((image.width() - 56) / 2, 10, 56, 64);
    if (!icon.isNull()) {
        icon.paint(&painter, iconRect);
    } else {
        DrawDocumentGlyph(painter, iconRect.adjusted(6, 0, -6, 0));
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect textRect(4, 80, image.width() - 8, 36);
    // Eliding in the middle keeps both the start of a long name and its extension visible.
    const QString shown = painter.fontMetrics().elidedText(fileName, Qt::ElideMiddle, textRect.width());
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, shown);
    return image;
}

}  // namespace

// The aspect must be set before Parse, which prefers the presentation of that aspect.
void TOleContainer::LoadObject(qint32 aspect, const QByteArray& storage)
{
    FAspect = aspect;
    FStorage = storage;
    Parse();
}

void TOleContainer::DestroyObject()
{
    *this = TOleContainer();
}

void TOleContainer::Parse()
{
    // Everything derived is cleared first, so nothing of the previous object survives an empty
    // storage or a failed read.
    FProgId.clear();
    FPresentation = TOlePresentation();
    FPackage.reset();
    FReadError.clear();
    if (FStorage.isEmpty()) {
        return;
    }
    try {
        const TCompoundFile file(FStorage);
        if (const auto compObj = file.Stream(QString::fromLatin1(CompObjStream))) {
            FProgId = ProgIdOf(*compObj);
        }
        // The first non-empty presentation with the object's aspect wins and ends the search;
        // failing that, the first non-empty one of another aspect is used.
        std::optional<TOlePresentation> any;
        for (const QString& name : file.StreamNames()) {
            if (!name.startsWith(QStringLiteral("\002OlePres"))) {
                continue;
            }
            TOlePresentation p = TOlePresentation::FromStream(*file.Stream(name));
            if (p.Empty()) {
                continue;
            }
            if (p.Aspect() == FAspect) {
                any = p;
                break;
            }
            if (!any) {
                any = p;
            }
        }
        if (any) {
            FPresentation = *any;
        }
        if (const auto native = file.Stream(QString::fromLatin1(OlePackageStream))) {
            FPackage = ReadOlePackage(*native);
        }
    } catch (const EOleError& e) {
        // The error stops the reading but isn't passed on: fields filled before it keep their
        // values, later ones stay cleared, and FStorage is untouched.
        FReadError = e.Message();
        qWarning("%s", qUtf8Printable(FReadError));
    }
}

void TOleContainer::CreatePackage(const QString& fileName, const QByteArray& data)
{
    // The name is copied here before LoadObject runs. ReplacePackageData passes a reference into
    // FPackage, which Parse resets.
    const TOlePackage package{SafeFileName(fileName), data};
    QSize extent;
    QImage picture = PictureOf(data, extent);
    if (picture.isNull()) {
        picture = IconAndName(package.FileName, data);
        // The drawn picture is 200 x 120 pixels, which gives an extent of 5292 x 3175.
        extent = PixelsToHmm(picture.size(), ScreenDpi, ScreenDpi);
    }
    QByteArray oleStream(20, '\0');
    qToLittleEndian<quint32>(0x02000001, oleStream.data());
    const std::vector<TCompoundStream> streams{
        {QString::fromLatin1(OleStream), oleStream},
        {QString::fromLatin1(CompObjStream), PackageCompObj()},
        {QString::fromLatin1(PresentationStream), TOlePresentation::DibStream(picture, extent)},
        {QString::fromLatin1(OlePackageStream), WriteOlePackage(package)},
    };
    LoadObject(AspectContent, WriteCompoundFile(OlePackageClsid(), streams));
}

void TOleContainer::CreateFromFile(const QString& path)
{
    QFile file(path);
    // Throws before any field changes, so the object held so far stays.
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFOpenError(
            QString::fromLatin1(StreamMessages::FOpenError).replace(QStringLiteral("%s"), path));
    }
    CreatePackage(QFileInfo(path).fileName(), file.readAll());
}

void TOleContainer::ReplacePackageData(const QByteArray& data)
{
    // Does nothing without a package. Otherwise the whole storage is built anew, so the
    // presentation follows the new contents too.
    if (FPackage) {
        CreatePackage(FPackage->FileName, data);
    }
}
