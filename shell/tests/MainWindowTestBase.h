#pragma once

// A user of the program with a home of their own: each start runs the
// program's start-up on this home up to the end of its second stage, and
// the modal forms are answered by the recorder.

#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "lib/gui/PictureFormats.h"
#include "lib/widgets/Printer.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/Zfl5Import.h"
#include "media/ZflImport.h"
#include "model/DocumentStart.h"
#include "model/DocumentState.h"
#include "model/UndoStack.h"
#include "platform/rtl/CodePage.h"
#include "shell/FrmMain.h"
#include "shell/Optionen.h"
#include "shell/Willkommen.h"
#include "tests/common/TestEnvironment.h"
#include "tests/common/TestPrinterQueue.h"

#include "shell/tests/DialogRecorder.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

class TMainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        FHome = TestEnvironment::makeTempDir(QStringLiteral("user"));
        TestEnvironment::redirectUserFolders(FHome);
    }
    void TearDown() override
    {
        FMain.reset();
        FreeWillkommen();
        DoneOptionen();
        ResetUndoState();
        ResetZfl5();
        ResetZfl();
        CloseAllTables();
        TestEnvironment::redirectUserFolders(TestEnvironment::root());
    }

    // The program's start up to the end of its second start-up stage.
    TFrmMain& Start(const QStringList& params = {})
    {
        FMain.reset();
        FreeWillkommen();
        DoneOptionen();
        InitBasics();
        InitMyRegistry();
        ResetMediaContext();
        ResetOptionen();
        ResetDocumentState();
        ResetUndoState();
        RegisterPictureFormats();
        InitDocumentUnit();
        InitOptionen();
        ShowWillkommen();
        FMain = std::make_unique<TFrmMain>(params);
        QElapsedTimer clock;
        clock.start();
        while (!FMain->StartupDone() && clock.elapsed() < 30000) {
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(FMain->StartupDone());
        return *FMain;
    }
    // The end of the run: the main window goes, the options file is written.
    void End()
    {
        FMain.reset();
        DoneOptionen();
    }

    // The main window's control, action or component of that object name (its
    // component name); a missing one fails the test.
    template <typename T>
    T* Control(const char* name) const
    {
        T* child = FMain ? FMain->findChild<T*>(QLatin1String(name)) : nullptr;
        if (!child) {
            throw std::runtime_error(std::string("the main window has no ") + name);
        }
        return child;
    }
    QAction* Action(const char* name) const { return Control<QAction>(name); }

    QString OptionsText() const
    {
        QFile file(MediaContext().Produkt.gOptionsFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        return AnsiToUnicode(file.readAll());
    }
    void WriteOptions(const QString& text) const
    {
        InitBasics();
        QFile file(gLocalDataPath + QStringLiteral("ZKX.opt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(UnicodeToAnsi(text));
    }
    // Options of a user who has seen the notices and wants no printer warning.
    void WriteQuietOptions(const QString& status = QString()) const
    {
        WriteOptions(QStringLiteral("[Main]\r\nNewFunc=2\r\n[Status]\r\nWarnKeinDrucker=0\r\n") + status);
    }
    // The program started with quiet options and the CUPS test queue (which
    // must be in the printer list) as its printer; call it with
    // ASSERT_NO_FATAL_FAILURE.
    void StartOnTestQueue()
    {
        WriteQuietOptions();
        Printer()->ClearPrinterList();
        Start();
        TPrinter& printer = *Printer();
        const int queue = printer.PrinterList().indexOf(TestPrinterQueue::Name());
        ASSERT_GE(queue, 0);
        printer.SelectPrinter(queue);
        FMain->BuildPrinterMenu();
    }
    // The next form, the data-folder dialog of a start without data root
    // (a first start), is confirmed with the root it proposes, as a
    // newcomer does.
    void ThenConfirmDataFolder() { FRecorder.ThenClick(QStringLiteral("BtnOK")); }
    QString Caption(const QString& tail) const
    {
        return MediaContext().Produkt.gTitelVersion + QStringLiteral(" - VHS-Plastikbox: ") + tail;
    }

    QString FHome;
    std::unique_ptr<TFrmMain> FMain;
    TDialogRecorder FRecorder;
};
