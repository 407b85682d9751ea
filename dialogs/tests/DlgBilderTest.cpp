// The picture dialog: the picture's sources (files, clipboard, scanner),
// the crop frame, transparency, colour corrections and effects, and what
// reaches the picture on "Übernehmen" and "Verwerfen".

#include "dialogs/DlgBilder.h"
#include "lib/gui/ScreenCursors.h"
#include "lib/widgets/ExtDlg.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/MyUpDown.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/PaintBox.h"
#include "lib/widgets/RadioGroupBox.h"
#include "lib/widgets/SpinBtn.h"
#include "lib/widgets/ZoomTrackBar.h"
#include "lib/widgets/ZorColorBox.h"
#include "lib/widgets/ZorPanel.h"
#include "media/MediaContext.h"
#include "model/Bild.h"
#include "model/BildScanner.h"
#include "model/DocumentStart.h"
#include "model/tests/TestPictures.h"
#include "platform/twain/tests/SaneTestBackend.h"
#include "platform/vcl/JPEGImage.h"

#include "dialogs/tests/DialogTestFixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

namespace {

// Keeps the event loop turning until the condition holds or the time is up. The condition is asked
// once more at the end, so one met during the last slice still counts. A condition that is always
// false makes this a plain wait.
bool RunUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// Takes the place of the SANE start-up call and reports an error, which makes the scanner library
// count as unusable.
SANE_Status FailingInit(SANE_Int*, SANE_Auth_Callback)
{
    return SANE_STATUS_IO_ERROR;
}

// Runs the picture dialog with a picture folder of its own inside a temporary directory. Tests set
// Choose before they click the file button and read Messages after the run.
class DlgBilderTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        ASSERT_TRUE(Folders.isValid());
        // The slash at the end matters: file names are appended to this path as they are.
        DocState().gBilderPfad = Folders.path() + QStringLiteral("/Bilder/");
        QDir().mkpath(DocState().gBilderPfad);
        // The clipboard is shared by the whole process, so a picture left there by another test
        // would enable the clipboard button.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        DialogFixture::TearDown();
    }

    // A JPEG file of a solid picture; its bytes.
    static QByteArray WriteJpeg(const QString& path, int w, int h, const QColor& color)
    {
        // The bytes are returned so that a test can check that the dialog stores the file
        // unchanged instead of encoding it again.
        const QByteArray bytes = JpegBytes(*SolidBitmap(w, h, color));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return bytes;
    }
    static void SetData(TBildBasis& bild, const QByteArray& bytes)
    {
        TMemoryStream data(bytes);
        bild.Daten.LoadFromStream(data);
        // Back to the start, so that UpdateBitmap begins at the first byte wherever loading left
        // the position. The picture's file name is not touched; tests that need one set it
        // themselves.
        bild.Daten.SetPosition(0);
        bild.UpdateBitmap();
    }

    // Opens the dialog on Bild; Steps drive it and leave it. A file dialog
    // chooses Choose (or is cancelled without one); messages are noted and closed.
    bool Run(TBildBasis& bild, const std::function<void(TDlgBilder&)>& steps, bool allowFrame = true,
             bool allowStripes = false)
    {
        // One answerer serves the picture dialog and whatever opens on top of it: a click inside
        // the steps that brings up a file dialog or a message enters this function a second time.
        // It captures by reference, so it serves only until Run returns.
        SetModalAnswerer([&](QDialog& form) {
            form.show();
            if (auto* dlg = qobject_cast<TDlgBilder*>(&form)) {
                steps(*dlg);
            } else if (auto* files = qobject_cast<QFileDialog*>(&form)) {
                if (Choose.isEmpty()) {
                    return int(QDialog::Rejected);
                }
                files->selectFile(Choose);
                return int(QDialog::Accepted);
            } else {
                Messages << MessageText(form);
                return int(mrOk);
            }
            // The result is the one the steps left by clicking a button, so every set of steps has
            // to end with Uebernehmen or Verwerfen.
            const int result = form.result();
            form.hide();
            return result;
        });
        return TDlgBilder::Execute(bild, allowFrame, allowStripes);
    }
    static void Uebernehmen(TDlgBilder& dlg) { dlg.BtnUebernehmen->click(); }
    static void Verwerfen(TDlgBilder& dlg) { dlg.BtnVerwerfen->click(); }

    QTemporaryDir Folders;
    QString Choose;
    QStringList Messages;
};

// A bar position p is stored as p * 256 / 100, cut to a whole number: 33 gives 84.48 and so 84.
// Saturation adds 256 to that, which makes 340. The middle position therefore means 0 for the
// shares, brightness and contrast, but 256 for saturation.
TEST_F(DlgBilderTest, TrackBarsStoreTheirValues)
{
    struct Case {
        int Position;
        qint16 Share;       // shares, brightness, contrast
        qint16 Saturation;  // the saturation bar
    };
    for (const Case c : {Case{-100, -256, 0}, Case{0, 0, 256}, Case{100, 256, 512}, Case{33, 84, 340}}) {
        // A new picture for each case, so no value can be left over from the case before.
        TBild bild;
        Run(bild, [&](TDlgBilder& dlg) {
            for (TZoomTrackBar* bar :
                 {dlg.TBRot, dlg.TBGruen, dlg.TBBlau, dlg.TBHelligkeit, dlg.TBKontrast, dlg.TBSaettigung}) {
                bar->SetPosition(c.Position);
            }
            Uebernehmen(dlg);
        });
        const TBildKorrekturen& k = bild.Korrekturen;
        EXPECT_EQ(k.Rot, c.Share) << c.Position;
        EXPECT_EQ(k.Gruen, c.Share);
        EXPECT_EQ(k.Blau, c.Share);
        EXPECT_EQ(k.Helligkeit, c.Share);
        EXPECT_EQ(k.Kontrast, c.Share);
        EXPECT_EQ(k.Saettigung, c.Saturation);
    }
}

// The source buttons show their own pictures, each a different one.
TEST_F(DlgBilderTest, SourceButtonsShowTheirPictures)
{
    TBild bild;
    Run(bild, [&](TDlgBilder& dlg) {
        QList<QImage> pictures;
        for (QToolButton* button : {dlg.BtnBQDatei, dlg.BtnBQZwAblage, dlg.BtnBQScanner, dlg.BtnTransFarbe}) {
            // Icons are compared by their rendered pixels, so two buttons given the same picture
            // under different names are noticed too.
            const QImage picture = button->icon().pixmap(20, 20).toImage();
            // A failed ASSERT in here leaves only the lambda, not the test; the run then ends
            // without a button having been clicked.
            ASSERT_FALSE(picture.isNull()) << button->objectName().toStdString();
            EXPECT_FALSE(pictures.contains(picture)) << button->objectName().toStdString();
            pictures << picture;
        }
        Verwerfen(dlg);
    });
}

// Values between two track-bar positions survive opening and confirming.
TEST_F(DlgBilderTest, ConfirmingUntouchedChangesNothing)
{
    TBild bild;
    SetData(bild, JpegBytes(*SolidBitmap(40, 30, QColor(200, 100, 50))));
    // 85 and 255 cannot be reached with a bar: position 33 gives 84 and 34 gives 87, 99 gives 253
    // and 100 gives 256. If the dialog wrote back the bar positions without a change by the user,
    // these values would shift.
    bild.Korrekturen = TBildKorrekturen{false, 85, -3, 255, 7, -255, 300};
    bild.Komplett = false;
    bild.Crop = TRect{3, 4, 20, 25};
    bild.BildFormat = biBreite;
    bild.Effekt = 5;
    bild.EffektStaerke = 33;
    bild.Rahmen = true;
    bild.RahmenDicke = 15;
    bild.Transparent = true;
    bild.TransAuto = false;
    bild.TransFarbe = 0x00FF00;
    // Taken before the run: encoding the JPEG again would alter the bytes even though the picture
    // looks the same.
    const QByteArray daten = bild.Daten.Bytes();
    ASSERT_TRUE(Run(bild, Uebernehmen));
    EXPECT_EQ(bild.Korrekturen, (TBildKorrekturen{false, 85, -3, 255, 7, -255, 300}));
    EXPECT_FALSE(bild.Komplett);
    EXPECT_EQ(bild.Crop, (TRect{3, 4, 20, 25}));
    EXPECT_EQ(bild.BildFormat, biBreite);
    EXPECT_EQ(bild.Effekt, 5);
    EXPECT_EQ(bild.EffektStaerke, 33);
    EXPECT_TRUE(bild.Rahmen);
    EXPECT_EQ(bild.RahmenDicke, 15);
    EXPECT_TRUE(bild.Transparent);
    EXPECT_FALSE(bild.TransAuto);
    EXPECT_EQ(bild.TransFarbe, 0x00FF00);
    EXPECT_EQ(bild.Daten.Bytes(), daten);
    EXPECT_TRUE(DocState().gModified);
}

TEST_F(DlgBilderTest, FilesKeepTheirFolderUnlessItIsThePictureFolder)
{
    QDir().mkpath(Folders.path() + QStringLiteral("/Anderswo"));
    struct Case {
        QString Folder;
        QString Stored;
    };
    const QString anderswo = Folders.path() + QStringLiteral("/Anderswo/");
    // A file in the picture folder is stored with an empty path and shown by its name alone; one
    // from elsewhere keeps its full folder in both places.
    for (const Case& c : {Case{DocState().gBilderPfad, QString()}, Case{anderswo, anderswo}}) {
        const QByteArray bytes = WriteJpeg(c.Folder + QStringLiteral("foto.jpg"), 60, 40, Qt::blue);
        Choose = c.Folder + QStringLiteral("foto.jpg");
        TBild bild;
        ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
            // The click opens the file dialog, which the answerer fills with Choose before the
            // click returns, so the picture can be checked on the next line.
            dlg.BtnBQDatei->click();
            EXPECT_EQ(dlg.LoadedBitmap().Width(), 60);
            EXPECT_EQ(dlg.TxtBQDatei->Caption(), c.Stored + QStringLiteral("foto.jpg"));
            Uebernehmen(dlg);
        }));
        EXPECT_EQ(bild.Pfad, c.Stored);
        EXPECT_EQ(bild.Datei, QStringLiteral("foto.jpg"));
        EXPECT_TRUE(bild.Eingebettet);
        EXPECT_EQ(bild.Daten.Bytes(), bytes);  // the file's JPEG bytes as they are
        EXPECT_EQ(bild.Bitmap.Width(), 60);
    }
}

// A file that does not load names its reason, and the picture keeps its
// name and content: they never disagree.
TEST_F(DlgBilderTest, FileThatFailsToLoadCannotBeConfirmed)
{
    const QString kaputt = DocState().gBilderPfad + QStringLiteral("kaputt.jpg");
    QFile file(kaputt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .jpg but the content is plain text, so the failure comes from decoding and
    // not from the choice of the file.
    file.write("kein JPEG");
    file.close();
    TBild bild;
    const QByteArray alt = JpegBytes(*SolidBitmap(8, 6, Qt::red));
    SetData(bild, alt);
    bild.Datei = QStringLiteral("alt.jpg");
    Choose = kaputt;
    ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
        dlg.BtnBQDatei->click();
        EXPECT_EQ(dlg.FileName(), QStringLiteral("alt.jpg"));
        EXPECT_EQ(dlg.LoadedBitmap().Width(), 8);
        // Confirming, not discarding, is the harder check here: whatever the failed load had left
        // in the dialog would now reach the picture.
        Uebernehmen(dlg);
    }));
    ASSERT_EQ(Messages.size(), 1);
    // MessageText puts the window title before the line break, so this checks the title; the path
    // is looked for in the whole message.
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Bild-Datei nicht geladen!\n")));
    EXPECT_TRUE(Messages[0].contains(kaputt)) << Messages[0].toStdString();
    EXPECT_EQ(bild.Datei, QStringLiteral("alt.jpg"));
    EXPECT_EQ(bild.Daten.Bytes(), alt);
}

TEST_F(DlgBilderTest, ClipboardPictureIsEmbeddedOnConfirmOnly)
{
    TBild bild;
    bild.Datei = QStringLiteral("alt.jpg");
    const QImage image = SolidBitmap(30, 20, Qt::green)->ToQImage();
    // Discarding has to come first. Both rounds use the same picture, and the first expects it
    // still to have its old name and no bitmap, which would no longer hold after a confirmed
    // round.
    for (const bool confirm : {false, true}) {
        QGuiApplication::clipboard()->clear();
        Run(bild, [&](TDlgBilder& dlg) {
            EXPECT_FALSE(dlg.BtnBQZwAblage->isEnabled());
            QGuiApplication::clipboard()->setImage(image);  // watched while the dialog is open
            EXPECT_TRUE(dlg.BtnBQZwAblage->isEnabled());
            dlg.BtnBQZwAblage->click();
            EXPECT_EQ(dlg.FileName(), QStringLiteral("(über Zwischenablage)"));
            EXPECT_EQ(dlg.LoadedBitmap().Width(), 30);
            confirm ? Uebernehmen(dlg) : Verwerfen(dlg);
        });
        EXPECT_EQ(bild.Datei, confirm ? QStringLiteral("(über Zwischenablage)") : QStringLiteral("alt.jpg"));
        EXPECT_EQ(bild.Bitmap.Width(), confirm ? 30 : 0);
        // FF D8 is how a JPEG stream begins: the clipboard's image is stored encoded, and only
        // after confirming.
        EXPECT_EQ(bild.Daten.Bytes().startsWith("\xFF\xD8"), confirm);
    }
    QGuiApplication::clipboard()->clear();
    // Opened again with an empty clipboard, the button has to be off, although it was on when the
    // dialog was last left.
    Run(bild, [&](TDlgBilder& dlg) {
        EXPECT_FALSE(dlg.BtnBQZwAblage->isEnabled());
        Verwerfen(dlg);
    });
}

TEST_F(DlgBilderTest, TransparencyTurnsCompleteFillIntoOptimalSize)
{
    TBild bild;
    bild.BildFormat = biAusfuellend;
    ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
        EXPECT_FALSE(dlg.PnTransparent->Enabled());
        dlg.CBTransparent->click();
        EXPECT_TRUE(dlg.PnTransparent->Enabled());
        // The format changes with the click itself, so the user sees it before confirming.
        EXPECT_EQ(dlg.RGBildFormat->CheckedButton()->text(), QStringLiteral("Optimale Größe"));
        Uebernehmen(dlg);
    }));
    EXPECT_TRUE(bild.Transparent);
    EXPECT_EQ(bild.BildFormat, biOptimal);
}

// A frame drawn with the right button from bottom right to top left is
// normalised; the picture stores it minus 5 at the right and bottom, and
// dragging a corner stops at 1.
TEST_F(DlgBilderTest, CropFrame)
{
    TBild bild;
    SetData(bild, JpegBytes(*SolidBitmap(200, 100, Qt::gray)));
    // The stored rectangle covers the whole picture, so the frame starts with its right and bottom
    // edges 5 beyond it.
    bild.Crop = TRect{0, 0, 200, 100};
    ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
        dlg.PCBild->setCurrentWidget(dlg.TSOriginal);
        EXPECT_EQ(dlg.CropFrame(), (TRect{0, 0, 205, 105}));  // the stored rectangle plus 5
        dlg.RBBildAusschnitt->click();
        TPaintBox* view = dlg.PBOriginalBild;
        // Painted first, then the scales are read: the mouse positions below are built from them
        // and must match the view as it is shown.
        view->repaint();
        const double sx = dlg.ScaleX();
        const double sy = dlg.ScaleY();
        // Turns picture pixels into view positions, so that the test does not depend on the size
        // at which the view shows the picture.
        const auto at = [&](int x, int y) {
            return QPoint(int(std::lround(x * sx)), int(std::lround(y * sy)));
        };
        view->OnMouseDown(at(150, 80).x(), at(150, 80).y(), Qt::RightButton);
        view->OnMouseMove(at(40, 20).x(), at(40, 20).y(), Qt::RightButton);
        view->OnMouseUp(at(40, 20).x(), at(40, 20).y(), Qt::RightButton);
        EXPECT_EQ(dlg.CropFrame(), (TRect{40, 20, 150, 80}));
        // The working picture leaves out the 5 extra pixels: 150 - 40 - 5 = 105.
        EXPECT_EQ(dlg.WorkBitmap().Width(), 105);
        // The bottom edge (grabbed just outside the frame) dragged below the
        // picture, still inside the view, stops at the height + 5.
        ASSERT_TRUE(view->rect().contains(at(100, 130))) << "the view reaches below the picture";
        // 88 lies 8 below the bottom edge at 80, still within its grab zone. The mouse goes on to
        // 130, but the edge stops at 105.
        view->OnMouseDown(at(100, 88).x(), at(100, 88).y(), Qt::LeftButton);
        view->OnMouseMove(at(100, 130).x(), at(100, 130).y(), Qt::LeftButton);
        view->OnMouseUp(at(100, 130).x(), at(100, 130).y(), Qt::LeftButton);
        EXPECT_EQ(dlg.CropFrame(), (TRect{40, 20, 150, 105}));
        // The whole frame moves only as far as it stays on the picture.
        view->OnMouseDown(at(100, 50).x(), at(100, 50).y(), Qt::LeftButton);
        // The mouse moves 10 left and 20 up. The frame follows to the left, from 40 to 30, but the
        // way up would put its top at 0, so top and bottom stay where they are.
        view->OnMouseMove(at(90, 30).x(), at(90, 30).y(), Qt::LeftButton);
        view->OnMouseUp(at(90, 30).x(), at(90, 30).y(), Qt::LeftButton);
        EXPECT_EQ(dlg.CropFrame(), (TRect{30, 20, 140, 105}));
        Uebernehmen(dlg);
    }));
    EXPECT_FALSE(bild.Komplett);
    // The frame 30, 20, 140, 105 less 5 at the right and bottom. The bitmap is then 135 - 30 = 105
    // wide.
    EXPECT_EQ(bild.Crop, (TRect{30, 20, 135, 100}));
    EXPECT_EQ(bild.Bitmap.Width(), 105);
}

// Hovering over the crop frame shows the zone under the mouse: the corners
// diagonal, the edges vertical or horizontal, the inside the move cursor.
TEST_F(DlgBilderTest, TheCursorShowsTheZoneOfTheCropFrame)
{
    TBild bild;
    SetData(bild, JpegBytes(*SolidBitmap(200, 100, Qt::gray)));
    bild.Komplett = false;
    bild.Crop = TRect{40, 20, 145, 75};  // the frame 40, 20, 150, 80; its zones reach 10 beyond it
    Run(bild, [&](TDlgBilder& dlg) {
        dlg.PCBild->setCurrentWidget(dlg.TSOriginal);
        TPaintBox* view = dlg.PBOriginalBild;
        view->repaint();
        struct Case {
            int X, Y;
            Qt::CursorShape Shape;
        };
        // Three rows for above, beside and below the frame. 31 and 11 lie 9 before its left and
        // top edges, 158 and 88 lie 8 past its right and bottom edges, all inside the zones; 5 is
        // 35 away from the frame and gets the plain arrow.
        const Case cases[] = {
            {31, 11, Qt::SizeFDiagCursor}, {100, 11, Qt::SizeVerCursor}, {158, 11, Qt::SizeBDiagCursor},
            {31, 50, Qt::SizeHorCursor},   {100, 50, Qt::SizeAllCursor}, {158, 50, Qt::SizeHorCursor},
            {31, 88, Qt::SizeBDiagCursor}, {100, 88, Qt::SizeVerCursor}, {158, 88, Qt::SizeFDiagCursor},
            {5, 50, Qt::ArrowCursor},
        };
        for (const Case& c : cases) {
            // No button is pressed, so this is hovering and must not change the frame.
            view->OnMouseMove(int(std::lround(c.X * dlg.ScaleX())), int(std::lround(c.Y * dlg.ScaleY())),
                              Qt::NoButton);
            EXPECT_EQ(view->cursor().shape(), c.Shape) << c.X << ", " << c.Y;
        }
        Verwerfen(dlg);
    });
}

// A drag that leaves the part of the view its scroll box shows ends there:
// the frame is normalised, the cursor is normal again, and the mouse does
// nothing more until its button is released.
TEST_F(DlgBilderTest, CropDragEndsWhereTheViewIsNoLongerVisible)
{
    TBild bild;
    SetData(bild, JpegBytes(*SolidBitmap(200, 100, Qt::gray)));
    EXPECT_FALSE(Run(bild, [&](TDlgBilder& dlg) {
        dlg.PCBild->setCurrentWidget(dlg.TSOriginal);
        dlg.RBBildAusschnitt->click();
        // The view has to be larger than its scroll box; otherwise no point could be on the view
        // and out of sight at the same time.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(dlg.UDOrgZoom->UpButton(), Qt::LeftButton, {}, QPoint(3, 3));
        }
        EXPECT_EQ(dlg.TxtOrgZoom->text(), QStringLiteral("3 x"));  // larger than its scroll box
        TPaintBox* view = dlg.PBOriginalBild;
        view->repaint();
        const QSize visible = dlg.SBOriginalBild->viewport()->size();
        ASSERT_GT(view->width(), visible.width());
        // The middle of the visible part leaves room to drag toward the top left without leaving
        // it. Nothing has been scrolled, so positions in the view and in the scroll box are the
        // same.
        const QPoint start(visible.width() / 2, visible.height() / 2);
        view->OnMouseDown(start.x(), start.y(), Qt::RightButton);
        // Qt sets this attribute when a widget gets a cursor of its own and clears it when that
        // cursor is taken away, so it tells whether the drag cursor is on.
        EXPECT_TRUE(view->testAttribute(Qt::WA_SetCursor));  // the drag cursor
        view->OnMouseMove(start.x() / 2, start.y() / 2, Qt::RightButton);
        // During the drag the frame keeps the order in which it was drawn, with the start point as
        // left and top even when the mouse is before it. Code that reads the frame in that state
        // must allow for a left greater than its right.
        const TRect drawn = dlg.CropFrame();
        EXPECT_GT(drawn.Left, drawn.Right) << "drawn toward the top left";
        EXPECT_GT(drawn.Top, drawn.Bottom);
        // Out of sight, though still on the view.
        view->OnMouseMove(visible.width() + 20, start.y() / 2, Qt::RightButton);
        // The frame is the last one drawn in sight with its sides swapped; the position out of
        // sight is not taken into it.
        EXPECT_EQ(dlg.CropFrame(), (TRect{drawn.Right, drawn.Bottom, drawn.Left, drawn.Top}));
        EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(dlg.WorkBitmap().Width(), drawn.Left - drawn.Right - 5);
        // The button is still down here. Neither this move nor the release may alter the frame
        // that has ended.
        view->OnMouseMove(start.x() / 4, start.y() / 4, Qt::RightButton);
        view->OnMouseUp(start.x() / 4, start.y() / 4, Qt::RightButton);
        EXPECT_EQ(dlg.CropFrame(), (TRect{drawn.Right, drawn.Bottom, drawn.Left, drawn.Top}));
        // The next drag works again.
        view->OnMouseDown(10, 10, Qt::RightButton);
        // After the release a new press starts a new frame, so the block lasts no longer than the
        // drag that was broken off.
        view->OnMouseMove(40, 40, Qt::RightButton);
        view->OnMouseUp(40, 40, Qt::RightButton);
        EXPECT_NE(dlg.CropFrame(), (TRect{drawn.Right, drawn.Bottom, drawn.Left, drawn.Top}));
        Verwerfen(dlg);
    }));
}

// Picking the transparent colour: the pipette over the view shows the
// pixel's colour and holds the mouse; out of the visible part the box shows
// no colour, and releasing there keeps the colour the picture had.
TEST_F(DlgBilderTest, PipettePicksThePixelUnderIt)
{
    // The cursor slots belong to the whole process, so the program's pipette is kept here and put
    // back after the run.
    const QCursor programCursor = ScreenCursor(crPipette);
    SetScreenCursor(crPipette, QCursor(Qt::PointingHandCursor));  // the slot, whatever is in it
    TBild bild;
    // A TColor holds blue in its high byte, green in the middle and red in the low one. Blue from
    // the JPEG is therefore near 0xFF0000, and its lower 16 bits are almost 0.
    SetData(bild, JpegBytes(*SolidBitmap(40, 30, QColor(0, 0, 255))));
    bild.Transparent = true;
    bild.TransAuto = false;
    bild.TransFarbe = 0x00FF00;
    ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
        dlg.PCBild->setCurrentWidget(dlg.TSTransparent);
        TPaintBox* view = dlg.PBTransparentBild;
        const TColor pixel = dlg.WorkBitmap().PixelColor(10, 10);  // under (12, 12): 2 pixels of frame
        EXPECT_LT(pixel & 0xFFFF, 0x0808u) << "blue";
        // The order counts: leaving first must bring back the picture's green. After a completed
        // pick the box would already hold blue, and the restored colour could not be told from the
        // picked one.
        for (const bool leaveFirst : {true, false}) {
            dlg.BtnTransFarbe->click();
            ASSERT_TRUE(dlg.BtnTransFarbe->isChecked());
            view->OnMouseMove(12, 12, Qt::NoButton);
            EXPECT_EQ(view->cursor().shape(), Qt::PointingHandCursor);
            // Holding the mouse lets the view notice when the pipette moves out of its visible
            // part; the hold has to end there, or other widgets would get no mouse events.
            EXPECT_EQ(QWidget::mouseGrabber(), view);
            EXPECT_EQ(dlg.CBTransFarbe->InnerColor(), pixel);
            if (leaveFirst) {
                const QSize visible = dlg.SBTransparentBild->viewport()->size();
                view->OnMouseMove(visible.width() + 5, 12, Qt::NoButton);
                EXPECT_EQ(dlg.CBTransFarbe->InnerColor(), clNone);
                EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
            }
            // Released at 0, 0, away from the pixel that was hovered over: the colour comes from
            // the last move and not from the place of the release.
            view->OnMouseUp(0, 0, Qt::LeftButton);
            EXPECT_FALSE(dlg.BtnTransFarbe->isChecked());
            EXPECT_FALSE(view->testAttribute(Qt::WA_SetCursor));
            EXPECT_EQ(dlg.CBTransFarbe->InnerColor(), leaveFirst ? 0x00FF00 : pixel);
        }
        Uebernehmen(dlg);
    }));
    SetScreenCursor(crPipette, programCursor);
    EXPECT_LT(bild.TransFarbe & 0xFFFF, 0x0808u);
    EXPECT_GT(bild.TransFarbe >> 16, 0xF0u);
}

TEST_F(DlgBilderTest, EffectStrengthAndThePagesThatShowTheEffect)
{
    TBild bild;
    SetData(bild, JpegBytes(*SolidBitmap(20, 20, QColor(220, 220, 220))));
    ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
        // Each pair is an effect and whether it has a strength to set. The last one stays chosen
        // and is the effect the page checks below rely on.
        for (const auto& [effekt, staerke] :
             {std::pair{0, false}, std::pair{3, false}, std::pair{1, true}, std::pair{14, true}}) {
            dlg.CBBildEffekt->setCurrentIndex(effekt);
            // Qt sends activated only for a choice by the user, not for setCurrentIndex, so the
            // test sends it itself.
            emit dlg.CBBildEffekt->activated(effekt);
            EXPECT_EQ(dlg.PnEffektStaerke->Enabled(), staerke) << effekt;
        }
        EXPECT_EQ(dlg.CBBildEffekt->currentText(), QStringLiteral("Solarisation"));
        // The loaded picture stays free of effects and serves as the measure. The light grey is a
        // tone that effect 14 visibly changes; with one it left alone, the comparison would prove
        // nothing.
        const TColor original = dlg.LoadedBitmap().PixelColor(10, 10);
        for (QWidget* page :
             {dlg.TSVorschau, dlg.TSTransparent, dlg.TSEffekte, dlg.TSFarbe, dlg.TSOriginal}) {
            dlg.PCBild->setCurrentWidget(page);
            const bool mitEffekt =
                page == dlg.TSVorschau || page == dlg.TSTransparent || page == dlg.TSEffekte;
            // Changing the page rebuilds the working picture: with the effect on the preview,
            // transparency and effects pages, without it on the colour and original pages.
            EXPECT_EQ(dlg.WorkBitmap().PixelColor(10, 10) != original, mitEffekt)
                << page->objectName().toStdString();
        }
        Uebernehmen(dlg);
    }));
    EXPECT_EQ(bild.Effekt, 14);
}

// The transparency view leaves out the pixels near the transparent colour
// and shows the view's ground through them.
TEST_F(DlgBilderTest, TransparencyViewShowsTheGroundThroughTheTransparentColour)
{
    TBild bild;
    // Edges on the JPEG blocks, so that the colours stay clean.
    SetData(bild, JpegBytes(*MakeBitmap(64, 48, [](QPainter& p) {
                p.fillRect(0, 0, 64, 48, QColor(0, 200, 0));
                p.fillRect(16, 16, 32, 16, QColor(200, 0, 0));
            })));
    bild.Transparent = true;
    bild.TransAuto = false;
    // JPEG is lossy, so the decoded green may differ slightly from 0, 200, 0; taking it from the
    // bitmap makes it match the ground.
    bild.TransFarbe = bild.Bitmap.PixelColor(4, 4);  // the green ground as it was decoded
    Run(bild, [&](TDlgBilder& dlg) {
        dlg.PCBild->setCurrentWidget(dlg.TSTransparent);
        const QImage shown = dlg.PBTransparentBild->grab().toImage();
        const auto count = [&](const QColor& wanted) {
            int n = 0;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    // Counts with a tolerance of 6, for the same slight shifts in colour.
                    n += Near(shown.pixelColor(x, y), wanted, 6);
                }
            }
            return n;
        };
        EXPECT_EQ(count(QColor(0, 200, 0)), 0) << "the green ground is transparent";
        // The square has 32 * 16 = 512 pixels in the picture; the lower limit leaves room for its
        // edges.
        EXPECT_GT(count(QColor(200, 0, 0)), 300) << "the red square stays";
        EXPECT_GT(count(QColor(0xF0, 0xF0, 0xF0)), 1000) << "the view's ground shows through";
        Verwerfen(dlg);
    });
}

TEST_F(DlgBilderTest, WithoutAPictureTheViewsSaySo)
{
    TBild bild;
    ASSERT_FALSE(Run(bild, [&](TDlgBilder& dlg) {
        dlg.PCBild->setCurrentWidget(dlg.TSTransparent);
        const QImage shown = dlg.PBTransparentBild->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                // Wide limits for red, so that the softened edges of the letters may fall out
                // without failing the test.
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        }
        EXPECT_GT(red, 20) << "\"Kein Bild verfügbar!\" in red";
        Verwerfen(dlg);
    }));
}

// The form stays for the run; every call shows its own picture.
TEST_F(DlgBilderTest, ReopeningShowsTheOtherPicture)
{
    TBild a;
    TBild b;
    SetData(a, JpegBytes(*SolidBitmap(50, 40, Qt::red)));
    SetData(b, JpegBytes(*SolidBitmap(16, 12, Qt::blue)));
    Run(a, [&](TDlgBilder& dlg) {
        // Left on a page other than the first, to show below that the form keeps its page while
        // its picture changes.
        dlg.PCBild->setCurrentWidget(dlg.TSEffekte);
        Verwerfen(dlg);
    });
    // Taken after the first run, when the form exists; the second run must use the same one.
    TDlgBilder* form = TDlgBilder::Form();
    Run(b, [&](TDlgBilder& dlg) {
        EXPECT_EQ(&dlg, form);
        EXPECT_EQ(dlg.PCBild->currentWidget(), dlg.TSEffekte);
        // Both bitmaps have to be those of the second picture; a width of 50 here would be left
        // over from the first.
        EXPECT_EQ(dlg.WorkBitmap().Width(), 16);
        EXPECT_EQ(dlg.LoadedBitmap().Width(), 16);
        Verwerfen(dlg);
    });
}

// The source pages: without a database the file page alone, without tabs,
// every time the dialog opens; with one the file and database tabs. Each
// picture opens on the page of its kind and keeps it; the mail-merge page
// never shows a tab.
TEST_F(DlgBilderTest, SourcePagesByTheConnectedDatabase)
{
    TVerbindungen& verbindung = MediaContext().Verbindung;
    for (const bool datenbank : {false, true}) {
        verbindung.gZFLVorhanden = datenbank;
        // The file kind comes twice: first on a dialog as the round before left it, then right
        // after the mail-merge page, from which the shared form has to find its way back.
        for (const quint8 quelle : {quint8{bqDatei}, quint8{bqDatenbank}, quint8{3}, quint8{bqDatei}}) {
            TBild bild;
            bild.Quelle = quelle;
            ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
                QTabWidget* pages = dlg.PCBildQuelle;
                // isVisibleTo asks whether the widget would show if the dialog does, so the answer
                // does not depend on the window being on screen.
                EXPECT_EQ(pages->tabBar()->isVisibleTo(&dlg), datenbank);
                EXPECT_EQ(pages->isTabVisible(1), datenbank);
                EXPECT_FALSE(pages->isTabVisible(2));
                // By the kind, whether or not its tab shows.
                QWidget* const expected = quelle == 3             ? dlg.TSSerDruck
                                          : quelle == bqDatenbank ? dlg.TSZFL
                                                                  : dlg.TSDatei;
                EXPECT_EQ(pages->currentWidget(), expected) << datenbank << " " << int(quelle);
                EXPECT_TRUE(expected->isVisibleTo(&dlg));
                EXPECT_EQ(dlg.BtnBQDatei->isVisibleTo(&dlg), expected == dlg.TSDatei);
                Uebernehmen(dlg);
            }));
            // Opening and confirming must not change the kind, not even for a page whose tab is
            // hidden.
            EXPECT_EQ(bild.Quelle, quelle);
        }
    }
    // The connection is shared by the whole program, so it is put back for the tests that follow.
    verbindung.gZFLVorhanden = false;
}

// Adds a scanner made by SANE's test backend. Only tests that call Scanner get one, and its
// settings can be changed between that call and the scan.
class DlgBilderScanTest : public DlgBilderTest {
protected:
    void Scanner(const QStringList& testConf = {})
    {
        // The backend has to be set up before CreateTwain, which looks for the devices; more
        // configuration lines follow the one that asks for a single device.
        Backend.emplace(QStringList{QStringLiteral("number_of_devices 1")} + testConf);
        CreateTwain();
        ASSERT_EQ(Twain()->GetSources().size(), 1);
        TW_SCANSETTINGS& s = Twain()->ScanSettings;
        s.PixelType = TWPT_RGB;
        // Millimetres: at 127 pixels per inch, 5 per millimetre, 20 by 30 gives 100 by 150 pixels.
        s.Width = 20;
        s.Height = 30;
    }
    void TearDown() override
    {
        // Replaces the scanner access with one that finds no library, so nothing still uses the
        // test backend when the fixture goes away.
        CreateTwain(SaneNone());
        DlgBilderTest::TearDown();
    }
    static TSaneEntries SaneNone()
    {
        // The usual entries with just the start-up call exchanged, so the failure takes the normal
        // way through the program.
        TSaneEntries failing = SaneLibrary();
        failing.Init = FailingInit;
        return failing;
    }
    std::optional<TSaneTestBackend> Backend;
};

// Scanning into the picture: the image size follows the resolution.
TEST_F(DlgBilderScanTest, ScanIntoThePicture)
{
    Scanner();
    // Twice the resolution over the same area gives twice the width: 20 mm are 100 pixels at 127
    // and 200 at 254.
    for (const auto& [resolution, width] : {std::pair{127, 100}, std::pair{254, 200}}) {
        Twain()->ScanSettings.Resolution = resolution;
        TBild bild;
        ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
            ASSERT_TRUE(dlg.BtnBQScanner->isEnabled());
            EXPECT_EQ(dlg.BtnBQScanner->toolTip(),
                      QStringLiteral("Einscannen von\r") + Twain()->GetSources()[0]);
            EXPECT_EQ(dlg.PMScanner->actions().size(), 1);
            dlg.BtnBQScanner->click();
            // The click only starts the scan. The data arrives while events are processed, so the
            // test has to wait for the bitmap.
            ASSERT_TRUE(RunUntil([&] { return !dlg.LoadedBitmap().Empty(); }));
            EXPECT_EQ(dlg.FileName(), QStringLiteral("(über Scanner/Twain)"));
            Uebernehmen(dlg);
        }));
        EXPECT_EQ(bild.Bitmap.Width(), width);
        // The area is 20 by 30, so the height is one and a half times the width.
        EXPECT_EQ(bild.Bitmap.Height(), width * 3 / 2);
        EXPECT_EQ(bild.Datei, QStringLiteral("(über Scanner/Twain)"));
        EXPECT_TRUE(bild.Daten.Bytes().startsWith("\xFF\xD8"));
        EXPECT_FALSE(Twain()->SourceOpen());
    }
}

// A scan cancelled midway leaves an empty picture empty and an old one as it was.
TEST_F(DlgBilderScanTest, CancelledScanChangesNothing)
{
    // With at most one byte handed over per read, the scan is slow enough to be still running when
    // it is cancelled.
    Scanner({QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 1")});
    Twain()->ScanSettings.Resolution = 127;
    const QByteArray old = JpegBytes(*SolidBitmap(8, 6, QColor(0, 160, 0)));
    for (const bool withOld : {false, true}) {
        TBild bild;
        if (withOld) {
            SetData(bild, old);
            bild.Datei = QStringLiteral("alt.jpg");
        }
        ASSERT_TRUE(Run(bild, [&](TDlgBilder& dlg) {
            dlg.BtnBQScanner->click();
            // A condition that never holds, so this lets the scan run for 30 ms and then goes on.
            RunUntil([] { return false; }, 30);
            EXPECT_TRUE(Twain()->SourceEnabled()) << "still scanning";
            Twain()->CancelAcquire();
            // Cancelling takes effect through the event loop as well; the dialog is checked only
            // once the source is closed.
            ASSERT_TRUE(RunUntil([] { return !Twain()->SourceOpen(); }));
            EXPECT_EQ(dlg.FileName(), withOld ? QStringLiteral("alt.jpg") : QString());
            // Confirmed on purpose: a half-read picture or the scanner's name left in the dialog
            // would be stored now and show up below.
            Uebernehmen(dlg);
        }));
        EXPECT_EQ(bild.Datei, withOld ? QStringLiteral("alt.jpg") : QString());
        EXPECT_EQ(bild.Daten.Bytes(), withOld ? old : QByteArray());
    }
}

TEST_F(DlgBilderScanTest, WithoutAScannerLibraryTheScanButtonIsOff)
{
    // Only the start-up call fails here, and that alone must make the library count as not loaded
    // and turn the button off.
    CreateTwain(SaneNone());
    ASSERT_FALSE(Twain()->IsDSMLoaded());
    TBild bild;
    Run(bild, [&](TDlgBilder& dlg) {
        EXPECT_FALSE(dlg.BtnBQScanner->isEnabled());
        Verwerfen(dlg);
    });
}

}  // namespace
