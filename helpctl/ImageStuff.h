#pragma once

// The pictures that help authors give to macro-created buttons: the macros
// LoadButtonImage and LoadToolbarImage name a picture pair stored under
// "images/" in the help file, and the buttons refer to the pair by name. The
// pairs are kept in two image lists of 20 x 20 pixels (normal and second
// pictures; for the tool bar the second ones are shown under the mouse), in
// step, so that an entry's index is valid in both.

#include "helpctl/ObjPool.h"
#include "platform/vcl/Graphics.h"

#include <QIcon>
#include <QString>

class QAction;
class QToolBar;
class TAcXFrmZmkTopPanel;
class TChmStorage;
class TImageList;
struct TMacroInfo;

struct TButtonImage {
    QString Name;
    int ImageIndex = -1;
};
struct TToolBarImage : TButtonImage {};

// The pictures of macro buttons are this size.
inline constexpr int kMacroImageSize = 20;

template <typename TEntry>
class TImagePairs {
public:
    // The lists stay owned by their creator.
    TImagePairs(TImageList& first, TImageList& second);

    TImageList& FirstList() const { return FFirst; }
    TImageList& SecondList() const { return FSecond; }
    // Reads "images/" + each file from the help file. A first picture that
    // cannot be read changes nothing; a missing second one is the first.
    // A known name (without regard to case) gets the new pictures in place.
    void LoadImage(const TChmStorage& storage, const QString& name, TColor secondTransparent,
                   TColor firstTransparent, const QString& secondFile, const QString& firstFile);
    // Forgets the entries; the pictures stay in the lists (later loads append).
    void Clear() { FEntries.Clear(); }
    int Count() const { return FEntries.Count(); }

protected:
    const TEntry* FindEntry(const QString& name) const;

private:
    TImageList& FFirst;
    TImageList& FSecond;
    TObjPool<TEntry> FEntries;
    mutable TEntry FProbe;
};

class TButtonImages : public TImagePairs<TButtonImage> {
public:
    using TImagePairs::TImagePairs;
    // gNoButtonImage (no name, index -1) when the name is unknown.
    const TButtonImage& Find(const QString& name) const;
};

class TToolBarImages : public TImagePairs<TToolBarImage> {
public:
    using TImagePairs::TImagePairs;
    // Null when the name is unknown.
    const TToolBarImage* Find(const QString& name) const;
    // Gives the tool bar the lists' picture size and the pictures of its
    // macro buttons, unless it has them already; whether it did.
    bool AttachToToolbar(QToolBar& toolbar) const;
    // The button shows the pair of Image (normal, and under the mouse); none for null.
    void SetButtonImage(QAction& button, const TToolBarImage* image) const;
    // The icon of the pair at Index; a null icon for a bad index.
    QIcon PairIcon(int index) const;
};

// The shared empty entry.
const TButtonImage& gNoButtonImage();
// gButtonImages and gToolBarImages, with their lists, made on first use.
TButtonImages& ButtonImages();
TToolBarImages& ToolBarImages();

// The macros LoadButtonImage and LoadToolbarImage: 0 name, 1 first file, 2
// its transparent colour, 3 second file ("@": the first), 4 its colour ("@":
// the first one).
int LoadButtonImageMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo& macro, const QString& arguments);
int LoadToolbarImageMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo& macro, const QString& arguments);
