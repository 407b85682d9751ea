#pragma once

// A field the data-source tests read the medium's title through.

#include "media/DataID.h"
#include "model/DocumentState.h"
#include "model/FeldFactory.h"
#include "model/FeldText.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"

#include <memory>

// A text field on the front bound to the medium's title.
inline TFeldText& AddTitleField()
{
    std::unique_ptr<TFeldBasis> feld = CreateFeldOfKind(ftText, DocState().gLayoutCover->GetVorderseite(),
                                                        200, 200, DocState().gFelder->Preview);
    auto& text = static_cast<TFeldText&>(*feld);
    text.QuellenArt = qaKassInfo;
    text.SetDatenID(FindDataID(0xF104));
    text.IsNew = false;
    DocState().gFelder->Add(std::move(feld));
    return text;
}
