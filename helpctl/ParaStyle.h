#pragma once

// The paragraph style of the HTML editor units, with its optional border.

#include "helpctl/HtmlFontStyles.h"

#include <QtGlobal>

#include <array>
#include <optional>

namespace HtmlEditor {

// The default colour of paragraph styles and borders.
constexpr quint32 DefaultParaColor = 0x20000000;

struct TParaBorder {
    quint8 Kind = 1;
    TSizeRecord Width;
    quint32 Color = DefaultParaColor;
    int Style = 0;
    std::array<TSizeRecord, 4> Sizes{};
    std::array<quint32, 4> Colors{DefaultParaColor, DefaultParaColor, DefaultParaColor, DefaultParaColor};
    std::array<quint8, 4> Bytes{};

    bool operator==(const TParaBorder&) const = default;
};

class TParaStyle {
public:
    std::array<TSizeRecord, 3> Sizes{};
    std::array<quint8, 3> Bytes{0, 0, 1};
    std::array<TSizeRecord, 4> FirstGroup{};
    std::array<TSizeRecord, 4> SecondGroup{};
    std::optional<TParaBorder> Border;
    quint32 Background = DefaultParaColor;
    QString Text;
};

}  // namespace HtmlEditor
