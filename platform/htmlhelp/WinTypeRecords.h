#pragma once

// The window type records the runtime hands out (HH_GET_WIN_TYPE) and takes
// in (HH_SET_WIN_TYPE). A handed-out record belongs to the runtime: it stays
// at its address, refreshed at each request, until the runtime is released.

#include "platform/htmlhelp/HelpWindowType.h"

#include <QHash>

#include <memory>

class THelpWindow;

class TWinTypeRecords {
public:
    TWinTypeRecords();
    ~TWinTypeRecords();

    // The record of Type (Key names it for the runtime's life), filled from
    // the type and, when one is open, its window.
    HH_WINTYPEA* Narrow(const QString& key, const THelpWindowType& type, const THelpWindow* window);
    HH_WINTYPEW* Wide(const QString& key, const THelpWindowType& type, const THelpWindow* window);

    // Base changed by the members a caller's record gives: its texts when
    // set, its numbers by fsValidMembers, and always its notification id.
    static THelpWindowType Merge(const THelpWindowType& base, const HH_WINTYPEA& record);
    static THelpWindowType Merge(const THelpWindowType& base, const HH_WINTYPEW& record);

private:
    template <class Char>
    struct TStore;
    template <class Char>
    static THHWinType<Char>* Fill(TStore<Char>& store, const THelpWindowType& type,
                                  const THelpWindow* window);
    template <class Char>
    static THelpWindowType MergeRecord(const THelpWindowType& base, const THHWinType<Char>& record);

    QHash<QString, std::shared_ptr<TStore<char>>> FNarrow;
    QHash<QString, std::shared_ptr<TStore<wchar_t>>> FWide;
};
