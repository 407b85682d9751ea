/*
 * Takes a window's state and restored rectangle, keeps them in a process-wide map and mirrors them
 * in the help file's INI file. Restoring asks the map first and reads the file only on a miss, so
 * later changes to the file stay unseen until the map is cleared. Saving updates the map and the
 * file, remembering only the map.
 */
#include "helpctl/WindowPlacements.h"

#include "helpctl/HelpUserFiles.h"
#include "platform/vcl/IniFiles.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <utility>

Q_LOGGING_CATEGORY(lcPlacements, "zkx.help.placements")

namespace {

const QString kLeft = QStringLiteral("WinLeft");
const QString kTop = QStringLiteral("WinTop");
const QString kHeight = QStringLiteral("WinHeight");
const QString kWidth = QStringLiteral("WinWidth");
const QString kState = QStringLiteral("WinState");

// gPlacements: by help file (absolute path) and lower-case type name.
using TKey = std::pair<QString, QString>;

// Adding entries to a std::map does not move existing ones, so references and pointers handed out
// from here hold until the map is cleared.
std::map<TKey, TWindowPlacement>& placements()
{
    static std::map<TKey, TWindowPlacement> list;
    return list;
}

// "Main" and "MAIN" share one entry, and a relative help file path meets its absolute form.
TKey keyOf(const QString& typeName, const QString& helpFile)
{
    return {QFileInfo(helpFile).absoluteFilePath(), typeName.toLower()};
}

QString sectionOf(const QString& typeName)
{
    return QStringLiteral("winclass-") + typeName;
}

// The placement file as far as it can be read; a damaged or unreadable one reads empty.
std::unique_ptr<TMemIniFile> openFile(const QString& fileName)
{
    try {
        return std::make_unique<TMemIniFile>(fileName);
    } catch (const std::exception& error) {
        qCWarning(lcPlacements) << "Die Fensterpositionen" << fileName
                                << "sind nicht lesbar:" << error.what();
        // The empty file is created without a name and then given the real one, so that a later
        // save still goes to the right place; false asks for no reload, which would meet the same
        // error again.
        auto empty = std::make_unique<TMemIniFile>(QString());
        empty->Rename(fileName, false);
        return empty;
    }
}

// A number of the section; nothing when the key is missing or holds no number.
std::optional<int> readNumber(const TMemIniFile& file, const QString& section, const QString& key)
{
    // The whole trimmed text must be a number: " 12 " gives 12, while "12px" gives nothing.
    bool ok = false;
    const int value = file.ReadString(section, key, QString()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<TWindowPlacement> readPlacement(const QString& typeName, const QString& helpFile)
{
    const auto file = openFile(PlacementFileOf(helpFile));
    const QString section = sectionOf(typeName);
    // A missing left edge means: never stored. Any number is a position,
    // also a negative one on a screen left of the primary one.
    const std::optional<int> left = readNumber(*file, section, kLeft);
    if (!left) {
        return std::nullopt;
    }
    const int top = readNumber(*file, section, kTop).value_or(0);
    int height = readNumber(*file, section, kHeight).value_or(600);
    int width = readNumber(*file, section, kWidth).value_or(800);
    int state = readNumber(*file, section, kState).value_or(SW_SHOWNORMAL);
    // The defaults above cover missing keys; this covers stored sizes that no window can have, so
    // a height of -5 becomes 600.
    if (height <= 0) {
        height = 600;
    }
    if (width <= 0) {
        width = 800;
    }
    // Only 1 to 3 are known show commands; a stored 7 is read as 1, the normal state.
    if (state < SW_SHOWNORMAL || state > SW_SHOWMAXIMIZED) {
        state = SW_SHOWNORMAL;
    }
    TWindowPlacement placement;
    placement.ShowCmd = state;
    placement.Flags = state == SW_SHOWMAXIMIZED ? WPF_RESTORETOMAXIMIZED : 0;
    placement.NormalPosition = QRect(*left, top, width, height);
    return placement;
}

// Overwrites the entry in place or creates it; the returned reference points into the map.
TWindowPlacement& remember(const QWidget& window, const QString& typeName, const QString& helpFile)
{
    TWindowPlacement& cached = placements()[keyOf(typeName, helpFile)];
    cached = GetWindowPlacement(window);
    return cached;
}

}  // namespace

TWindowPlacement GetWindowPlacement(const QWidget& window)
{
    TWindowPlacement placement;
    // Minimised is tested first, so a window that is both minimised and maximised counts as
    // minimised and gets no restore flag.
    if (window.isMinimized()) {
        placement.ShowCmd = SW_SHOWMINIMIZED;
    } else if (window.isMaximized()) {
        placement.ShowCmd = SW_SHOWMAXIMIZED;
        placement.Flags = WPF_RESTORETOMAXIMIZED;
    }
    const bool restored = placement.ShowCmd == SW_SHOWNORMAL;
    const QRect normal = window.normalGeometry();
    // In the normal state the current geometry is the restored one. Otherwise Qt's normal geometry
    // is used, unless Qt has none, when the current rectangle must do.
    placement.NormalPosition = restored || !normal.isValid() ? window.geometry() : normal;
    return placement;
}

void SetWindowPlacement(QWidget& window, const TWindowPlacement& placement)
{
    // The special states are removed before the rectangle is set, so that it becomes the normal
    // geometry; maximising comes last, and leaving that state leads back to the rectangle. Other
    // state bits, such as active, are kept.
    const Qt::WindowStates others =
        window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    window.setWindowState(others);
    window.setGeometry(placement.NormalPosition);
    if (placement.ShowCmd == SW_SHOWMAXIMIZED) {
        window.setWindowState(others | Qt::WindowMaximized);
    }
}

QString PlacementFileOf(const QString& helpFile)
{
    return HelpUserFile(helpFile, QStringLiteral(".opt"));
}

void RestoreWindowPlacement(QWidget& window, const QString& typeName, const QString& helpFile)
{
    const TKey key = keyOf(typeName, helpFile);
    auto cached = placements().find(key);
    if (cached == placements().end()) {
        const std::optional<TWindowPlacement> stored = readPlacement(typeName, helpFile);
        if (!stored) {
            return;  // never moved: the window type's own position stays
        }
        // Cached after the first read, so the next window of this type is placed without opening
        // the file.
        cached = placements().emplace(key, *stored).first;
    }
    SetWindowPlacement(window, cached->second);
}

void SaveWindowPlacement(const QWidget& window, const QString& typeName, const QString& helpFile)
{
    // The map is updated before the file, so the placement holds for this run even if writing
    // fails.
    const TWindowPlacement& placement = remember(window, typeName, helpFile);
    // The existing file is loaded first so that the sections of other window types are written
    // back with this one.
    const auto file = openFile(PlacementFileOf(helpFile));
    const QString section = sectionOf(typeName);
    const QRect& normal = placement.NormalPosition;
    file->WriteInteger(section, kState, placement.ShowCmd);
    file->WriteInteger(section, kLeft, normal.left());
    file->WriteInteger(section, kTop, normal.top());
    file->WriteInteger(section, kHeight, normal.height());
    file->WriteInteger(section, kWidth, normal.width());
    // The writes above change only the copy in memory; the disk is touched here, which is why only
    // this call is guarded.
    try {
        file->UpdateFile();
    } catch (const std::exception& error) {
        qCWarning(lcPlacements) << "Die Fensterposition von" << typeName
                                << "ließ sich nicht speichern:" << error.what();
    }
}

void RememberWindowPlacement(const QWidget& window, const QString& typeName, const QString& helpFile)
{
    remember(window, typeName, helpFile);
}

// Looks in the map only, never in the file, so null can also mean that nothing was loaded yet. The
// pointer is valid until ClearWindowPlacements.
const TWindowPlacement* FindWindowPlacement(const QString& typeName, const QString& helpFile)
{
    const auto found = placements().find(keyOf(typeName, helpFile));
    return found == placements().end() ? nullptr : &found->second;
}

void ClearWindowPlacements()
{
    placements().clear();
}
