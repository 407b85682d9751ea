/*
 * Converts one column of the table's current row to the type asked for. Nothing is cached: each
 * value getter fetches the current record again, so the same object gives new values after the
 * table has moved. Numbers go through DecodeInteger and DecodeFloat, texts and raw bytes through
 * the file's Text and Blob. Empty values turn into 0, false or empty text, so only IsNull tells
 * them from a stored zero.
 */
#include "platform/bde/Field.h"

#include "platform/bde/ParadoxFile.h"
#include "platform/bde/Table.h"
#include "platform/rtl/SysUtils.h"

const TFieldDef& TField::Def() const
{
    return FTable.File().Fields()[std::size_t(FIndex)];
}

const QString& TField::FieldName() const
{
    return Def().Name;
}

TFieldType TField::DataType() const
{
    return Def().DataType;
}

const char* TField::Row() const
{
    // A negative record number stands for no current row; callers must test the null pointer
    // before decoding.
    const int record = FTable.CurrentRecord();
    return record < 0 ? nullptr : FTable.File().Record(record);
}

bool TField::IsNull() const
{
    const char* row = Row();
    if (row == nullptr) {
        return true;
    }
    const TFieldDef& def = Def();
    if (IsBlobType(def.DataType)) {
        // This fetches the whole blob. A graphic that consists of nothing but its 8-byte head
        // counts as empty, since Blob cuts that off.
        return AsBytes().isEmpty();
    }
    if (def.DataType == TFieldType::ftString || def.DataType == TFieldType::ftBytes ||
        def.DataType == TFieldType::ftBCD || def.DataType == TFieldType::ftUnknown) {
        return row[def.Offset] == 0;
    }
    // DecodeFloat passes integer kinds, dates and Booleans on to DecodeInteger, so one call serves
    // all the numeric kinds.
    return !DecodeFloat(row, def).has_value();
}

std::int32_t TField::AsInteger() const
{
    const char* row = Row();
    if (row == nullptr) {
        return 0;
    }
    const TFieldDef& def = Def();
    if (def.DataType == TFieldType::ftString || IsBlobType(def.DataType)) {
        const QString text = AsString();
        // Empty text gives 0 here and does not reach the conversion.
        return text.isEmpty() ? 0 : StrToInt(text);
    }
    if (IsIntegerType(def.DataType)) {
        return std::int32_t(DecodeInteger(row, def).value_or(0));
    }
    return std::int32_t(Round(DecodeFloat(row, def).value_or(0.0)));
}

double TField::AsFloat() const
{
    const char* row = Row();
    if (row == nullptr) {
        return 0.0;
    }
    const TFieldDef& def = Def();
    if (def.DataType == TFieldType::ftString) {
        const QString text = AsString();
        return text.isEmpty() ? 0.0 : StrToFloat(text);
    }
    return DecodeFloat(row, def).value_or(0.0);
}

bool TField::AsBoolean() const
{
    const char* row = Row();
    if (row == nullptr) {
        return false;
    }
    if (Def().DataType == TFieldType::ftString) {
        return SameText(AsString(), QStringLiteral("True"));
    }
    // There is no rounding on this path, so 0.5 is true.
    return AsFloat() != 0.0;
}

QString TField::AsString() const
{
    const char* row = Row();
    if (row == nullptr) {
        return QString();
    }
    const TFieldDef& def = Def();
    switch (def.DataType) {
        case TFieldType::ftString:
        case TFieldType::ftMemo:
        case TFieldType::ftFmtMemo:
            return FTable.File().Text(FTable.CurrentRecord(), FIndex);
        case TFieldType::ftBoolean:
            // An empty Boolean gives empty text, not "False".
            if (const auto value = DecodeInteger(row, def)) {
                return *value != 0 ? QStringLiteral("True") : QStringLiteral("False");
            }
            return QString();
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
            if (const auto value = DecodeFloat(row, def)) {
                return FloatToStr(*value);
            }
            return QString();
        default:
            if (IsIntegerType(def.DataType)) {
                const auto value = DecodeInteger(row, def);
                return value ? IntToStr(*value) : QString();
            }
            return QString::fromLatin1(AsBytes());
    }
}

QByteArray TField::AsBytes() const
{
    // Blob takes the record number as it is, so a missing row must be caught first.
    if (Row() == nullptr) {
        return QByteArray();
    }
    return FTable.File().Blob(FTable.CurrentRecord(), FIndex);
}
