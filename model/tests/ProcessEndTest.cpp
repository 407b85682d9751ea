// The end of the process, by whatever path, tears the document down without
// touching freed memory: its pictures may die after every static object.
// (Reads of freed memory show under the address checks of the fuzz build.)

#include "media/MediaContext.h"
#include "model/DocumentState.h"
#include "model/FeldFlaeche.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A document made before its first picture, so that the document state is
// the older static object, with an area field and its picture.
void MakeDocumentWithPicture()
{
    ResetMediaContext();
    ResetDocumentState();
    CreateDocument(nullptr);
    GetLayoutCover().Place(0, 0);
    DocState().gFelder->Add(
        std::make_unique<TFeldFlaeche>(GetLayoutCover().GetVorderseite(), 100, 100, nullptr));
}

TEST(ProcessEndTest, ExitWithALiveDocumentEndsCleanly)
{
    EXPECT_EXIT(
        {
            MakeDocumentWithPicture();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
