#pragma once

// The browse sequences of a help file, from the section "sequenzes" of the
// option file (name, TAB, topic names separated by ","), with the browse
// buttons and the menu entries the top panel shows for them.

#include "helpctl/ObjPool.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;
class TIniStream;
class TTopics;

struct TBrowseSequenz {
    QString Name;
    QStringList Topics;   // in browse order
    int MenuCommand = 0;  // 0 until menu entries are made

    // The topic shown when the sequence's menu entry is chosen.
    QString FirstTopic() const { return Topics.value(0); }
};

class TBrowseSequenzes {
public:
    explicit TBrowseSequenzes(const TIniStream& options);

    bool HideUnused() const { return FHideUnused; }
    // The titles the hints show: those of this help file (else gTopics).
    void SetTopics(const TTopics* topics) { FTopics = topics; }
    const TObjPool<TBrowseSequenz>& Sequences() const { return FSequences; }

    // Shows the sequence of Topic: Caption's text becomes the sequence's
    // name; each button gets the title of its target topic as hint, the
    // topic as help keyword ("HelpKeyword") and is enabled, or neither when
    // there is no target (and, with HideUnused, is hidden). False, changing
    // nothing, when the topic belongs to no sequence.
    bool UpdateButtons(const QString& topic, QWidget& caption, QWidget& next, QWidget& previous,
                       QWidget& start) const;
    // One entry a sequence at the menu's start, command ids from 6300 on.
    void AddMenuItems(QMenu& menu);
    const TBrowseSequenz* FindByCommand(int command) const;

private:
    void BuildIndex();

    bool FHideUnused = false;
    const TTopics* FTopics = nullptr;
    TObjPool<TBrowseSequenz> FSequences;
    QHash<QString, quint32> FIndex;  // lower-case topic: sequence * 65536 + position
};
