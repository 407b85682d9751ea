/*
 * Finds a metafile in MIME data, from the clipboard or elsewhere, by trying a fixed list of types
 * in order. OffersMetafile only asks which formats exist, while MetafileFromMimeData fetches and
 * parses the bytes, so the second can fail where the first said yes.
 */
#include "platform/metafile/MetafileClipboard.h"

#include "platform/metafile/Metafile.h"
#include "platform/vcl/Graphic.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

const QStringList& MetafileMimeTypes()
{
    static const QStringList types = {
        QStringLiteral("image/x-emf"),
        QStringLiteral("image/emf"),
        QStringLiteral("application/x-emf"),
        QStringLiteral("image/x-wmf"),
        QStringLiteral("image/wmf"),
        QStringLiteral("application/x-wmf"),
        QStringLiteral("application/x-msmetafile"),
    };
    return types;
}

bool OffersMetafile(const QMimeData* data)
{
    if (!data) {
        return false;
    }
    for (const QString& type : MetafileMimeTypes()) {
        if (data->hasFormat(type)) {
            return true;
        }
    }
    return false;
}

bool MetafileFromMimeData(const QMimeData* data, TMetafile& metafile)
{
    if (!data) {
        return false;
    }
    for (const QString& type : MetafileMimeTypes()) {
        // Empty bytes must be passed over here: LoadFromBytes accepts them as an empty metafile,
        // which would end the search as a success.
        const QByteArray bytes = data->hasFormat(type) ? data->data(type) : QByteArray();
        if (bytes.isEmpty()) {
            continue;
        }
        try {
            TMetafile loaded;
            loaded.LoadFromBytes(bytes);
            metafile = loaded;
            return true;
        } catch (const EInvalidGraphic& e) {
            // Damaged bytes under one type are logged and the search goes on with the next.
            qWarning("%s: %s", qUtf8Printable(type), qUtf8Printable(e.Message()));
        }
    }
    return false;
}

bool ClipboardHasMetafile()
{
    return OffersMetafile(QGuiApplication::clipboard()->mimeData());
}

bool MetafileFromClipboard(TMetafile& metafile)
{
    return MetafileFromMimeData(QGuiApplication::clipboard()->mimeData(), metafile);
}
