#pragma once

// The set-up that every ZFL import test shares: a fresh registry, data root,
// media context, table layer and ZFL state.

#include "lib/gui/DataFolders.h"
#include "media/MediaContext.h"
#include "media/MyTable.h"
#include "media/StwPersInfos.h"
#include "media/ZflImport.h"
#include "platform/bde/Session.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

class ZflTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        FRoot = TestEnvironment::makeTempDir(QStringLiteral("zfl"));
        setenv("ZKX_REGISTRY_DIR", QFile::encodeName(FRoot + "/Registry").constData(), 1);
        SetDataRoot();
        QFile::remove(gDataRoot + QStringLiteral("ZFL5_Main.inf"));
        ResetMediaContext();
        ResetZfl();
        Session().RemoveAllPasswords();
    }
    void TearDown() override
    {
        ClearStichwortInfos();
        ClearPersonenInfos();
        ResetZfl();
        CloseAllTables();
        unsetenv("ZKX_REGISTRY_DIR");
    }

    // What the shell does when it makes the database the active source.
    static void Activate(const QString& prefix)
    {
        Tabellen().gTablePath = Zfl().gZFLPfad;
        InitStichwortInfos(false, prefix);
        InitPersonenInfos(false, prefix);
        ZflLoadPersonKinds();
    }

    QString FRoot;
};
