/*
 * Turns item counts into a percentage or a moving segment and shows it on the registered progress
 * bar or, without one, on a strip over the host. SetPosition redraws only when the whole
 * percentage changes, so stepping through many items stays cheap. The strip is made at the first
 * drawing and keeps its picture; a percent drawing just paints from the left edge to the current
 * position, on top of what is there.
 */
#include "lib/widgets/ProgressLine.h"

#include "lib/widgets/ExtProgressBar.h"
#include "platform/vcl/SystemColors.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

TProgressLine gProgressLine;
QPointer<TExtProgressBar> gProgressBar;

namespace {

// The line's pixels over the top edge of the host; what the line has not
// drawn stays transparent, so the host shows through.
class TProgressStrip : public QWidget {
public:
    explicit TProgressStrip(QWidget* host) : QWidget(host)
    {
        setObjectName(QStringLiteral("ProgressLineStrip"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // The picture, kept and widened to Width.
    QImage& Picture(int width)
    {
        // The old pixels are copied to the left of a transparent picture of the new width; a
        // narrower one cuts them off. The minimum of 1 keeps the image valid for a host of width
        // 0.
        if (FPicture.width() != width) {
            QImage wider(qMax(width, 1), kHeight, QImage::Format_ARGB32_Premultiplied);
            wider.fill(Qt::transparent);
            QPainter(&wider).drawImage(0, 0, FPicture);
            FPicture = wider;
        }
        return FPicture;
    }

    static constexpr int kHeight = 2;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, FPicture); }

private:
    QImage FPicture;
};

QColor rgbOf(TColor color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

TProgressLine::TProgressLine() = default;
TProgressLine::~TProgressLine() = default;

int TProgressLine::Percent() const
{
    // This test comes first, so Position 0 with Max 0 gives 100.
    if (FPosition >= FMax) {
        return 100;
    }
    if (FPosition <= 0 || FMax <= 0) {
        return 0;
    }
    // The product is formed in 64 bits, since an int would overflow above a position of about 21
    // million.
    return static_cast<int>(static_cast<qint64>(FPosition) * 100 / FMax);
}

void TProgressLine::SetPosition(int value)
{
    const int before = Percent();
    FPosition = value;
    const int after = Percent();
    // With Max 1000, positions 1 to 9 stay at 0 percent and draw nothing; position 10 draws.
    if (after == before) {
        return;
    }
    // A percent drawing only adds color from the left, so without the erase the longer old line
    // would stay visible.
    if (after < before) {
        Draw(true);
    }
    Draw(false);
}

QWidget* TProgressLine::Host() const
{
    return FHost;
}

void TProgressLine::SetHost(QWidget* host)
{
    if (host != FHost) {
        // The strip is a child of the old host, so it goes, and the next drawing makes one on the
        // new host.
        delete FStrip.data();
        FHost = host;
    }
}

void TProgressLine::StepIt()
{
    if (!FMarquee) {
        if ((gProgressBar || FHost) && FPosition < FMax) {
            SetPosition(FPosition + 1);
        }
        return;
    }
    if (gProgressBar || !FHost) {
        return;
    }
    const int width = FHost->width();
    const int step = width * 2 / 100;
    FSegmentEnd += step;
    // With a width of 500 the step is 10 and the segment grows to 100 pixels before its start
    // moves. From start 400, end 500 it wraps to start 410, end 10. Both then move on until the
    // start passes 500 and is set to the end minus 100, which is 10.
    if (FSegmentEnd > width) {
        FSegmentEnd = step;
        FSegmentStart += step;
    } else {
        const int trail = FSegmentEnd - width * 20 / 100;
        if (FSegmentEnd < FSegmentStart) {
            FSegmentStart += step;
            if (FSegmentStart > width) {
                FSegmentStart = trail;
            }
        } else {
            FSegmentStart = qMax(0, trail);
        }
    }
    Draw(false);
}

void TProgressLine::Draw(bool erase)
{
    if (gProgressBar) {
        if (!FMarquee) {
            // The popup's bar runs from 0 to 100: it shows the percentage.
            gProgressBar->SetPosition(Percent());
        }
        return;
    }
    if (FHost) {
        DrawOnHost(erase);
    }
}

void TProgressLine::DrawOnHost(bool erase)
{
    const int width = FHost->width();
    if (!FStrip) {
        FStrip = new TProgressStrip(FHost);
    }
    auto* strip = static_cast<TProgressStrip*>(FStrip.data());
    strip->setGeometry(0, 0, width, TProgressStrip::kHeight);
    strip->raise();
    strip->show();
    QPainter painter(&strip->Picture(width));
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor color = rgbOf(ColorToRGB(Color));
    const QColor back = rgbOf(BackColor);
    const auto line = [&](int from, int to, const QColor& c) {
        if (to > from) {
            painter.fillRect(from, 0, to - from, TProgressStrip::kHeight, c);
        }
    };
    if (erase) {
        line(0, width, back);
    } else if (!FMarquee) {
        const int x = Percent() * width / 100;
        if (x >= 1) {
            line(0, qMin(x, width), color);
        }
    } else if (FSegmentStart != FSegmentEnd) {
        const int s = FSegmentStart;
        const int e = FSegmentEnd;
        // An end before the start means the segment has wrapped: color at both edges, background
        // between them.
        if (e < s) {
            line(0, e, color);
            line(e, s, back);
            line(s, width, color);
        } else {
            if (s > 0) {
                line(0, s, back);
            }
            line(s, qMin(e, width), color);
            if (e < width) {
                line(e, width, back);
            }
        }
    }
    painter.end();
    strip->update();
}
