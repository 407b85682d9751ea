#pragma once

// A field's record as a layout holds it (its tag first), and a field read
// back from such a record through the factory, which must take all of it.

#include "model/FeldBasis.h"
#include "model/FeldFactory.h"
#include "platform/stream/MemoryStream.h"
#include "platform/stream/Reader.h"
#include "platform/stream/Writer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

inline QByteArray FeldRecord(const TFeldBasis& feld)
{
    TMemoryStream stream;
    TWriter writer(stream);
    feld.Write(writer);
    return stream.Bytes();
}

// Bytes read as a layout of Version; the field must be of kind Feld.
template <typename Feld>
std::unique_ptr<Feld> ReadFeldRecord(const QByteArray& bytes, int version = 12)
{
    TMemoryStream stream(bytes);
    TReader reader(stream);
    reader.SetLayoutVersion(version);
    std::unique_ptr<TFeldBasis> feld = CreateFeldByTag(reader.ReadInteger(), nullptr);
    feld->Read(reader);
    EXPECT_EQ(stream.Remaining(), 0) << version;
    return std::unique_ptr<Feld>(static_cast<Feld*>(feld.release()));
}
