#pragma once

// A fresh document with an empty undo history for the tests that edit the
// sheet's fields and undo their changes.

#include "model/FeldFlaeche.h"
#include "model/Felder.h"
#include "model/UndoStack.h"
#include "model/tests/ModelFixture.h"

#include <memory>

class EditingFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ResetUndoState();
    }
    void TearDown() override
    {
        ResetUndoState();
        ModelFixture::TearDown();
    }

    static TFelder& Felder() { return *DocState().gFelder; }

    // An area field at (X, Y) relative to the corner of the area, the front
    // area unless told.
    static TFeldFlaeche* Add(int x, int y, int w, int h, TLayoutBereich* bereich = nullptr)
    {
        bereich = bereich ? bereich : Front();
        const TRect& area = bereich->GetRect();
        auto feld = std::make_unique<TFeldFlaeche>(bereich, area.Top + y, area.Left + x, nullptr);
        feld->Width = w;
        feld->Height = h;
        feld->RecalcRect();
        TFeldFlaeche* raw = feld.get();
        Felder().Add(std::move(feld));
        return raw;
    }
};
