#pragma once

// One record of an enhanced or a Windows metafile, played on the device
// context. False for a record that the player does not know; it is then
// skipped.

#include <QByteArrayView>

class TGdiPlayer;

bool PlayEmfRecord(TGdiPlayer& player, QByteArrayView record);
bool PlayWmfRecord(TGdiPlayer& player, QByteArrayView record);
