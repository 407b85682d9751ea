#pragma once

// Writes a compound file of one root storage holding streams (the storage of
// an object that this program embeds): version 3 with 512-byte sectors,
// streams below 4096 bytes in the mini stream, the directory as a balanced
// tree of black entries.

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <vector>

struct TCompoundStream {
    QString Name;  // at most 31 characters
    QByteArray Data;
};

QByteArray WriteCompoundFile(const QUuid& rootClsid, const std::vector<TCompoundStream>& streams);
