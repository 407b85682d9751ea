/*
 * Builds the splash window and holds the program's single copy of it in a function-local owner,
 * through which it is shown, looked up and freed. The constructor places the picture and the
 * labels at fixed pixels and then calls FormCreate, which fills them from the picture resource and
 * the product data in MediaContext and centres the window. The product data must therefore be set
 * before the splash is created.
 */
#include "shell/Willkommen.h"

#include "lib/gui/DataFolders.h"
#include "lib/gui/PNGImage.h"
#include "media/MediaContext.h"
#include "platform/stream/MemoryStream.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <memory>

namespace {

std::unique_ptr<TFrmWillkommen>& TheSplash()
{
    static std::unique_ptr<TFrmWillkommen> splash;
    return splash;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, const QRect& bounds,
                 int pointSize)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    label->setFont(font);
    return label;
}

}  // namespace

QImage ProgramPicture()
{
    QFile file(QStringLiteral(":/splash/ZKX3_Splash.png"));
    if (!file.open(QIODevice::ReadOnly)) {
        // A null image tells the caller that the resource could not be opened; the splash then
        // stands with its labels but without a picture.
        return QImage();
    }
    TMemoryStream stream(file.readAll());
    TPNGImage picture;
    picture.LoadFromStream(stream);
    return picture.ToQImage();
}

TFrmWillkommen::TFrmWillkommen()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Image1(new QLabel(this)),
      LbVersion(nullptr),
      LbCopyright(nullptr)
{
    setObjectName(QStringLiteral("FrmWillkommen"));
    setFixedSize(428, 227);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setScaledContents(true);
    NewLabel(this, QStringLiteral("LbText"),
             QStringLiteral("Ein Programm zum Bedrucken\nvon Video-Hüllen und Einlegern"),
             QRect(236, 92, 164, 40), 9);
    LbVersion = NewLabel(this, QStringLiteral("LbVersion"), QString(), QRect(236, 146, 164, 20), 10);
    LbCopyright = NewLabel(this, QStringLiteral("LbCopyright"), QString(), QRect(236, 192, 164, 18), 8);
    // Last, because FormCreate writes through LbVersion and LbCopyright, which are null until the
    // two lines above have run.
    FormCreate();
}

void TFrmWillkommen::FormCreate()
{
    if (gDebugMode) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    }
    const TProduktKonstanten& produkt = MediaContext().Produkt;
    Image1->setPixmap(QPixmap::fromImage(ProgramPicture()));
    LbVersion->setText(QStringLiteral("Version ") + produkt.gVersionText);
    LbCopyright->setText(produkt.gCopyright);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // With a free area of 1920 x 1080 at 0, 0 the two centres are 959, 539 and 213, 113, so
        // the window goes to 746, 426.
        move(screen->availableGeometry().center() - rect().center());
    }
}

TFrmWillkommen* FrmWillkommen()
{
    return TheSplash().get();
}

void ShowWillkommen()
{
    TheSplash() = std::make_unique<TFrmWillkommen>();
    TheSplash()->show();
    // show() leaves the painting to the event loop; repaint() does it before this call returns.
    TheSplash()->repaint();
}

void FreeWillkommen()
{
    TheSplash().reset();
}
