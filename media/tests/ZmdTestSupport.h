#pragma once

// The set-up that every ZMD import test shares: that of the ZFL tests, with
// a fresh ZMD state.

#include "media/Zmd1Import.h"
#include "media/Zmd2Import.h"
#include "media/ZmdImport.h"
#include "media/tests/ZflTestSupport.h"

class ZmdTestBase : public ZflTestBase {
protected:
    void SetUp() override
    {
        ZflTestBase::SetUp();
        QFile::remove(gDataRoot + QStringLiteral("ZMD2_Main.inf"));
        ResetZmdStates();
    }
    void TearDown() override
    {
        ResetZmdStates();
        ZflTestBase::TearDown();
    }

    // What the shell does when it makes the database the active source.
    static void ActivateZmd(const QString& prefix)
    {
        Tabellen().gTablePath = Zmd().gZMDPfad;
        InitStichwortInfos(false, prefix);
        InitPersonenInfos(false, prefix);
        MediaContext().Medium.gDatenQuelle = dqZmd;
    }

    static const TAufnInfo& Rec(int i) { return MediaContext().Medium.gAufnInfos[std::size_t(i)]; }

private:
    static void ResetZmdStates()
    {
        ResetZmd();
        ResetZmd1();
        ResetZmd2();
    }
};
