#include "helpctl/TopPanel.h"

#include "helpctl/ComServer.h"
#include "helpctl/HelpFileState.h"
#include "helpctl/HtmlHelpRouting.h"
#include "helpctl/HtmlUtils.h"
#include "helpctl/MsgForm.h"
#include "helpctl/TextHelpers.h"
#include "lib/widgets/ImgButton.h"
#include "lib/widgets/InfoLabel.h"
#include "platform/rtl/Exceptions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLoggingCategory>
#include <QUrl>
#include <QVariant>

Q_LOGGING_CATEGORY(lcTopPanel, "zkx.help.toppanel")

namespace {

// The browse buttons' built-in pictures.
constexpr int kPictureStart = 42;
constexpr int kPicturePrev = 24;
constexpr int kPictureNext = 25;

TImgButton* browseButton(QWidget& parent, const QString& name, const QString& caption, int picture, int x)
{
    auto* button = new TImgButton(&parent);
    button->setObjectName(name);
    button->setText(caption);
    button->SetDefaultImages(true);
    button->SetEnabledIndex(picture);
    button->setGeometry(x, 0, 75, 25);
    return button;
}

}  // namespace

TAcXFrmZmkTopPanel::TAcXFrmZmkTopPanel(const TPageControlContext& context) : FContext(context)
{
    if (FContext.StripArea) {
        BuildStrips(*FContext.StripArea);
    }
}

TAcXFrmZmkTopPanel::~TAcXFrmZmkTopPanel()
{
    delete FPnBrowse.data();
    delete FPnUserButtons.data();
}

void TAcXFrmZmkTopPanel::BuildStrips(QWidget& area)
{
    FPnUserButtons = new QFrame(&area);
    FPnUserButtons->setObjectName(QStringLiteral("PnUserButtons"));
    FPnUserButtons->setFixedHeight(35);
    FPnUserButtons->hide();
    FPnBrowse = new QFrame(&area);
    FPnBrowse->setObjectName(QStringLiteral("PnBrowse"));
    static_cast<QFrame*>(FPnBrowse.data())->setFrameStyle(QFrame::Panel | QFrame::Raised);
    FPnBrowse->setFixedHeight(32);
    FPnBrowse->hide();
    auto* row = new QHBoxLayout(FPnBrowse);
    row->setContentsMargins(8, 3, 8, 3);
    FLbBrowseName = new QLabel(QStringLiteral("Themenreihe:"), FPnBrowse);
    FLbBrowseName->setObjectName(QStringLiteral("LbBrowseName"));
    FTxtBrowseName = new TInfoLabel(FPnBrowse);
    FTxtBrowseName->setObjectName(QStringLiteral("TxtBrowseName"));
    FTxtBrowseName->setMinimumWidth(239);
    auto* buttons = new QWidget(FPnBrowse);
    buttons->setObjectName(QStringLiteral("PnBrowseBtns"));
    buttons->setFixedSize(240, 25);
    FBtnBrowseStart =
        browseButton(*buttons, QStringLiteral("BtnBrowseStart"), QStringLiteral("Anfang"), kPictureStart, 0);
    FBtnBrowsePrev =
        browseButton(*buttons, QStringLiteral("BtnBrowsePrev"), QStringLiteral("Zurück"), kPicturePrev, 80);
    FBtnBrowseNext =
        browseButton(*buttons, QStringLiteral("BtnBrowseNext"), QStringLiteral("Weiter"), kPictureNext, 160);
    FBtnBrowseNext->SetLayout(blGlyphRight);
    for (TImgButton* button : {FBtnBrowseStart, FBtnBrowsePrev, FBtnBrowseNext}) {
        QObject::connect(button, &TImgButton::OnClick, button, [this, button] { BrowseClicked(*button); });
    }
    row->addWidget(FLbBrowseName);
    row->addWidget(FTxtBrowseName, 1);
    row->addWidget(buttons);
    // The browse bar is the bottom strip, the user buttons above it.
    if (QLayout* layout = area.layout()) {
        layout->addWidget(FPnUserButtons);
        layout->addWidget(FPnBrowse);
    }
}

void TAcXFrmZmkTopPanel::Call(const QString& method, const QStringList& arguments, const TPageEvent&)
{
    try {
        if (method == QLatin1String("Init")) {
            Init(arguments.value(0));
        } else if (method == QLatin1String("SetTopicInfo")) {
            SetTopicInfo(arguments.value(0), arguments.value(1));
        } else if (method == QLatin1String("EndBody")) {
            EndBody();
        } else if (method == QLatin1String("DisplayTopic")) {
            DisplayTopic(arguments.value(0), arguments.value(1));
        } else {
            qCWarning(lcTopPanel) << "Die Methode" << method << "gibt es hier nicht";
        }
    } catch (const std::exception& error) {
        qCWarning(lcTopPanel) << method << arguments << "schlug fehl:" << error.what();
    }
}

QString TAcXFrmZmkTopPanel::HelpFilePathOf(const QString& location, const QString& pageHelpFile)
{
    if (QUrl(location).scheme() == QLatin1String("zkxhelp")) {
        return pageHelpFile;
    }
    QString between;
    ExtractBetween(location, QStringLiteral(":"), QStringLiteral("::"), between, 1);
    QString path;
    PercentDecode(between, path);
    return path;
}

QString TAcXFrmZmkTopPanel::TopicLocation(const QString& prefix, const QString& topic, const QString& window)
{
    QString location = topic.endsWith(QLatin1String(".htm"), Qt::CaseSensitive)
                           ? prefix + topic
                           : prefix + QStringLiteral("/html/") + topic + QStringLiteral(".htm");
    if (!window.isEmpty()) {
        location += QLatin1Char('>') + window;
    }
    return location;
}

void TAcXFrmZmkTopPanel::Init(const QString& chmFile)
{
    const QString path = HelpFilePathOf(chmFile, FContext.HelpFile);
    if (path.isEmpty()) {
        throw Exception(QStringLiteral("Der Ort \"%1\" nennt keine Hilfe-Datei").arg(chmFile));
    }
    // Each help file keeps its own state: a second file never uses the first one's.
    FState = &HelpFileStateFor(path);
}

void TAcXFrmZmkTopPanel::SetTopicInfo(const QString& window, const QString& topic)
{
    if (!FState) {
        throw Exception(QStringLiteral("SetTopicInfo vor Init"));
    }
    if (!FState->WindowTypes.contains(window, Qt::CaseInsensitive)) {
        // A page in a window type the option file does not list: the panel stays unset.
        throw Exception(
            QStringLiteral("Der Fenstertyp \"%1\" ist in der Hilfe-Datei nicht aufgeführt").arg(window));
    }
    FWindowType = window;
    FTopic = topic;
    const bool shown = FState->BrowseSequences && FPnBrowse &&
                       FState->BrowseSequences->UpdateButtons(topic, *FTxtBrowseName, *FBtnBrowseNext,
                                                              *FBtnBrowsePrev, *FBtnBrowseStart);
    if (FPnBrowse) {
        FPnBrowse->setVisible(shown);
    }
}

void TAcXFrmZmkTopPanel::EndBody()
{
    if (FTopic.isEmpty()) {
        return;  // without SetTopicInfo the panel has no page to adapt
    }
    if (FState && !FState->ProjectMacrosRun) {
        FState->ProjectMacrosRun = true;
    }
}

void TAcXFrmZmkTopPanel::DisplayTopic(const QString& topic, const QString& window)
{
    if (!FState) {
        throw Exception(QStringLiteral("DisplayTopic vor Init"));
    }
    const QByteArray location = TopicLocation(FState->Prefix, topic, window).toUtf8();
    HtmlHelpRuntime().HtmlHelpA(MsgFormAvailable() ? &MsgForm() : nullptr, location.constData(),
                                HH_DISPLAY_TOPIC, 0);
}

void TAcXFrmZmkTopPanel::BrowseClicked(const TImgButton& button)
{
    const QString topic = button.property("HelpKeyword").toString();
    if (!topic.isEmpty()) {
        DisplayTopic(topic, FWindowType);
    }
}

void RegisterTopPanelClass()
{
    RegisterPageControl(kTopPanelClassId, [](const TPageControlContext& context) {
        return std::make_unique<TAcXFrmZmkTopPanel>(context);
    });
}

namespace {

// ZmkTools offers its panel to the runtime's pages as soon as it is loaded.
const bool kRegistered = (RegisterTopPanelClass(), true);

}  // namespace
