#pragma once

// The controls that help pages embed as <object classid="clsid:...">. A
// library registers its class id with a factory; the runtime makes one
// control a page load and an OBJECT element when the page first calls it.
// In the page, a proxy in the main world gives every OBJECT element the
// methods of the controls (Init, SetTopicInfo, EndBody, ExecMacro,
// DisplayTopic, Show); it forwards the calls in their order over
// QWebChannel, queued until the channel is up, each with the position of
// the page event during which it was made and a handle of the event's
// source element (zkxControls.element(handle) finds it again). A control's
// own page scripts call it with zkxControls.call(element, method, args); an
// event during which a control was called is marked zkxControlCalled. Calls are
// asynchronous: nothing comes back to the page.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QWebChannel;
class QWebEnginePage;

// The page event during which a page called its control.
struct TPageEvent {
    bool Valid = false;
    int X = 0;  // client pixels
    int Y = 0;
    int Source = -1;  // handle of the source element
};

// What a control gets to know of its page.
struct TPageControlContext {
    QPointer<QWebEnginePage> Page;
    QPointer<QWidget> HelpWindow;
    QPointer<QWidget> StripArea;  // native strips above the page view go here
    QString HelpFile;
    QString ElementId;
};

class IPageControl {
public:
    virtual ~IPageControl() = default;
    // One call of the page; Event is the page event it was made in.
    virtual void Call(const QString& method, const QStringList& arguments, const TPageEvent& event) = 0;
};

using TPageControlFactory = std::function<std::unique_ptr<IPageControl>(const TPageControlContext& context)>;

// Class ids are compared without regard to case, with or without braces.
void RegisterPageControl(const QString& classId, TPageControlFactory factory);
void UnregisterPageControl(const QString& classId);
bool PageControlRegistered(const QString& classId);

// The bridge of one page: made by the runtime for every help window's page.
class TPageControlHost : public QObject {
    Q_OBJECT
public:
    TPageControlHost(QWebEnginePage& page, QWidget* helpWindow, QWidget* stripArea, const QString& helpFile);
    ~TPageControlHost() override;

    // The controls of the page load shown now.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    IPageControl* Control(int instance) const;

    // Called by the page's proxy.
    Q_INVOKABLE void call(const QString& classId, const QString& elementId, int instance,
                          const QString& method, const QStringList& arguments, const QVariantMap& event);

private:
    void PageLoadStarted();
    void DropControls();

    QWebEnginePage& FPage;
    QPointer<QWidget> FHelpWindow;
    QPointer<QWidget> FStripArea;
    QString FHelpFile;
    QWebChannel* FChannel = nullptr;
    std::map<int, std::unique_ptr<IPageControl>> FControls;
    int FCallDepth = 0;         // calls running now (a modal message may run inside)
    bool FDropPending = false;  // a new page load came during a call
};
