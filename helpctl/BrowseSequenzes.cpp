/*
 * Turns the option lines into a sorted pool of sequences and a hash that leads from a topic to its
 * place in them. The pool must be filled before BuildIndex runs, because the hash stores pool
 * positions; changing the pool's order later would call for a new index. UpdateButtons goes
 * through the hash to set the browse buttons. AddMenuItems gives the sequences their command ids,
 * by which FindByCommand finds them again.
 */
#include "helpctl/BrowseSequenzes.h"

#include "helpctl/HelpState.h"
#include "helpctl/IniStream.h"
#include "helpctl/TextHelpers.h"
#include "helpctl/Topics.h"

#include <QAction>
#include <QMenu>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace {

constexpr int kFirstMenuCommand = 6300;
const QString kTab = QStringLiteral("\t");

int compareNames(const TBrowseSequenz* a, const TBrowseSequenz* b)
{
    return a->Name.compare(b->Name, Qt::CaseInsensitive);
}

// The line's topic names, one a line as the platform's string list splits them.
QStringList topicsOf(const QString& list)
{
    // A trailing comma adds no topic: "a,b," splits into three parts and the empty last one is
    // dropped. Empty parts in the middle stay, and an empty line still gives one empty name.
    QStringList topics = list.split(QLatin1Char(','));
    if (topics.size() > 1 && topics.last().isEmpty()) {
        topics.removeLast();
    }
    return topics;
}

// A disabled button loses its hint and keyword as well, so no target of the topic shown before
// stays on it.
void setTarget(QWidget& button, const QString& topic, bool enabled, const TTopics* topics)
{
    button.setToolTip(enabled && topics ? topics->GetTitle(topic) : QString());
    button.setProperty("HelpKeyword", enabled ? topic : QString());
    button.setEnabled(enabled);
}

}  // namespace

TBrowseSequenzes::TBrowseSequenzes(const TIniStream& options)
    : FHideUnused(options.ReadFlag(QStringLiteral("globals"), QStringLiteral("HideUnused"), false)),
      FSequences(&compareNames, true)
{
    for (const QString& line : options.ReadSectionValues(QStringLiteral("sequenzes"))) {
        FSequences.Add(std::make_unique<TBrowseSequenz>(
            TBrowseSequenz{TextBeforeChars(line, kTab), topicsOf(TextAfterChars(line, kTab))}));
    }
    BuildIndex();
}

void TBrowseSequenzes::BuildIndex()
{
    FIndex.clear();
    for (int s = 0; s < FSequences.Count(); ++s) {
        const QStringList& topics = FSequences.Items(s)->Topics;
        for (int i = 0; i < topics.size(); ++i) {
            // Position 3 of sequence 2 is stored as 2 * 65536 + 3 = 131075; UpdateButtons gets 2
            // back from the upper 16 bits and 3 from the lower. Positions must therefore stay
            // below 65536. For a topic in several sequences, the last one in pool order wins, as
            // insert replaces the value.
            FIndex.insert(topics[i].toLower(), quint32(s) * 65536 + quint32(i));
        }
    }
}

bool TBrowseSequenzes::UpdateButtons(const QString& topic, QWidget& caption, QWidget& next, QWidget& previous,
                                     QWidget& start) const
{
    const auto found = FIndex.constFind(topic.toLower());
    if (found == FIndex.cend()) {
        return false;
    }
    const TBrowseSequenz& sequence = *FSequences.Items(int(*found >> 16));
    const int position = int(*found & 0xFFFF);
    const int count = int(sequence.Topics.size());
    caption.setProperty("text", sequence.Name);
    // At position 0 there is nothing to go back to, so start and previous are both disabled.
    // Asking value() for position -1 or one past the end gives an empty string instead of failing.
    setTarget(start, sequence.Topics.value(0), position > 0, FTopics ? FTopics : gTopics.get());
    setTarget(previous, sequence.Topics.value(position - 1), position > 0, FTopics ? FTopics : gTopics.get());
    setTarget(next, sequence.Topics.value(position + 1), position < count - 1,
              FTopics ? FTopics : gTopics.get());
    if (FHideUnused) {
        for (QWidget* button : {&start, &previous, &next}) {
            button->setVisible(button->isEnabled());
        }
    }
    return true;
}

void TBrowseSequenzes::AddMenuItems(QMenu& menu)
{
    for (int i = 0; i < FSequences.Count(); ++i) {
        TBrowseSequenz& sequence = *FSequences.Items(i);
        // The id follows the pool position, so the third sequence gets 6302.
        sequence.MenuCommand = kFirstMenuCommand + i;
        auto* item = new QAction(sequence.Name, &menu);
        item->setData(sequence.MenuCommand);
        // The menu's actions are fetched anew in each pass because the last insertion has shifted
        // them. Entry i goes before action i, which puts the sequences in pool order above the
        // entries already there; a null position appends.
        const QList<QAction*> items = menu.actions();
        menu.insertAction(i < items.size() ? items[i] : nullptr, item);
    }
}

const TBrowseSequenz* TBrowseSequenzes::FindByCommand(int command) const
{
    for (const TBrowseSequenz* sequence : FSequences) {
        if (sequence->MenuCommand == command) {
            return sequence;
        }
    }
    return nullptr;
}
