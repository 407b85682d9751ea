#pragma once

// A fresh registry, options and media context for each test of the options.

#include "lib/gui/DataFolders.h"
#include "lib/gui/MyRegistry.h"
#include "media/MediaContext.h"
#include "media/ProduktRegKey.h"
#include "shell/Optionen.h"
#include "tests/common/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

class OptionenTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        FFolder = TestEnvironment::makeTempDir(QStringLiteral("optionen"));
        setenv("ZKX_REGISTRY_DIR", QFile::encodeName(FFolder + QStringLiteral("/Registry")).constData(), 1);
        ResetMediaContext();
        ResetOptionen();
        InitMyRegistry();
        InitOptionen();
        FFileName = FFolder + QStringLiteral("/ZKX.opt");
    }
    void TearDown() override
    {
        ResetOptionen();
        ResetMediaContext();
        unsetenv("ZKX_REGISTRY_DIR");
    }

    // Writes values into Key below this program's key (Key empty: the key itself).
    static void WriteRegistry(HKEY root, const QString& key, const std::function<void(TRegistry&)>& write)
    {
        TRegistry reg;
        reg.SetRootKey(root);
        QString path = QLatin1Char('\\') + GetProductRegKey(9);
        if (!key.isEmpty()) {
            path += QLatin1Char('\\') + key;
        }
        ASSERT_TRUE(reg.OpenKey(path, true));
        write(reg);
    }

    QString FFolder;
    QString FFileName;
};
