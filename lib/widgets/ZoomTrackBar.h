#pragma once

// TZoomTrackBar: a panel holding a track bar, with text labels beside its
// ticks (numbers, or the label strings one per tick). Setting Position fires
// OnScroll with scEndScroll and takes the position the handler returns; the
// user's movements fire OnScroll with their own codes (the handler's position
// is not applied to them) and scEndScroll when the movement ends.

#include "lib/widgets/ControlEvents.h"
#include "lib/widgets/ZorPanel.h"

#include <QStringList>

#include <vector>

class TTrackBar;

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum class TTickStyle { tsNone, tsAuto, tsManual };

class TZoomTrackBar : public TCustomZorPanel {
    Q_OBJECT
public:
    explicit TZoomTrackBar(QWidget* parent = nullptr);
    ~TZoomTrackBar() override;

    int Min() const;
    void SetMin(int value);
    int Max() const;
    void SetMax(int value);
    int Position() const;
    void SetPosition(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    int LineSize() const;
    void SetLineSize(int value);
    int PageSize() const;
    void SetPageSize(int value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation orientation);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark marks);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle style);
    int ThumbLength() const { return FThumbLength; }
    void SetThumbLength(int value);
    bool SliderVisible() const;
    void SetSliderVisible(bool value);
    int SelStart() const;
    void SetSelStart(int value);
    int SelEnd() const;
    void SetSelEnd(int value);
    const QStringList& Labels() const { return FLabels; }
    void SetLabels(const QStringList& labels);
    bool LabelsVisible() const { return FLabelsVisible; }
    void SetLabelsVisible(bool value);

    void SetEnabled(bool value) override;

    // The inner track bar.
    QWidget* TrackBar() const;
    // The pixel (along the bar, in panel coordinates) of tick K, that is of
    // the value Min + K x Frequency.
    int TickPixel(int k) const;

    struct TLabelPlace {
        int Pixel;  // TickPixel of the label's tick
        QString Text;
    };
    // The labels as they are painted: the numbers Min, Min + Frequency, ...
    // up to Max, or the label strings one per tick (empty ones leave gaps).
    std::vector<TLabelPlace> LabelPlaces() const;

    TScrollEvent OnScroll;

protected:
    void PaintContent(TCanvas& canvas) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void DoScroll(TScrollCode scrollCode, int& scrollPos);

private:
    void ArrangeTrack();
    void ApplyTicks();
    void DrawLabel(TCanvas& canvas, int pixel, const QString& text);

    TTrackBar* FTrackBar;
    int FFrequency = 20;
    TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
    TTickMark FTickMarks = TTickMark::tmBottomRight;
    TTickStyle FTickStyle = TTickStyle::tsAuto;
    int FThumbLength;
    QStringList FLabels;
    bool FLabelsVisible = true;
};
