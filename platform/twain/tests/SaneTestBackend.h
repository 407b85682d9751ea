#pragma once

// SANE's test backend as the only scanner: a private configuration folder
// whose dll.conf names just "test" (or nothing, for a machine without
// scanners: the backend itself cannot be set to no devices), and a test.conf with the given lines
// (the backend's settings: number of devices, read delay, read status and
// so on) while the object lives. SANE reads SANE_CONFIG_DIR once per
// process, so the folder is one for the whole test program; each object
// writes its own test.conf into it, which the next start of SANE reads.

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class TSaneTestBackend {
public:
    explicit TSaneTestBackend(const QStringList& testConf = {}, bool withTest = true)
    {
        const QString& folder = Folder();
        Write(folder + QStringLiteral("/dll.conf"),
              withTest ? QStringList{QStringLiteral("test")} : QStringList{});
        Write(folder + QStringLiteral("/test.conf"), testConf);
        qunsetenv("SANE_DEFAULT_DEVICE");
    }
    ~TSaneTestBackend() { Write(Folder() + QStringLiteral("/test.conf"), {}); }
    TSaneTestBackend(const TSaneTestBackend&) = delete;
    TSaneTestBackend& operator=(const TSaneTestBackend&) = delete;

private:
    static const QString& Folder()
    {
        static QTemporaryDir dir;
        static const QString path = [] {
            qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
            return dir.path();
        }();
        return path;
    }

    static void Write(const QString& path, const QStringList& lines)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        }
    }
};
