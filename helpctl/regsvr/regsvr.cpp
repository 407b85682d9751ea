// regsvr: registers a server library by calling its DllRegisterServer, or
// removes its registration with "/u" (DllUnregisterServer).
//
//   regsvr [/u] <library>

#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

#include <cstdint>

namespace {

using TServerEntry = std::int32_t (*)();

// Returns the exit code as well, so main can report and leave in one statement.
int fail(const QString& message)
{
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // No application object: the library's start-up expects to come first.
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args.append(QString::fromLocal8Bit(argv[i]));
    }
    // The switch counts only as the first argument, in either case. "/U lib.so" unregisters, while
    // "lib.so /u" leaves two arguments and ends with the usage message.
    const bool unregister =
        !args.isEmpty() && args.first().compare(QLatin1String("/u"), Qt::CaseInsensitive) == 0;
    if (unregister) {
        args.removeFirst();
    }
    if (args.size() != 1) {
        return fail(QStringLiteral("Aufruf: regsvr [/u] <Bibliothek>"));
    }
    // An absolute path makes QLibrary load this very file; a bare name would be searched for in
    // the system's library folders.
    const QString file = QFileInfo(args.first()).absoluteFilePath();
    QLibrary library(file);
    if (!library.load()) {
        return fail(QStringLiteral("Die Bibliothek \"%1\" konnte nicht geladen werden: %2")
                        .arg(file, library.errorString()));
    }
    const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    const auto entry = reinterpret_cast<TServerEntry>(library.resolve(entryName));
    if (!entry) {
        return fail(
            QStringLiteral("In \"%1\" fehlt der Einsprungpunkt %2.").arg(file, QLatin1String(entryName)));
    }
    const std::int32_t result = entry();
    // Only zero counts as success.
    if (result != 0) {
        // The unsigned cast shows the usual HRESULT form in eight digits: -2147467259 appears as
        // 0x80004005.
        return fail(QStringLiteral("%1 in \"%2\" ist fehlgeschlagen (0x%3).")
                        .arg(QLatin1String(entryName), file)
                        .arg(quint32(result), 8, 16, QLatin1Char('0')));
    }
    QTextStream(stdout) << QStringLiteral("%1 in \"%2\" war erfolgreich.").arg(QLatin1String(entryName), file)
                        << Qt::endl;
    return 0;
}
