/*
 * Edits the profile of a frame pattern with a schematic drawing and a live preview. Execute copies
 * the caller's band into FBand, LoadControls shows it, and the handlers set up in Wire write each
 * accepted change straight back into FBand. Changed then repaints, and both drawings read FBand
 * rather than the controls, so FBand must be updated before Changed is called. FLoading is set
 * while code fills the controls, so that the handlers ignore those changes.
 */
#include "dialogs/DlgRahmenMuster.h"

#include "dialogs/DlgControls.h"
#include "dialogs/LayoutDlgButtons.h"
#include "dialogs/RahmenZeichnungen.h"
#include "dialogs/RangeErrorMsg.h"
#include "lib/gui/ZorCanvas.h"
#include "lib/widgets/ApplicationHelp.h"
#include "lib/widgets/FormPlace.h"
#include "lib/widgets/InfoLabel.h"
#include "lib/widgets/ModalRun.h"
#include "lib/widgets/NumInput.h"
#include "lib/widgets/OwnerDrawComboBox.h"
#include "lib/widgets/PaintBox.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Canvas.h"
#include "resources/help/HelpContexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The schema's levels and boxes (pixels of the panel).
constexpr int kAussen = 37;
// The outer and the inner level lie 23 pixels above and below this one; y grows downwards, so
// outer is up.
constexpr int kBasis = 60;
constexpr int kInnen = 83;
// Nine boxes, A to I, run from kStart to 12 + 9 * 48 = 444, the x of the schema's last red line.
constexpr int kBox = 48;
constexpr int kStart = 12;

// Where the excursions of a pattern type lead: B's level and F's level.
int LevelB(int typ)
{
    // Together with LevelF this gives type 0 as out then in, 1 as in then out, 2 as out twice and
    // 3 as in twice. DrawItem of TTypBox repeats the same table for its small picture, so both
    // must change together.
    return typ == 0 || typ == 2 ? kAussen : kInnen;
}
int LevelF(int typ)
{
    return typ == 0 || typ == 3 ? kInnen : kAussen;
}

QColor FontColor(const TCanvas& canvas)
{
    return ToQColor(canvas.Font().Color());
}

// The pattern types: a polyline with its two excursions up or down.
class TTypBox : public TOwnerDrawComboBox {
public:
    explicit TTypBox(QWidget* parent) : TOwnerDrawComboBox(parent)
    {
        SetItemHeight(26);
        // The texts stay empty because DrawItem paints the whole row; only the number of rows
        // counts, one for each type 0 to 3.
        addItems({QString(), QString(), QString(), QString()});
    }

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState) override
    {
        canvas.FillRect(r);
        const TRect q{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
        const int m = (q.Top + q.Bottom) / 2;
        // p is the height of the first excursion and u that of the second, with the top standing
        // for the outer level.
        const int p = index == 0 || index == 2 ? q.Top : q.Bottom;
        const int u = index == 1 || index == 2 ? q.Top : q.Bottom;
        const int l = q.Left;
        // Steps of 10 pixels take the line to l + 80; the last piece stretches to the right edge,
        // whatever the width.
        const QPolygon line({QPoint(l, m), QPoint(l + 10, m), QPoint(l + 20, p), QPoint(l + 30, p),
                             QPoint(l + 40, m), QPoint(l + 50, m), QPoint(l + 60, u), QPoint(l + 70, u),
                             QPoint(l + 80, m), QPoint(q.Right, m)});
        const QColor color = FontColor(canvas);
        PaintOver(canvas, r, [&line, color](QPainter& painter, const QRect&) {
            painter.setPen(QPen(color, 2));
            painter.drawPolyline(line);
        });
    }
};

// The transition shapes "A" to "K" of one of the four places, each drawn in
// the direction it has there for the current type.
class TSteigBox : public TOwnerDrawComboBox {
public:
    // Place: 0 B, 1 D, 2 F, 3 H.
    TSteigBox(QWidget* parent, int place, std::function<int()> typ)
        : TOwnerDrawComboBox(parent), FPlace(place), FTyp(std::move(typ))
    {
        SetItemHeight(21);
        // The row number is the value stored in the band, so "A" is 0 and "K" is 10, the limit
        // LoadControls clamps to.
        for (char c = 'A'; c <= 'K'; ++c) {
            addItem(QString(QLatin1Char(c)));
        }
    }

protected:
    void DrawItem(TCanvas& canvas, int index, const TRect& r, TOwnerDrawState) override
    {
        canvas.FillRect(r);
        // The shape is drawn in a centred square with 2 pixels free above and below: a row 46 wide
        // and 21 high gives a square of 17 starting at x 14.
        const int h = r.Bottom - r.Top - 4;
        const int left = r.Left + (r.Right - r.Left - h) / 2;
        const QRectF square(left, r.Top + 2, h, h);
        const int typ = FTyp();
        // Places B and D belong to the first excursion, F and H to the second.
        const bool aussen = (FPlace < 2 ? LevelB(typ) : LevelF(typ)) == kAussen;
        const double base = aussen ? square.bottom() : square.top();
        const double level = aussen ? square.top() : square.bottom();
        // D and H lead back to the base line, so they start at the excursion's level on the left
        // and end at the base on the right; B and F run the other way.
        const bool zurueck = FPlace == 1 || FPlace == 3;
        const QColor color = FontColor(canvas);
        PaintOver(canvas, r, [&](QPainter& painter, const QRect&) {
            painter.setPen(QPen(color, 2));
            painter.setBrush(Qt::NoBrush);
            if (zurueck) {
                DrawUebergang(painter, index, {square.left(), level}, {square.right(), base}, true);
            } else {
                DrawUebergang(painter, index, {square.left(), base}, {square.right(), level}, false);
            }
        });
    }

private:
    int FPlace;
    // A function instead of a value, because the type can change after the box is built; it is
    // asked again at each drawing.
    std::function<int()> FTyp;
};

// A panel that paints the schema of the profile under its inputs.
class TSchemaPanel : public QWidget {
public:
    TSchemaPanel(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), FPaint(std::move(paint))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        FPaint(painter);
    }

private:
    std::function<void(QPainter&)> FPaint;
};

}  // namespace

TDlgRahmenMuster::TDlgRahmenMuster()
    : QDialog(MainForm(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      MsgRangeError(NewRangeErrorMsg(this, TRangeErrorText::Eingegeben)),
      FCanvas(std::make_unique<TZorCanvas>(1))
{
    setObjectName(QStringLiteral("DlgRahmenMuster"));
    setWindowTitle(QStringLiteral("Rahmen-Muster bearbeiten ..."));
    SetHelpContext(*this, HelpRahmenMuster);
    DBType = new TTypBox(this);
    DBType->setObjectName(QStringLiteral("DBType"));
    DBType->setFixedWidth(130);
    CBDynamisch = NewDlgCheck(this, QStringLiteral("CBDynamisch"),
                              QStringLiteral("Muster-Länge dynamisch\nausgleichen"));
    // Shown in millimetres but kept in the band in tenths, so the limits 1.0 and 50.0 stand for 10
    // and 500.
    FILaenge = NewDlgFloatInput(this, QStringLiteral("FILaenge"), 1.0, 50.0, 1.0, MsgRangeError, [] {});
    // Must come before the layout is filled, since it creates PnMTypeA, and before Wire, which
    // uses the inputs it makes.
    BuildProfil();
    PaintBox1 = new TPaintBox(this);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setFixedHeight(64);
    PaintBox1->OnPaint = [this](TCanvas& canvas) {
        PaintOver(canvas, TRect{0, 0, PaintBox1->width(), PaintBox1->height()},
                  [this](QPainter& painter, const QRect& r) {
                      painter.fillRect(r, Qt::white);
                      painter.setPen(Qt::gray);
                      painter.drawRect(r.adjusted(0, 0, -1, -1));
                      // One pixel of grey frame and one of white stay free on each side, so a box
                      // 64 high shows a preview 60 high.
                      const QRect inner = r.adjusted(2, 2, -2, -2);
                      painter.drawImage(inner.topLeft(), Vorschau(inner.size()));
                  });
    };
    BtnUebernehmen = NewDlgButton(this, QStringLiteral("BtnUebernehmen"), QStringLiteral("&Übernehmen"));
    BtnUebernehmen->setDefault(true);
    BtnVerwerfen = NewDlgButton(this, QStringLiteral("BtnVerwerfen"), QStringLiteral("&Verwerfen"));
    BtnHilfe = NewDlgButton(this, QStringLiteral("BtnHilfe"), QStringLiteral("&Hilfe"));
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(NewDlgLabel(this, QStringLiteral("Muster-Typ:")));
    kopf->addWidget(DBType);
    kopf->addSpacing(24);
    kopf->addWidget(NewDlgLabel(this, QStringLiteral("Muster-Länge (in mm):")));
    kopf->addWidget(FILaenge);
    kopf->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kopf);
    layout->addWidget(CBDynamisch);
    layout->addWidget(PnMTypeA);
    layout->addWidget(PaintBox1, 1);
    // A click on the buttons leaves the focus in the input, whose value
    // closing checks.
    for (QPushButton* button : {BtnUebernehmen, BtnVerwerfen, BtnHilfe}) {
        button->setFocusPolicy(Qt::TabFocus);
    }
    layout->addLayout(NewLayoutDlgButtonRow(*this, BtnUebernehmen, BtnVerwerfen, BtnHilfe));
    setFixedSize(580, 415);
    // Comes last because it connects to controls that must all exist by then.
    Wire();
}

TDlgRahmenMuster::~TDlgRahmenMuster() = default;

void TDlgRahmenMuster::BuildProfil()
{
    PnMTypeA = new TSchemaPanel(this, [this](QPainter& painter) { PaintSchema(painter); });
    PnMTypeA->setObjectName(QStringLiteral("PnMTypeA"));
    PnMTypeA->setFixedSize(550, 220);
    const auto input = [this](const QString& name, int min, int max) {
        TIntInput* i = NewDlgIntInput(PnMTypeA, name, min, max, MsgRangeError, [] {});
        i->setFixedWidth(44);
        return i;
    };
    // These limits hold for one segment alone; the rule for the sum is kept by ProzentChanged.
    // Apart from A, segments may be negative and then lower the sum.
    IntInputA = input(QStringLiteral("IntInputA"), 0, 50);
    IntInputB = input(QStringLiteral("IntInputB"), -90, 150);
    IntInputC = input(QStringLiteral("IntInputC"), -50, 70);
    IntInputD = input(QStringLiteral("IntInputD"), -90, 150);
    IntInputE = input(QStringLiteral("IntInputE"), -50, 70);
    IntInputF = input(QStringLiteral("IntInputF"), -90, 150);
    IntInputG = input(QStringLiteral("IntInputG"), -50, 70);
    IntInputH = input(QStringLiteral("IntInputH"), -90, 150);
    Txt1I = new TInfoLabel(PnMTypeA);
    Txt1I->setObjectName(QStringLiteral("Txt1I"));
    Txt1I->setFixedSize(44, 21);
    // Reads the type from FBand when called, so the four boxes follow a new type after a mere
    // repaint.
    const auto typ = [this] { return int(FBand.Typ); };
    CBSteigB = new TSteigBox(PnMTypeA, 0, typ);
    CBSteigD = new TSteigBox(PnMTypeA, 1, typ);
    CBSteigF = new TSteigBox(PnMTypeA, 2, typ);
    CBSteigH = new TSteigBox(PnMTypeA, 3, typ);
    CBSteigB->setObjectName(QStringLiteral("CBSteigB"));
    CBSteigD->setObjectName(QStringLiteral("CBSteigD"));
    CBSteigF->setObjectName(QStringLiteral("CBSteigF"));
    CBSteigH->setObjectName(QStringLiteral("CBSteigH"));
    FIHoeheO = NewDlgFloatInput(PnMTypeA, QStringLiteral("FIHoeheO"), 0, 10.0, 0.1, MsgRangeError, [] {});
    FIHoeheU = NewDlgFloatInput(PnMTypeA, QStringLiteral("FIHoeheU"), 0, 10.0, 0.1, MsgRangeError, [] {});
    // The inputs stand under the schema's boxes A to I, the heights at its right.
    int x = kStart;
    // The inputs are set 2 pixels into their boxes, from x 14 for A to x 350 for H. The loop
    // leaves x at 396, the left edge of box I, where the calculated remainder goes.
    for (TIntInput* p :
         {IntInputA, IntInputB, IntInputC, IntInputD, IntInputE, IntInputF, IntInputG, IntInputH}) {
        p->move(x + 2, 130);
        x += kBox;
    }
    Txt1I->move(x + 2, 130);
    // Only every second box is a transition: places 1, 3, 5 and 7 put the shape boxes at x 60,
    // 156, 252 and 348, exactly where PaintSchema starts the matching curves.
    int place = 1;
    for (TOwnerDrawComboBox* box : {CBSteigB, CBSteigD, CBSteigF, CBSteigH}) {
        box->setFixedWidth(46);
        box->move(kStart + place * kBox, 156);
        place += 2;
    }
    // The heights beside the outer and the inner level.
    FIHoeheO->move(466, kAussen - 12);
    FIHoeheU->move(466, kInnen - 12);
    auto* info = NewDlgLabel(PnMTypeA, QStringLiteral("in % der Muster-Länge"));
    info->move(kStart, 190);
}

// The one table that ties inputs to members; loading, wiring, the sum check and the remainder all
// walk through it, so a pair changed here changes in all of them.
std::array<std::pair<TIntInput*, int TRMusterInfo::*>, 8> TDlgRahmenMuster::Prozente() const
{
    return {{{IntInputA, &TRMusterInfo::ProzentA},
             {IntInputB, &TRMusterInfo::ProzentB},
             {IntInputC, &TRMusterInfo::ProzentC},
             {IntInputD, &TRMusterInfo::ProzentD},
             {IntInputE, &TRMusterInfo::ProzentE},
             {IntInputF, &TRMusterInfo::ProzentF},
             {IntInputG, &TRMusterInfo::ProzentG},
             {IntInputH, &TRMusterInfo::ProzentH}}};
}

void TDlgRahmenMuster::Wire()
{
    // Qt emits activated only for a choice by the user, not for setCurrentIndex.
    connect(DBType, &QComboBox::activated, this, [this](int index) {
        if (FLoading) {
            return;
        }
        FBand.Typ = static_cast<quint8>(index);
        // The direction of the drawn shapes depends on the type, so the closed boxes have to be
        // repainted although their own index is unchanged.
        for (QComboBox* box : {CBSteigB, CBSteigD, CBSteigF, CBSteigH}) {
            box->update();
        }
        Changed(true);
    });
    connect(CBDynamisch, &QCheckBox::clicked, this, [this](bool checked) {
        if (!FLoading) {
            FBand.Dynamisch = checked;
            Changed(false);
        }
    });
    const std::pair<TFloatInput*, int TRMusterInfo::*> laengen[] = {{FILaenge, &TRMusterInfo::Laenge},
                                                                    {FIHoeheO, &TRMusterInfo::HoeheO},
                                                                    {FIHoeheU, &TRMusterInfo::HoeheU}};
    for (const auto& [input, member] : laengen) {
        input->OnChangeValue = [this, input, member](QObject*) {
            if (!FLoading) {
                // Turns the shown value into tenths, 12.5 into 125. Rounding is needed because a
                // decimal such as 0.1 is not exact in binary, and a plain cast could lose one
                // tenth.
                FBand.*member = static_cast<int>(Round(input->GetValue() * 10));
                Changed(false);
            }
        };
    }
    for (const auto& [input, member] : Prozente()) {
        // Input and member are captured by value, so the handler does not depend on the temporary
        // array from Prozente.
        input->OnChangeValue = [this, input, member](QObject*) { ProzentChanged(input, member); };
    }
    const std::pair<QComboBox*, quint8 TRMusterInfo::*> steig[] = {{CBSteigB, &TRMusterInfo::SteigB},
                                                                   {CBSteigD, &TRMusterInfo::SteigD},
                                                                   {CBSteigF, &TRMusterInfo::SteigF},
                                                                   {CBSteigH, &TRMusterInfo::SteigH}};
    for (const auto& [box, member] : steig) {
        connect(box, &QComboBox::activated, this, [this, member](int index) {
            if (!FLoading) {
                FBand.*member = static_cast<quint8>(index);
                Changed(true);
            }
        });
    }
}

// The focused input is checked only when the changes are to be taken over; with any other result
// the dialog closes even if that input holds an invalid value. Returning without calling the base
// method keeps the dialog open.
void TDlgRahmenMuster::done(int result)
{
    if (result == mrYes && !ValidateActiveInput(focusWidget())) {
        return;
    }
    QDialog::done(result);
}

bool TDlgRahmenMuster::Execute(TRMusterInfo& band)
{
    TDlgRahmenMuster form;
    form.FBand = band;
    // Needs FBand to be filled already, as the controls are loaded from it.
    form.LoadControls();
    CenterFormOnMainForm(form);
    if (RunModal(form) != mrYes) {
        return false;
    }
    band = form.FBand;
    return true;
}

// Without FLoading, each percentage set here could be tested by ProzentChanged while the other
// inputs still show old values. As the handlers are silent, ShowRest has to be called explicitly.
void TDlgRahmenMuster::LoadControls()
{
    FLoading = true;
    // The clamp picks a row that exists and concerns the display alone; FBand keeps its value
    // until the user chooses another. The same goes for the four shapes below.
    DBType->setCurrentIndex(std::min<int>(FBand.Typ, 3));
    CBDynamisch->setChecked(FBand.Dynamisch);
    FILaenge->SetValue(FBand.Laenge / 10.0);
    for (const auto& [input, member] : Prozente()) {
        input->SetValue(FBand.*member);
    }
    FIHoeheO->SetValue(FBand.HoeheO / 10.0);
    FIHoeheU->SetValue(FBand.HoeheU / 10.0);
    ShowRest();
    CBSteigB->setCurrentIndex(std::min<int>(FBand.SteigB, 10));
    CBSteigD->setCurrentIndex(std::min<int>(FBand.SteigD, 10));
    CBSteigF->setCurrentIndex(std::min<int>(FBand.SteigF, 10));
    CBSteigH->setCurrentIndex(std::min<int>(FBand.SteigH, 10));
    FLoading = false;
}

void TDlgRahmenMuster::ShowRest()
{
    int summe = 0;
    for (const auto& [input, member] : Prozente()) {
        summe += FBand.*member;
    }
    Txt1I->SetCaption(QString::number(100 - summe));
}

// Checks a new percentage before it reaches the band. The sum takes the new value from the input
// and the other seven from FBand, and must lie between 6 and 100, which leaves 0 to 94 for segment
// I. If the others make 80, then 20 is accepted and 25, giving 105, is refused.
void TDlgRahmenMuster::ProzentChanged(TIntInput* input, int TRMusterInfo::*member)
{
    if (FLoading) {
        return;
    }
    int summe = input->GetValue();
    for (const auto& [other, otherMember] : Prozente()) {
        if (other != input) {
            summe += FBand.*otherMember;
        }
    }
    if (summe <= 5 || summe > 100) {
        // Refused: the input goes back to the value it had, without a message.
        FLoading = true;
        // FBand still holds the last accepted value, since it is written only after the check.
        // With FLoading set, a change reported by SetValue returns at the top of this method.
        input->SetValue(FBand.*member);
        FLoading = false;
        return;
    }
    FBand.*member = input->GetValue();
    ShowRest();
    // The schema draws all segments equally wide, so a percentage alters only the preview.
    Changed(false);
}

// Pass true when the type or a transition shape has changed, the only parts of the band that the
// schema shows. update merely queues the repaint, so several calls in a row cost little.
void TDlgRahmenMuster::Changed(bool schema)
{
    if (schema) {
        PnMTypeA->update();
    }
    PaintBox1->update();
}

QImage TDlgRahmenMuster::Vorschau(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(VorschauHintergrund(FBand.Farbe)));
    // A box too small to leave an inner area gets its empty image back before anything is drawn or
    // scaled.
    if (size.isEmpty()) {
        return image;
    }
    // The band is drawn in a fixed area of 600 by 100 with 10 left free above and below, then
    // brought to the requested size by FinishTo. The one FCanvas is reused for each preview, so a
    // drawing must be finished before the next begins.
    FCanvas->BeginDraw(600, 100, 150, VorschauHintergrund(FBand.Farbe));
    DrawRahmenMusterPreview(*FCanvas, TRect{0, 10, 600, 90}, FBand);
    TCanvas ziel(&image);
    FCanvas->FinishTo(ziel, TRect{0, 0, size.width(), size.height()});
    return image;
}

// Paints from back to front: white ground, blue levels, red box borders and then the black
// profile, which would otherwise be crossed by the guide lines.
void TDlgRahmenMuster::PaintSchema(QPainter& painter) const
{
    painter.fillRect(QRect(QPoint(8, 30), QPoint(450, 90)), Qt::white);
    painter.setPen(QPen(Qt::blue, 1));
    for (int y : {kAussen, kBasis, kInnen}) {
        painter.drawLine(10, y, 456, y);
    }
    painter.setPen(QPen(Qt::red, 1));
    // Draws the left borders of the boxes A to I, at 12, 60 and so on to 396; the closing border
    // at 444 follows on its own because it starts lower.
    for (int x = kStart; x <= 396; x += kBox) {
        painter.drawLine(x, 8, x, 123);
    }
    painter.drawLine(444, 29, 444, 123);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    const int b = LevelB(FBand.Typ), f = LevelF(FBand.Typ);
    const auto run = [&painter](int x0, int x1, int y) { painter.drawLine(x0, y, x1, y); };
    // The profile is built from left to right, each piece starting where the last one ended: flat
    // runs for A, C, E, G and I, transitions for B, D, F and H. As in TSteigBox, the last argument
    // is true for the transitions that return to the base.
    run(12, 60, kBasis);
    DrawUebergang(painter, FBand.SteigB, QPointF(60, kBasis), QPointF(108, b), false);
    run(108, 156, b);
    DrawUebergang(painter, FBand.SteigD, QPointF(156, b), QPointF(204, kBasis), true);
    run(204, 252, kBasis);
    DrawUebergang(painter, FBand.SteigF, QPointF(252, kBasis), QPointF(300, f), false);
    run(300, 348, f);
    DrawUebergang(painter, FBand.SteigH, QPointF(348, f), QPointF(396, kBasis), true);
    run(396, 444, kBasis);
}
