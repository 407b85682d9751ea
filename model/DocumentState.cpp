#include "model/DocumentState.h"

#include "model/FeldBasis.h"
#include "model/Felder.h"
#include "model/LayoutCover.h"

#include <utility>

TDocumentState::TDocumentState() = default;

TDocumentState::~TDocumentState() = default;

namespace {

std::unique_ptr<TDocumentState>& state()
{
    static std::unique_ptr<TDocumentState> current;
    return current;
}

}  // namespace

TDocumentState& DocState()
{
    std::unique_ptr<TDocumentState>& current = state();
    if (!current) {
        current = std::make_unique<TDocumentState>();
    }
    return *current;
}

void ResetDocumentState()
{
    // The old state dies after the new one is in place, so nothing that it
    // frees can reach a half-destroyed state.
    std::unique_ptr<TDocumentState> old = std::exchange(state(), std::make_unique<TDocumentState>());
    old.reset();
}

void CreateDocument(TPageView* preview)
{
    TDocumentState& doc = DocState();
    doc.gLayoutCover = std::make_unique<TLayoutCover>();
    doc.gFelder = std::make_unique<TFelder>(preview);
}

TLayoutCover& GetLayoutCover()
{
    return *DocState().gLayoutCover;
}
