/*
 * Lets scripts in a help page call native controls through the page's OBJECT elements. A script
 * injected into each page adds the control methods to those elements and sends every call over a
 * web channel to TPageControlHost::call(), which makes the control on first use from the factory
 * registered for its class id. Elements are numbered from 0 again on each page load, so the host
 * drops its controls when a load starts. A drop that falls into a running call waits until the
 * outermost call has returned.
 */
#include "platform/htmlhelp/PageControls.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWidget>

Q_LOGGING_CATEGORY(lcPageControls, "zkx.help.controls")

namespace {

// Brings the spellings of a class id to one key: " CLSID:{ABCD-12}" becomes "abcd-12".
// Lower-casing comes before the prefix test so that "CLSID:" is recognised too.
QString normalClassId(QString classId)
{
    classId = classId.trimmed().toLower();
    if (classId.startsWith(QLatin1String("clsid:"))) {
        classId = classId.mid(6);
    }
    classId.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return classId;
}

// Shared by the hosts of all pages and built on first use, so libraries may register while static
// objects are still starting.
QHash<QString, TPageControlFactory>& factories()
{
    static QHash<QString, TPageControlFactory> list;
    return list;
}

// A file that cannot be opened gives an empty string.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The proxy of the page's main world.
const char kProxy[] = R"JS(
(function () {
    'use strict';
    if (window.zkxControls) { return; }
    var queue = [], host = null, elements = [], instances = 0;
    function send(c) { host.call(c[0], c[1], c[2], c[3], c[4], c[5]); }
    function eventInfo() {
        var e = window.event;
        if (!e) { return {}; }
        e.zkxControlCalled = true;
        var source = e.target || e.srcElement;
        var handle = -1;
        if (source && source.nodeType === 1) { elements.push(source); handle = elements.length - 1; }
        return { valid: true, x: e.clientX || 0, y: e.clientY || 0, source: handle };
    }
    function forward(element, method, args) {
        var classId = element.getAttribute('classid') || '';
        if (element.__zkxInstance === undefined) { element.__zkxInstance = instances++; }
        var strings = [];
        for (var i = 0; i < args.length; ++i) { strings.push(args[i] === undefined ? '' : String(args[i])); }
        var c = [classId, element.id || '', element.__zkxInstance, method, strings, eventInfo()];
        if (host) { send(c); } else { queue.push(c); }
    }
    ['Init', 'SetTopicInfo', 'EndBody', 'ExecMacro', 'DisplayTopic', 'Show'].forEach(function (name) {
        HTMLObjectElement.prototype[name] = function () { forward(this, name, arguments); };
    });
    window.zkxControls = {
        element: function (handle) { return elements[handle] || null; },
        // The page scripts of a control reach it with calls of their own.
        call: function (element, method, args) { forward(element, method, args || []); }
    };
    new QWebChannel(qt.webChannelTransport, function (channel) {
        host = channel.objects.zkxHost;
        while (queue.length) { send(queue.shift()); }
    });
}());
)JS";

}  // namespace

// Registering a class id again replaces its factory; controls already made are not touched.
void RegisterPageControl(const QString& classId, TPageControlFactory factory)
{
    factories().insert(normalClassId(classId), std::move(factory));
}

// Stops new controls of the class; those that pages already hold live on until their page load
// ends.
void UnregisterPageControl(const QString& classId)
{
    factories().remove(normalClassId(classId));
}

bool PageControlRegistered(const QString& classId)
{
    return factories().contains(normalClassId(classId));
}

// As a child of the page the host cannot outlive it, which keeps the FPage reference valid.
TPageControlHost::TPageControlHost(QWebEnginePage& page, QWidget* helpWindow, QWidget* stripArea,
                                   const QString& helpFile)
    : QObject(&page), FPage(page), FHelpWindow(helpWindow), FStripArea(stripArea), FHelpFile(helpFile)
{
    FChannel = new QWebChannel(this);
    // The proxy looks the host up under this very name in channel.objects.
    FChannel->registerObject(QStringLiteral("zkxHost"), this);
    page.setWebChannel(FChannel, QWebEngineScript::MainWorld);
    QWebEngineScript proxy;
    proxy.setName(QStringLiteral("zkxControls"));
    // Runs before the page's own scripts, so the methods exist by the time the page calls them. It
    // must share the main world with the page, since it changes the element prototype that the
    // page's scripts use.
    proxy.setInjectionPoint(QWebEngineScript::DocumentCreation);
    proxy.setWorldId(QWebEngineScript::MainWorld);
    proxy.setRunsOnSubFrames(false);
    // The channel library comes first because the proxy creates a QWebChannel as it runs.
    proxy.setSourceCode(fileText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                        QString::fromUtf8(kProxy));
    page.scripts().insert(proxy);
    connect(&page, &QWebEnginePage::loadStarted, this, &TPageControlHost::PageLoadStarted);
}

TPageControlHost::~TPageControlHost() = default;

// Null until the element has made its first call, and again once its page load has ended.
IPageControl* TPageControlHost::Control(int instance) const
{
    const auto found = FControls.find(instance);
    return found == FControls.end() ? nullptr : found->second.get();
}

void TPageControlHost::PageLoadStarted()
{
    // A control whose call is still running (a message box open) goes after it.
    if (FCallDepth > 0) {
        FDropPending = true;
        return;
    }
    DropControls();
}

// The map is emptied by the swap before any control is destroyed, so a destructor that leads back
// to the host finds no half-deleted entries.
void TPageControlHost::DropControls()
{
    FDropPending = false;
    std::map<int, std::unique_ptr<IPageControl>> controls;
    controls.swap(FControls);
    controls.clear();  // newest last is fine: each goes on its own
}

void TPageControlHost::call(const QString& classId, const QString& elementId, int instance,
                            const QString& method, const QStringList& arguments, const QVariantMap& event)
{
    // The instance number alone picks an existing control; class and element id matter only when
    // one is made.
    IPageControl* control = Control(instance);
    if (!control) {
        const auto factory = factories().constFind(normalClassId(classId));
        if (factory == factories().constEnd()) {
            return;  // an OBJECT of another class
        }
        TPageControlContext context{&FPage, FHelpWindow, FStripArea, FHelpFile, elementId};
        std::unique_ptr<IPageControl> made = (*factory)(context);
        // Nothing is stored on failure, so the next call of the element tries the factory again.
        if (!made) {
            qCWarning(lcPageControls)
                << "Das Element" << elementId << "der Klasse" << classId << "konnte nicht angelegt werden";
            return;
        }
        control = made.get();
        FControls.emplace(instance, std::move(made));
    }
    // A call made outside a page event arrives with an empty map and gives Valid false, position
    // 0,0 and source -1. A click at 40,12 on the first recorded element gives true, 40, 12 and 0.
    TPageEvent pageEvent;
    pageEvent.Valid = event.value(QStringLiteral("valid")).toBool();
    pageEvent.X = event.value(QStringLiteral("x")).toInt();
    pageEvent.Y = event.value(QStringLiteral("y")).toInt();
    pageEvent.Source = event.value(QStringLiteral("source"), -1).toInt();
    // Counts nested calls, as a control may open a message box whose event loop delivers more of
    // them. While it is above 0, PageLoadStarted() leaves the controls alone.
    ++FCallDepth;
    try {
        // Exceptions derived from std::exception end here as a log entry, so the count below still
        // goes down and later drops are not held back.
        control->Call(method, arguments, pageEvent);
    } catch (const std::exception& error) {
        qCWarning(lcPageControls) << method << "von" << elementId << "schlug fehl:" << error.what();
    }
    --FCallDepth;
    if (FCallDepth == 0 && FDropPending) {
        DropControls();
    }
}
