/*
 * Checks the splash window and the info box. The splash stays open after ShowWillkommen returns,
 * so its tests fetch it with FrmWillkommen, look at it directly and end it with FreeWillkommen.
 * The info box is answered inside ShowInfobox, so its handler must be queued beforehand and reads
 * the labels while the form is open.
 */
#include "shell/Infobox.h"
#include "shell/Willkommen.h"

#include "lib/gui/DataFolders.h"
#include "media/MediaContext.h"

#include "shell/tests/DialogRecorder.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

TEST(Willkommen, ShowsOurPictureWithVersionAndCopyrightOnTop)
{
    ShowWillkommen();
    TFrmWillkommen* splash = FrmWillkommen();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(428, 227));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage picture = splash->Image1->pixmap().toImage();
    // Stops the test on a wrong size, because the pixel read at (200, 10) below must lie inside
    // the picture.
    ASSERT_EQ(picture.size(), QSize(428, 227));
    // The night-blue ground of the picture, away from the drawings.
    EXPECT_LT(qRed(picture.pixel(200, 10)), 60);
    EXPECT_GT(qBlue(picture.pixel(200, 10)), 90);
    EXPECT_EQ(splash->LbVersion->text(), QStringLiteral("Version 3.16"));
    EXPECT_EQ(splash->LbCopyright->text(), MediaContext().Produkt.gCopyright);
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("LbText"))->text(),
              QStringLiteral("Ein Programm zum Bedrucken\nvon Video-Hüllen und Einlegern"));
    FreeWillkommen();
    EXPECT_EQ(FrmWillkommen(), nullptr);
    FreeWillkommen();  // nothing left to free
}

TEST(Willkommen, InDebugModeIsAnOrdinaryWindow)
{
    // The flag is global: it must be set before the window is made, and is reset at the end so
    // that later tests in the same process get the normal splash.
    gDebugMode = true;
    ShowWillkommen();
    EXPECT_FALSE(FrmWillkommen()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    FreeWillkommen();
    gDebugMode = false;
}

TEST(Infobox, ShowsThePictureVersionAndCopyrightUnderTheTitle)
{
    TDialogRecorder recorder;
    QString version;
    bool hasPicture = false;
    recorder.Then([&](QDialog& form) {
        version = form.findChild<QLabel*>(QStringLiteral("LbVersion"))->text();
        hasPicture = !form.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull();
        return TDialogRecorder::Click(form, QStringLiteral("BtnOK"));
    });
    ShowInfobox(nullptr);
    // Has to hold before Shown()[0] is read, as the list would otherwise be empty.
    ASSERT_EQ(recorder.Count(), 1);
    EXPECT_EQ(recorder.Shown()[0].Name, QStringLiteral("FrmInfobox"));
    EXPECT_EQ(recorder.Shown()[0].Title, QStringLiteral("Zorbel`s Schubera 3.16"));
    EXPECT_EQ(version, QStringLiteral("Version 3.16"));
    EXPECT_TRUE(hasPicture);
}

}  // namespace
