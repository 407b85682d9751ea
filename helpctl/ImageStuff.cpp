/*
 * Loads pairs of pictures from a help file into two image lists and gives them to macro-created
 * buttons by name. A macro call splits its arguments and hands them to LoadImage, which puts one
 * picture into each list at the same index and records name and index in a pool. Find leads from a
 * name back to that index. Tool bar buttons carry the index as a property, so AttachToToolbar can
 * set their icons again later. All of this depends on the two lists growing together.
 */
#include "helpctl/ImageStuff.h"

#include "helpctl/ChmStorage.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/HtmlUtils.h"
#include "helpctl/MacroEngine.h"
#include "helpctl/TopPanel.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImgList.h"

#include <QAction>
#include <QToolBar>
#include <QVariant>

#include <optional>

namespace {

// The tool bar's and the buttons' marks of what they show.
constexpr char kAttachedList[] = "ZmkImageList";
// Set on an action, it holds the index of the pair shown; an action without it is left alone by
// AttachToToolbar.
constexpr char kImageIndex[] = "ZmkImageIndex";

std::optional<QImage> loadPicture(const TChmStorage& storage, const QString& file)
{
    TBitmap bitmap;
    // The empty name is tested first, so the bare folder "images/" is never asked for. An empty
    // bitmap counts as a failure like an unreadable file.
    if (file.isEmpty() || !storage.LoadPicture(QStringLiteral("images/") + file, bitmap) || bitmap.Empty()) {
        return std::nullopt;
    }
    return bitmap.ToQImage();
}

template <typename TEntry>
int compareNames(const TEntry* a, const TEntry* b)
{
    // This comparison decides which names are the same entry: "Open" and "OPEN" share one pair.
    return a->Name.compare(b->Name, Qt::CaseInsensitive);
}

// The lists must stand before the pairs: members are constructed in the order of declaration, and
// Buttons and ToolBar keep references to the lists.
struct TImageStore {
    TImageList ButtonNormal{kMacroImageSize, kMacroImageSize};
    TImageList ButtonDisabled{kMacroImageSize, kMacroImageSize};
    TImageList ToolBarNormal{kMacroImageSize, kMacroImageSize};
    TImageList ToolBarHot{kMacroImageSize, kMacroImageSize};
    TButtonImages Buttons{ButtonNormal, ButtonDisabled};
    TToolBarImages ToolBar{ToolBarNormal, ToolBarHot};
};

TImageStore& store()
{
    static TImageStore images;
    return images;
}

// "@" stands for the first file's argument.
template <typename TPairs>
int loadImageMacro(TPairs& pairs, TAcXFrmZmkTopPanel* panel, const QString& a)
{
    // Without a panel or its help file state nothing is loaded, yet the macro returns 1 as it does
    // after a load.
    if (!panel || !panel->State()) {
        return 1;
    }
    const QString firstFile = MacroArgument(1, a);
    const QString firstColor = MacroArgument(2, a);
    QString secondFile = MacroArgument(3, a);
    QString secondColor = MacroArgument(4, a);
    if (secondFile == QLatin1String("@")) {
        secondFile = firstFile;
    }
    if (secondColor == QLatin1String("@")) {
        secondColor = firstColor;
    }
    // LoadImage takes the second colour and file before the first ones, the reverse of the macro's
    // own order; all four have types that would let a mix-up compile.
    pairs.LoadImage(panel->State()->Storage, MacroArgument(0, a), ParseColor(secondColor),
                    ParseColor(firstColor), secondFile, firstFile);
    return 1;
}

}  // namespace

// Only references to the lists are kept, so both lists must outlive this object.
template <typename TEntry>
TImagePairs<TEntry>::TImagePairs(TImageList& first, TImageList& second)
    : FFirst(first), FSecond(second), FEntries(compareNames<TEntry>, true)
{
}

template <typename TEntry>
const TEntry* TImagePairs<TEntry>::FindEntry(const QString& name) const
{
    // The probe is a member that is reused for each search; compareNames reads only its name. As
    // even this const method writes to it, searches in one object must not run at the same time.
    FProbe.Name = name;
    return FEntries.Find(&FProbe);
}

template <typename TEntry>
void TImagePairs<TEntry>::LoadImage(const TChmStorage& storage, const QString& name, TColor secondTransparent,
                                    TColor firstTransparent, const QString& secondFile,
                                    const QString& firstFile)
{
    // The first picture is read before anything is changed, so a failure leaves the lists and
    // entries as they were.
    const std::optional<QImage> first = loadPicture(storage, firstFile);
    if (!first) {
        return;
    }
    const QImage second = loadPicture(storage, secondFile).value_or(*first);
    // A known name keeps its index, so indexes already stored on buttons still lead to this pair.
    if (const TEntry* known = FindEntry(name)) {
        FFirst.ReplacePicture(known->ImageIndex, *first, firstTransparent);
        FSecond.ReplacePicture(known->ImageIndex, second, secondTransparent);
        return;
    }
    auto entry = std::make_unique<TEntry>();
    entry->Name = name;
    // The index comes from the first list alone and holds for the second because each new entry
    // adds exactly one picture to both. Adding to one list only would shift every later pair.
    entry->ImageIndex = FFirst.AddPicture(*first, firstTransparent);
    FSecond.AddPicture(second, secondTransparent);
    FEntries.Add(entry.release());
}

// The member bodies are in this source file, so every entry type used elsewhere must be
// instantiated here or linking fails.
template class TImagePairs<TButtonImage>;
template class TImagePairs<TToolBarImage>;

const TButtonImage& TButtonImages::Find(const QString& name) const
{
    const TButtonImage* entry = FindEntry(name);
    // Callers need no null check here, unlike with the tool bar's Find; an unknown name shows as
    // index -1.
    return entry ? *entry : gNoButtonImage();
}

const TToolBarImage* TToolBarImages::Find(const QString& name) const
{
    return FindEntry(name);
}

QIcon TToolBarImages::PairIcon(int index) const
{
    // Testing the first list is enough, as both hold the same number of pictures.
    const QImage normal = FirstList().Image(index);
    if (normal.isNull()) {
        return QIcon();
    }
    QIcon icon(QPixmap::fromImage(normal));
    // Active is the mode Qt uses while the mouse is over the button.
    icon.addPixmap(QPixmap::fromImage(SecondList().Image(index)), QIcon::Active);
    return icon;
}

bool TToolBarImages::AttachToToolbar(QToolBar& toolbar) const
{
    // The address of the first list serves as the mark. A tool bar without the property reads as
    // 0, which is no list's address, so its first call goes through and a repeated one returns
    // false.
    const auto attached = reinterpret_cast<quintptr>(&FirstList());
    if (toolbar.property(kAttachedList).value<quintptr>() == attached) {
        return false;
    }
    toolbar.setProperty(kAttachedList, QVariant::fromValue(attached));
    toolbar.setIconSize(QSize(kMacroImageSize, kMacroImageSize));
    for (QAction* action : toolbar.actions()) {
        const QVariant index = action->property(kImageIndex);
        if (index.isValid()) {
            action->setIcon(PairIcon(index.toInt()));
        }
    }
    toolbar.update();
    return true;
}

void TToolBarImages::SetButtonImage(QAction& button, const TToolBarImage* image) const
{
    if (!image) {
        // Setting an invalid QVariant removes the dynamic property, so a later AttachToToolbar
        // does not bring the old picture back.
        button.setProperty(kImageIndex, QVariant());
        button.setIcon(QIcon());
        return;
    }
    button.setProperty(kImageIndex, image->ImageIndex);
    button.setIcon(PairIcon(image->ImageIndex));
}

const TButtonImage& gNoButtonImage()
{
    static const TButtonImage none;
    return none;
}

TButtonImages& ButtonImages()
{
    return store().Buttons;
}

TToolBarImages& ToolBarImages()
{
    return store().ToolBar;
}

int LoadButtonImageMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo&, const QString& arguments)
{
    return loadImageMacro(ButtonImages(), panel, arguments);
}

int LoadToolbarImageMacro(TAcXFrmZmkTopPanel* panel, const TMacroInfo&, const QString& arguments)
{
    return loadImageMacro(ToolBarImages(), panel, arguments);
}
