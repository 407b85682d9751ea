/*
 * Turns a registry hive into text and back. Load reads the file line by line: a bracketed line
 * picks a key through CreateKey, and the value lines after it pass through parseValue into that
 * key's list. Save walks the same map and writes it through formatValue, so escape and formatValue
 * must stay in step with unescape and parseValue. The map is indexed by case-folded path, while
 * each key keeps its first spelling for output. Changes live in memory until Save is called.
 */
#include "platform/registry/RegistryHive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Keeps a text on one line of the file: Load reads by line, so a raw line break would cut a value
// in two. The quote is escaped because parseValue ends a name at the first bare one.
QString escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            case '"':
                out += QStringLiteral("\\\"");
                break;
            default:
                out += ch;
                break;
        }
    }
    return out;
}

QString unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        switch (next.unicode()) {
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            default:
                out += next;
                break;
        }
    }
    return out;
}

// Parses one line "name"=type:data into Value; false when it is not one.
bool parseValue(const QString& line, TRegistryValue& value)
{
    // Index just past the name, where "=" must stand; -1 until a name is found. For
    // "Count"=dword:-5 it is 7.
    int nameEnd = -1;
    if (line.startsWith(QLatin1Char('@'))) {
        nameEnd = 1;
    } else if (line.startsWith(QLatin1Char('"'))) {
        for (int i = 1; i < line.size(); ++i) {
            if (line[i] == QLatin1Char('\\')) {
                // Jumps over the escaped character, so \" inside a name does not end it.
                ++i;
            } else if (line[i] == QLatin1Char('"')) {
                nameEnd = i + 1;
                break;
            }
        }
    }
    if (nameEnd < 0 || nameEnd >= line.size() || line[nameEnd] != QLatin1Char('=')) {
        return false;
    }
    // Only "@" gives 1, as a quoted name ends at 2 or later. For "Count" mid(1, 5) drops both
    // quotes.
    value.Name = nameEnd == 1 ? QString() : unescape(line.mid(1, nameEnd - 2));
    const QString rest = line.mid(nameEnd + 1);
    // The first colon parts type from data; later ones belong to the data.
    const int colon = rest.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        return false;
    }
    const QString type = rest.left(colon);
    const QString data = rest.mid(colon + 1);
    if (type == QLatin1String("sz") || type == QLatin1String("expand")) {
        value.Type = type == QLatin1String("sz") ? rdString : rdExpandString;
        value.Text = unescape(data);
    } else if (type == QLatin1String("dword")) {
        bool ok = false;
        value.Type = rdInteger;
        // Signed decimal. Text that is no number or does not fit 32 bits makes the line invalid,
        // and Load skips it.
        value.Number = data.toInt(&ok);
        return ok;
    } else if (type == QLatin1String("hex")) {
        value.Type = rdBinary;
        // 00,1f becomes 001f and then two bytes.
        value.Data = QByteArray::fromHex(data.toLatin1().replace(',', ""));
    } else {
        return false;
    }
    return true;
}

QString formatValue(const TRegistryValue& value)
{
    const QString name =
        value.Name.isEmpty() ? QStringLiteral("@") : QLatin1Char('"') + escape(value.Name) + QLatin1Char('"');
    switch (value.Type) {
        case rdString:
            return name + QStringLiteral("=sz:") + escape(value.Text);
        case rdExpandString:
            return name + QStringLiteral("=expand:") + escape(value.Text);
        case rdInteger:
            return name + QStringLiteral("=dword:") + QString::number(value.Number);
        // Takes rdBinary and also rdUnknown, which therefore reads back as rdBinary.
        default:
            return name + QStringLiteral("=hex:") + QString::fromLatin1(value.Data.toHex(','));
    }
}

}  // namespace

// Linear search. The pointer leads into Values, so it must not be used after that list has
// changed.
const TRegistryValue* TRegistryKey::Find(const QString& name) const
{
    for (const TRegistryValue& value : Values) {
        if (value.Name.compare(name, Qt::CaseInsensitive) == 0) {
            return &value;
        }
    }
    return nullptr;
}

TRegistryValue* TRegistryKey::Find(const QString& name)
{
    // as_const picks the const overload, without which this call would recurse; the cast is valid
    // because this object is not const.
    return const_cast<TRegistryValue*>(std::as_const(*this).Find(name));
}

QString TRegistryHive::Folded(const QString& path)
{
    return path.toCaseFolded();
}

TRegistryHive TRegistryHive::Load(const QString& fileName)
{
    TRegistryHive hive;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return hive;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // Null until the first key line, so values above it are dropped. Later keys do not disturb it,
    // since inserting into a QMap leaves the other nodes in place.
    TRegistryKey* current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &hive.CreateKey(line.mid(1, line.size() - 2));
            continue;
        }
        TRegistryValue value;
        if (current && parseValue(line, value)) {
            // A name that comes twice in a key, in whatever case, keeps its place and takes the
            // later line's content.
            if (TRegistryValue* existing = current->Find(value.Name)) {
                *existing = value;
            } else {
                current->Values.append(value);
            }
        }
    }
    return hive;
}

bool TRegistryHive::Save(const QString& fileName) const
{
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath())) {
        return false;
    }
    // QSaveFile writes a temporary file and replaces the real one in commit, so a failed save
    // leaves the old hive in place.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const TRegistryKey& key : FKeys) {
        out << '[' << key.Path << "]\n";
        for (const TRegistryValue& value : key.Values) {
            out << formatValue(value) << '\n';
        }
    }
    // Empties the stream's buffer into the file, so that the status covers all text and commit
    // does not miss the tail.
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

const TRegistryKey* TRegistryHive::Key(const QString& path) const
{
    const auto it = FKeys.constFind(Folded(path));
    return it == FKeys.constEnd() ? nullptr : &it.value();
}

TRegistryKey& TRegistryHive::CreateKey(const QString& path)
{
    // Every parent exists as a key of its own.
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString partial;
    TRegistryKey* key = nullptr;
    for (const QString& part : parts) {
        partial = partial.isEmpty() ? part : partial + QLatin1Char('\\') + part;
        auto it = FKeys.find(Folded(partial));
        if (it == FKeys.end()) {
            it = FKeys.insert(Folded(partial), TRegistryKey{partial, {}});
        }
        key = &it.value();
    }
    // No parts means the root of the hive, which gets an entry under the empty path when first
    // asked for.
    if (!key) {
        auto it = FKeys.find(QString());
        if (it == FKeys.end()) {
            it = FKeys.insert(QString(), TRegistryKey{QString(), {}});
        }
        key = &it.value();
    }
    return *key;
}

bool TRegistryHive::KeyExists(const QString& path) const
{
    // The root counts as present even without an entry.
    return path.isEmpty() || FKeys.contains(Folded(path));
}

bool TRegistryHive::DeleteKey(const QString& path)
{
    const QString folded = Folded(path);
    if (folded.isEmpty() || !FKeys.contains(folded)) {
        return false;
    }
    // The trailing backslash keeps siblings apart: deleting A\B takes A\B\C along but not A\BC.
    const QString prefix = folded + QLatin1Char('\\');
    for (auto it = FKeys.begin(); it != FKeys.end();) {
        if (it.key() == folded || it.key().startsWith(prefix)) {
            it = FKeys.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

// Lists direct children only: for A, the key A\B gives B, while A\B\C is passed over because its
// rest still holds a backslash. The names come in the map's order, by folded path.
QStringList TRegistryHive::SubKeyNames(const QString& path) const
{
    const QString folded = Folded(path);
    const QString prefix = folded.isEmpty() ? QString() : folded + QLatin1Char('\\');
    QStringList names;
    for (auto it = FKeys.constBegin(); it != FKeys.constEnd(); ++it) {
        if (!it.key().startsWith(prefix) || it.key() == folded) {
            continue;
        }
        const QString rest = it.value().Path.mid(prefix.size());
        if (!rest.isEmpty() && !rest.contains(QLatin1Char('\\'))) {
            names.append(rest);
        }
    }
    return names;
}
