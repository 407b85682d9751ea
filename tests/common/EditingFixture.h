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

    // An area field with its corner at (Left, Top) of the sheet, in the
    // front area unless told.
    static TFeldFlaeche* AddFlaeche(int left, int top, int width = 300, int height = 200,
                                    TLayoutBereich* bereich = nullptr)
    {
        auto feld = std::make_unique<TFeldFlaeche>(bereich ? bereich : Front(), top, left, nullptr);
        feld->Width = width;
        feld->Height = height;
        feld->RecalcRect();
        TFeldFlaeche* raw = feld.get();
        Felder().Add(std::move(feld));
        return raw;
    }
};
