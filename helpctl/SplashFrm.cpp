/*
 * Shows a picture from the help file as a temporary window and takes the macro call that asks for
 * it. SplashScreenMacro picks the arguments apart and calls ShowSplash, which loads the picture,
 * limits the numbers, sizes and centres the window and starts its timer. The timer and a mouse
 * click end in the same handler, which closes the window. Since closing also deletes it, nobody
 * has to free the splash, and a pointer to it must not be kept past that moment.
 */
#include "helpctl/SplashFrm.h"

#include "helpctl/ChmStorage.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/TopPanel.h"
#include "platform/vcl/Bitmap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace {

// Text that is empty or no whole number gives the fallback, so left-out macro arguments get their
// defaults.
int numberOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

TFrmSplash::TFrmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Image1(new QLabel(this)),
      Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("FrmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // QLabel has no click signal, so the window watches the label's mouse events itself.
    Image1->installEventFilter(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFrmSplash::Timer1Timer);
}

void TFrmSplash::Timer1Timer()
{
    // A click arrives here while the timer is still running; stopping it prevents a second call.
    Timer1->stop();
    close();
}

bool TFrmSplash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Timer1Timer();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TFrmSplash* ShowSplash(const TChmStorage& storage, const QString& picture, int percent, int seconds)
{
    TBitmap bitmap;
    if (!storage.LoadPicture(QStringLiteral("images/") + picture, bitmap) || bitmap.Empty()) {
        return nullptr;
    }
    // The help file's numbers are kept within bounds: no window of no size or
    // of many screens, and none that stays for hours.
    percent = std::clamp(percent, kSplashMinPercent, kSplashMaxPercent);
    seconds = std::clamp(seconds, 0, kSplashMaxSeconds);
    auto* splash = new TFrmSplash;
    splash->Image1->setPixmap(QPixmap::fromImage(bitmap.ToQImage()));
    // Whole-number arithmetic rounds down: 50 percent of a width of 301 is 15050 / 100 = 150
    // pixels.
    const QSize size(percent * bitmap.Width() / 100, percent * bitmap.Height() / 100);
    splash->resize(size);
    splash->Image1->setGeometry(0, 0, size.width(), size.height());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    splash->move(screen.left() + (screen.width() - size.width()) / 2,
                 screen.top() + (screen.height() - size.height()) / 2);
    splash->show();
    // With 0 seconds the timer fires as soon as the event loop gets to it.
    splash->Timer1->start(seconds * 1000);
    return splash;
}

int SplashScreenMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo&, const QString& arguments)
{
    if (gMacroContext == mcTopicLeave) {
        return 0;
    }
    // Without a panel or its help file there is no picture to load; the macro still returns 1, as
    // it does when ShowSplash gives null.
    if (panel && panel->State()) {
        ShowSplash(panel->State()->Storage, MacroArgument(0, arguments),
                   numberOr(MacroArgument(2, arguments), 100), numberOr(MacroArgument(1, arguments), 3));
    }
    return 1;
}
