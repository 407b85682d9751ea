#pragma once

// Waiting in the tests of real help pages: for the event loop, for a
// condition, and for a script's answer from the page.

#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <functional>

// The event loop runs for Ms milliseconds.
inline void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// True when Condition holds within 15 seconds.
inline bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 300 && !condition(); ++i) {
        wait(50);
    }
    return condition();
}

// The page's answer to Script; an empty value when none comes.
inline QVariant runScript(QWebEnginePage& page, const QString& script)
{
    QVariant result;
    bool done = false;
    page.runJavaScript(script, QWebEngineScript::MainWorld, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    waitFor([&] { return done; });
    return result;
}
