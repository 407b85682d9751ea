#pragma once

// TField: one column of an open table, read from the table's current row.
// A row that is missing (an empty table or range) reads as empty values.

#include "platform/bde/FieldValue.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class TTable;

class TField {
public:
    TField(const TTable& table, int index) : FTable(table), FIndex(index) {}

    const QString& FieldName() const;
    int Index() const { return FIndex; }
    TFieldType DataType() const;
    bool IsBlob() const { return IsBlobType(DataType()); }

    bool IsNull() const;
    // Integer columns as they are, floats rounded, texts converted (EConvertError when
    // they are no number), Booleans 0 or 1; empty values 0.
    std::int32_t AsInteger() const;
    double AsFloat() const;
    // Booleans as they are; numbers true when not 0; texts "True" or "False" (case ignored).
    bool AsBoolean() const;
    // Texts and memos in Unicode, numbers in decimal, Booleans "True" or "False"; empty values empty.
    QString AsString() const;
    // The stored bytes of a blob (a graphic without its picture head), of other columns their bytes.
    QByteArray AsBytes() const;

private:
    const TFieldDef& Def() const;
    const char* Row() const;

    const TTable& FTable;
    int FIndex;
};
