#pragma once

// Byte vectors written as lists of numbers, as the file layouts give them.

#include <QByteArray>

#include <initializer_list>

inline QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}
