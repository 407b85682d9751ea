#pragma once

// A fresh document for every test: media context and document state made
// anew, the sheet in its default format placed at (0, 0).

#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/LayoutCover.h"

#include <gtest/gtest.h>

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetMediaContext();
        ResetDocumentState();
        CreateDocument(nullptr);
        Cover().Place(0, 0);
    }
    void TearDown() override { ResetDocumentState(); }

    static TLayoutCover& Cover() { return GetLayoutCover(); }
    static TLayoutBereich* Front() { return Cover().GetVorderseite(); }
};
