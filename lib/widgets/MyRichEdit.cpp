/*
 * Gives a QTextEdit the interface of a rich edit control: attribute objects, paragraph formats in
 * twips with a mask of valid fields, and selection by character positions. Reading gathers the
 * formats of the selected blocks or pieces and reports in which fields they agree; writing to a
 * selection runs inside one edit block, so it is one undo step. TMyRichEdit adds RTF as a string,
 * a context menu, a guide line and a link to a ruler, which it informs of width and selection
 * changes and detaches when destroyed.
 */
#include "lib/widgets/MyRichEdit.h"

#include "lib/gui/RtfWriter.h"
#include "lib/widgets/RichParaFormat.h"
#include "platform/rtl/CodePage.h"
#include "platform/stream/MemoryStream.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextList>

#include <cmath>

namespace {

constexpr TConsistentAttributes2 kAllCharAttributes = 0x7FF;
constexpr quint32 kAllParaFields =
    PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_ALIGNMENT | PFM_TABSTOPS | PFM_NUMBERING;

// The attributes in which two character formats differ.
TConsistentAttributes2 Differences(const QTextCharFormat& a, const QTextCharFormat& b)
{
    TConsistentAttributes2 d = 0;
    // Boldness is compared as yes or no: weights 400 and 500 count as equal, 500 and 700 do not.
    if ((a.fontWeight() > QFont::Medium) != (b.fontWeight() > QFont::Medium))
        d |= caBold;
    if (a.background() != b.background())
        d |= caBackColor;
    if (a.foreground() != b.foreground())
        d |= caColor;
    if (a.fontFamilies() != b.fontFamilies())
        d |= caFace;
    if (a.fontItalic() != b.fontItalic())
        d |= caItalic;
    if (a.fontPointSize() != b.fontPointSize())
        d |= caSize;
    if (a.fontStrikeOut() != b.fontStrikeOut())
        d |= caStrikeOut;
    // Qt keeps both in one property, so superscript beside normal text makes the subscript flag
    // inconsistent too.
    if (a.verticalAlignment() != b.verticalAlignment())
        d |= caSubscript | caSuperscript;
    if (a.underlineStyle() != b.underlineStyle())
        d |= caUnderline;
    return d;
}

quint8 TabKindOf(QTextOption::TabType type)
{
    switch (type) {
        case QTextOption::CenterTab:
            return 1;
        case QTextOption::RightTab:
            return 2;
        case QTextOption::DelimiterTab:
            return 3;
        default:
            return 0;
    }
}

QTextOption::TabType TabTypeOf(quint8 kind)
{
    static const QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                 QTextOption::RightTab, QTextOption::DelimiterTab};
    // An unknown kind becomes a left tab instead of reading past the table.
    return kind < 4 ? types[kind] : QTextOption::LeftTab;
}

TParaFormat2 FormatOf(const QTextBlock& block, int ppi)
{
    const QTextBlockFormat bf = block.blockFormat();
    TParaFormat2 format;
    format.Mask = kAllParaFields;
    format.Alignment = AlignmentOf(bf);
    // Qt stores the margin of the whole block and a first-line indent relative to it; the format
    // stores where the first line starts and how much further in the others are. A margin of 720
    // twips with a text indent of -360 gives Offset 360 and StartIndent 360.
    format.Offset = PixelsToTwips(-bf.textIndent(), ppi);
    format.StartIndent = PixelsToTwips(bf.leftMargin(), ppi) - format.Offset;
    format.RightIndent = PixelsToTwips(bf.rightMargin(), ppi);
    if (const QTextList* list = block.textList())
        format.Numbering = list->format().style() == QTextListFormat::ListDecimal ? nsNumber : nsBullet;
    // Qt's tab stops have no leader, so leaders are kept in a block property of their own, index
    // for index with the tabs. Where that list is shorter the leader is 0.
    const QList<int> leaders = bf.property(RtfTabLeadersProperty).value<QList<int>>();
    const QList<QTextOption::Tab> tabs = bf.tabPositions();
    for (qsizetype i = 0; i < tabs.size(); ++i)
        format.Tabs.push_back(TabEntry(PixelsToTwips(tabs[i].position, ppi), TabKindOf(tabs[i].type),
                                       static_cast<quint8>(i < leaders.size() ? leaders[i] : 0)));
    return format;
}

quint32 FieldDifferences(const TParaFormat2& a, const TParaFormat2& b)
{
    quint32 d = 0;
    if (a.Alignment != b.Alignment)
        d |= PFM_ALIGNMENT;
    if (a.StartIndent != b.StartIndent)
        d |= PFM_STARTINDENT;
    if (a.Offset != b.Offset)
        d |= PFM_OFFSET;
    if (a.RightIndent != b.RightIndent)
        d |= PFM_RIGHTINDENT;
    if (a.Numbering != b.Numbering)
        d |= PFM_NUMBERING;
    if (a.Tabs != b.Tabs)
        d |= PFM_TABSTOPS;
    return d;
}

// The blocks the selection touches, in order.
std::vector<QTextBlock> SelectedBlocks(const QTextCursor& cursor)
{
    const QTextDocument* document = cursor.document();
    // The block holding the end position counts as touched even when the selection stops at its
    // first character. Without a selection both ends lie in the same block, so the result is that
    // one block; GetParaFormat relies on getting at least one.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    std::vector<QTextBlock> blocks;
    for (QTextBlock b = document->findBlock(cursor.selectionStart()); b.isValid(); b = b.next()) {
        blocks.push_back(b);
        if (b == last)
            break;
    }
    return blocks;
}

// A run of text with one character format, from From up to but not including To, in document
// positions.
struct TPiece {
    int From;
    int To;
    QTextCharFormat Format;
};

std::vector<TPiece> SelectedPieces(const QTextCursor& cursor)
{
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    std::vector<TPiece> pieces;
    for (const QTextBlock& block : SelectedBlocks(cursor)) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragments are clipped to the selection: one covering 10 to 20 under a selection of
            // 15 to 30 gives 15 to 20. Paragraph breaks belong to no fragment, so selecting just a
            // break gives no pieces.
            const int from = std::max(fragment.position(), start);
            const int to = std::min(fragment.position() + fragment.length(), end);
            if (from < to)
                pieces.push_back(TPiece{from, to, fragment.charFormat()});
        }
    }
    return pieces;
}

}  // namespace

TCustomRichEdit2::TCustomRichEdit2(QWidget* parent)
    : QTextEdit(parent),
      FScreenPPI(logicalDpiY()),
      FSelAttributes(*this, TTextAttributes2::akSelection),
      FDefAttributes(*this, TTextAttributes2::akDefault),
      FParagraph(*this),
      FLines(*this)
{
    // Pasting and dropping by the user bring in plain text; formats enter through code.
    setAcceptRichText(false);
    // A caret move without a selection raises only the second signal, while one selecting step can
    // raise both, so listeners must cope with repeated calls.
    connect(this, &QTextEdit::selectionChanged, this, [this] { SelectionChange(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    connect(this, &QTextEdit::textChanged, this, &TCustomRichEdit2::OnChange);
}

TCustomRichEdit2::~TCustomRichEdit2() = default;

// The same object is returned each time, refreshed by the call, so values read through an earlier
// reference may change. The two getters below work alike.
TTextAttributes2& TCustomRichEdit2::GetSelAttributes()
{
    FSelAttributes.Refresh();
    return FSelAttributes;
}

TTextAttributes2& TCustomRichEdit2::GetDefAttributes()
{
    FDefAttributes.Refresh();
    return FDefAttributes;
}

TParaAttributes2& TCustomRichEdit2::GetParagraph()
{
    FParagraph.Refresh();
    return FParagraph;
}

void TCustomRichEdit2::SelectionChange()
{
    emit OnSelectionChange();
}

TParaFormat2 TCustomRichEdit2::GetParaFormat() const
{
    const std::vector<QTextBlock> blocks = SelectedBlocks(textCursor());
    TParaFormat2 format = FormatOf(blocks.front(), FScreenPPI);
    // The values stay those of the first block; the mask loses each field in which a later block
    // differs. Two blocks that differ only in their tabs clear PFM_TABSTOPS, though Tabs still
    // holds those of the first.
    for (size_t i = 1; i < blocks.size(); ++i)
        format.Mask &= ~FieldDifferences(format, FormatOf(blocks[i], FScreenPPI));
    return format;
}

void TCustomRichEdit2::SetParaFormat(const TParaFormat2& format)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    QTextList* list = nullptr;
    for (const QTextBlock& block : SelectedBlocks(cursor)) {
        // StartIndent and Offset together make Qt's left margin, so the block's present values
        // fill in whichever one the mask leaves out. Setting only Offset to 360 on a block with
        // StartIndent 360 gives a margin of 720 and a first-line indent of -360.
        TParaFormat2 now = FormatOf(block, FScreenPPI);
        QTextBlockFormat bf = block.blockFormat();
        if (format.Mask & PFM_ALIGNMENT) {
            static const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                       Qt::AlignJustify};
            // The table is indexed by Alignment, so 2 centres the block; the mask of 3 keeps the
            // index within its four entries.
            bf.setAlignment(alignments[format.Alignment & 3]);
        }
        if (format.Mask & PFM_STARTINDENT)
            now.StartIndent = format.StartIndent;
        if (format.Mask & PFM_OFFSET)
            now.Offset = format.Offset;
        bf.setLeftMargin(TwipsToPixels(now.StartIndent + now.Offset, FScreenPPI));
        bf.setTextIndent(TwipsToPixels(-now.Offset, FScreenPPI));
        if (format.Mask & PFM_RIGHTINDENT)
            bf.setRightMargin(TwipsToPixels(format.RightIndent, FScreenPPI));
        if (format.Mask & PFM_TABSTOPS) {
            QList<QTextOption::Tab> tabs;
            QList<int> leaders;
            for (const quint32 entry : format.Tabs) {
                const TRtfTabStop stop = TabStopOf(entry);
                if (stop.Kind > 3)
                    continue;  // bar tabs: the RTF of the fields has no word for them
                tabs.append(QTextOption::Tab(TwipsToPixels(stop.Position, FScreenPPI), TabTypeOf(stop.Kind),
                                             QChar(',')));
                // Appended in step with the tabs, after the skip above, so that equal indexes
                // still belong together when FormatOf reads them.
                leaders.append(stop.Leader);
            }
            bf.setTabPositions(tabs);
            bf.setProperty(RtfTabLeadersProperty, QVariant::fromValue(leaders));
        }
        QTextCursor blockCursor(block);
        // The format was read with the block's old list membership in it, so it must be set before
        // the list changes below, which it would otherwise revert.
        blockCursor.setBlockFormat(bf);
        if (format.Mask & PFM_NUMBERING) {
            if (QTextList* old = block.textList())
                old->remove(block);
            if (format.Numbering == nsNone)
                continue;
            // The first block creates the list and later ones join it, so three selected
            // paragraphs count 1, 2, 3 instead of each starting at 1.
            if (list) {
                list->add(block);
            } else {
                QTextListFormat listFormat;
                listFormat.setStyle(format.Numbering == nsNumber ? QTextListFormat::ListDecimal
                                                                 : QTextListFormat::ListDisc);
                // The list adds no indent of its own; the paragraph margins alone place the text.
                listFormat.setIndent(0);
                list = blockCursor.createList(listFormat);
            }
        }
    }
    cursor.endEditBlock();
    // Changing a list need not move the cursor, so no Qt signal can be relied on and the listeners
    // are told here.
    if (format.Mask & PFM_NUMBERING)
        SelectionChange();
}

QTextCharFormat TCustomRichEdit2::GetSelectionFormat(TConsistentAttributes2& consistent) const
{
    consistent = kAllCharAttributes;
    // A fragment holds only the properties set on it. Each one is therefore merged over the
    // defaults before comparing; otherwise an unset size and the same size set explicitly would
    // count as different.
    QTextCharFormat format = GetDefaultFormat();
    const QTextCursor cursor = textCursor();
    const std::vector<TPiece> pieces = cursor.hasSelection() ? SelectedPieces(cursor) : std::vector<TPiece>();
    // With no selection, or only a paragraph break selected, the format for the next typed text is
    // returned, with every attribute consistent.
    if (pieces.empty()) {
        format.merge(currentCharFormat());
        return format;
    }
    format.merge(pieces.front().Format);
    for (size_t i = 1; i < pieces.size(); ++i) {
        QTextCharFormat other = GetDefaultFormat();
        other.merge(pieces[i].Format);
        consistent &= ~Differences(format, other);
    }
    return format;
}

void TCustomRichEdit2::ChangeSelectionFormat(const std::function<void(QTextCharFormat&)>& change)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format = currentCharFormat();
        change(format);
        setCurrentCharFormat(format);
        return;
    }
    cursor.beginEditBlock();
    // Each piece is changed on its own, so making a red and a blue piece bold keeps both colours.
    // The pieces are gathered beforehand, because formatting can split or join the fragments;
    // their positions stay valid, as no text is added or removed.
    for (TPiece& piece : SelectedPieces(cursor)) {
        QTextCursor part(document());
        part.setPosition(piece.From);
        part.setPosition(piece.To, QTextCursor::KeepAnchor);
        change(piece.Format);
        part.setCharFormat(piece.Format);
    }
    cursor.endEditBlock();
}

QTextCharFormat TCustomRichEdit2::GetDefaultFormat() const
{
    const QFont font = document()->defaultFont();
    QTextCharFormat format;
    format.setFontFamilies(QStringList{font.family()});
    // A font sized in pixels reports a point size of -1; 12 is used then.
    format.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : 12);
    format.setFontWeight(font.weight());
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    format.setFontStrikeOut(font.strikeOut());
    // Merged last, so properties set through ChangeDefaultFormat win over the document font. It
    // also carries what a QFont cannot, such as colours.
    format.merge(FDefaultFormat);
    return format;
}

void TCustomRichEdit2::ChangeDefaultFormat(const std::function<void(QTextCharFormat&)>& change)
{
    QTextCharFormat format = GetDefaultFormat();
    change(format);
    FDefaultFormat = format;
    document()->setDefaultFont(format.font());
    QPalette colours = palette();
    // No brush means no colour was chosen, so the text colour goes back to that of the application
    // palette.
    if (format.foreground().style() == Qt::NoBrush)
        colours.setColor(QPalette::Text, QPalette().color(QPalette::Text));
    else
        colours.setColor(QPalette::Text, format.foreground().color());
    setPalette(colours);
}

bool TCustomRichEdit2::Modified() const
{
    return document()->isModified();
}

void TCustomRichEdit2::SetModified(bool value)
{
    document()->setModified(value);
}

void TCustomRichEdit2::Clear()
{
    clear();
    SetModified(false);
}

int TCustomRichEdit2::SelStart() const
{
    return textCursor().selectionStart();
}

void TCustomRichEdit2::SetSelStart(int value)
{
    QTextCursor cursor = textCursor();
    // characterCount includes the final paragraph separator: "abc" counts 4 and allows positions 0
    // to 3. Moving without KeepAnchor drops the selection, so SelStart has to be set before
    // SelLength.
    cursor.setPosition(std::clamp(value, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

int TCustomRichEdit2::SelLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TCustomRichEdit2::SetSelLength(int value)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    // A length beyond the end stops at the end. A negative one selects backwards: from 5 with -2
    // the selection covers 3 to 5, and SelStart then reads 3.
    cursor.setPosition(std::clamp(start + value, 0, document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString TCustomRichEdit2::SelText() const
{
    QString text = textCursor().selectedText();
    // A paragraph break is one position in the document but two characters here, so a selected
    // "a", break, "b" has SelLength 3 and a text of 4 characters.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

TMyRichEdit::TMyRichEdit(QWidget* parent) : TCustomRichEdit2(parent)
{
    resize(185, 89);
    document()->setDocumentMargin(1);
    // Without scroll bars the text area fills the whole inner width, which SetTextWidth counts on.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The Tab key leaves the field instead of inserting a tab character.
    setTabChangesFocus(true);
}

TMyRichEdit::~TMyRichEdit()
{
    // The ruler can outlive the edit, so it is told to drop its pointer.
    if (FRuler)
        FRuler->SetAssociate(nullptr);
}

namespace {

// Loads or saves RTF whatever the PlainText setting, which it restores.
class TRtfScope {
public:
    // The old setting is read in the initialiser list, before the body switches it off. The
    // destructor restores it, also when loading or saving throws.
    explicit TRtfScope(TRichEditStrings& lines) : FLines(lines), FPlainText(lines.PlainText())
    {
        lines.SetPlainText(false);
    }
    ~TRtfScope() { FLines.SetPlainText(FPlainText); }
    TRtfScope(const TRtfScope&) = delete;
    TRtfScope& operator=(const TRtfScope&) = delete;

private:
    TRichEditStrings& FLines;
    const bool FPlainText;
};

}  // namespace

QString TMyRichEdit::GetRTFText() const
{
    // Lines is needed non-const because the scope changes PlainText for a moment; the setting is
    // back when the function returns.
    auto& lines = const_cast<TMyRichEdit*>(this)->Lines();
    const TRtfScope scope(lines);
    TMemoryStream stream;
    lines.SaveToStream(stream);
    return AnsiToUnicode(stream.Bytes());
}

void TMyRichEdit::SetRTFText(const QString& rtf)
{
    const TRtfScope scope(Lines());
    TMemoryStream stream(UnicodeToAnsi(rtf));
    Lines().LoadFromStream(stream);
    // Loading starts a new history, so undo cannot bring back the text before it.
    document()->clearUndoRedoStacks();
}

void TMyRichEdit::SetTransparent(bool value)
{
    FTransparent = value;
    // Both the viewport's automatic fill and the Base colour would hide what lies behind.
    // Switching back takes Base from the application palette, not a colour set earlier on this
    // edit.
    viewport()->setAutoFillBackground(!value);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, value ? QColor(Qt::transparent) : QPalette().color(QPalette::Base));
    setPalette(colours);
}

int TMyRichEdit::ClientWidth() const
{
    return contentsRect().width();
}

void TMyRichEdit::SetTextWidth(int millimetres)
{
    // Rounded up so the text width is not cut short: 160 mm at 96 pixels per inch is 604.7, so
    // 605. The width outside the contents is added, plus 2 for the document margin of 1 on either
    // side.
    const int pixels = static_cast<int>(std::ceil(millimetres * ScreenPPI() / 25.4));
    resize(width() - ClientWidth() + pixels + 2, height());
    if (FRuler)
        FRuler->SetTextWidth(ClientWidth());
}

TRichParaFormat* TMyRichEdit::Ruler() const
{
    return FRuler;
}

void TMyRichEdit::SetRuler(TRichParaFormat* ruler)
{
    FRuler = ruler;
}

QMenu* TMyRichEdit::PopupMenu() const
{
    return FPopupMenu;
}

void TMyRichEdit::SetPopupMenu(QMenu* menu)
{
    FPopupMenu = menu;
}

QMenu* TMyRichEdit::GetPopupMenu()
{
    // A menu set by the caller takes precedence; without one the built-in menu appears.
    return FPopupMenu ? FPopupMenu.data() : DefaultMenu();
}

QMenu* TMyRichEdit::DefaultMenu()
{
    if (FDefaultMenu)
        return FDefaultMenu;
    // Built on first use and owned by the edit. UpdateMenuItems addresses the entries by position,
    // separators included, so a change of order here needs the same change there.
    FDefaultMenu = new QMenu(this);
    FDefaultMenu->setObjectName(QStringLiteral("RichEditDefaultPopup"));
    FDefaultMenu->addAction(QStringLiteral("&Rückgängig"), this, &QTextEdit::undo);
    FDefaultMenu->addSeparator();
    FDefaultMenu->addAction(QStringLiteral("&Auschneiden"), this, &QTextEdit::cut);
    FDefaultMenu->addAction(QStringLiteral("&Kopieren"), this, &QTextEdit::copy);
    FDefaultMenu->addAction(QStringLiteral("&Einfügen"), this, &QTextEdit::paste);
    FDefaultMenu->addAction(QStringLiteral("&Löschen"), this, [this] { textCursor().removeSelectedText(); });
    FDefaultMenu->addSeparator();
    FDefaultMenu->addAction(QStringLiteral("Alles &markieren"), this, &QTextEdit::selectAll);
    connect(FDefaultMenu, &QMenu::aboutToShow, this, &TMyRichEdit::UpdateMenuItems);
    return FDefaultMenu;
}

void TMyRichEdit::UpdateMenuItems()
{
    const QList<QAction*> items = FDefaultMenu->actions();
    const bool selected = textCursor().hasSelection();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    // Positions 1 and 6 are the separators; 0 is undo, 2 to 5 are cut, copy, paste and delete, and
    // 7 selects all.
    items[0]->setEnabled(document()->isUndoAvailable());
    items[2]->setEnabled(selected);
    items[3]->setEnabled(selected);
    // The clipboard may offer no data object at all. Text is what counts, since rich text is not
    // accepted.
    items[4]->setEnabled(clip && clip->hasText());
    items[5]->setEnabled(selected);
    items[7]->setEnabled(!document()->isEmpty());
}

void TMyRichEdit::contextMenuEvent(QContextMenuEvent* event)
{
    GetPopupMenu()->popup(event->globalPos());
    event->accept();
}

void TMyRichEdit::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_Minus) {
        // Ctrl and minus insert a soft hyphen (U+00AD), which marks a place where a word may be
        // broken. It replaces any selected text.
        textCursor().insertText(QString(QChar(0xAD)));
        event->accept();
        return;
    }
    TCustomRichEdit2::keyPressEvent(event);
}

void TMyRichEdit::SelectionChange()
{
    TCustomRichEdit2::SelectionChange();
    if (FRuler)
        FRuler->update();
}

void TMyRichEdit::SetGuideLine(int x)
{
    if (x == FGuideLine)
        return;
    FGuideLine = x;
    // The whole viewport is repainted, so the line also vanishes from its old place. A negative x
    // hides it.
    viewport()->update();
}

void TMyRichEdit::paintEvent(QPaintEvent* event)
{
    // The text is painted first so the line lies over it. The painter opens on the viewport, since
    // that is the widget a scroll area draws its contents on.
    TCustomRichEdit2::paintEvent(event);
    if (FGuideLine < 0)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(FGuideLine, 0, FGuideLine, viewport()->height());
}
