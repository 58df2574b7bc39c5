#pragma once
// The web engine behind every page a view shows (TEmbeddedWB). The views
// know only this interface; the program installs an engine at its start
// (Qt WebEngine, Source/Web), tests install the real one or a fake. With no
// engine installed a page host shows the address and a button that opens it
// with the desktop's browser.
//
// An engine hands out page views: widgets that navigate, answer the page's
// script dialogs and report when a page has loaded or when the engine's
// page process has ended. A page view lives as long as its widget's owner
// keeps it; moving its widget to another parent (docking, floating, another
// window) keeps the page, its scripts' state and its sign-in.
//
// Main thread only.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

class TWebPageView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TWebPageView() override;

    // The widget that shows the page (owned by the page view).
    virtual QWidget *Widget() const = 0;
    // Every call loads, also the address shown now.
    virtual void Navigate(const QUrl &url) = 0;
    // Silent: the page's script dialogs (alert, confirm, prompt) are answered
    // with nothing and show no box.
    virtual void SetSilent(bool silent) = 0;
    virtual bool Silent() const = 0;
    virtual QUrl Url() const = 0;
    // Runs a script in the page; done gets its value (tests and views that
    // read a page's state).
    virtual void RunScript(const QString &script, std::function<void(const QVariant &)> done) = 0;

signals:
    void LoadFinished(bool ok);
    // The engine's page process ended (crashed or killed); the page is gone.
    void EngineEnded();
};

class TWebEngine
{
public:
    TWebEngine() = default;
    virtual ~TWebEngine();
    TWebEngine(const TWebEngine &) = delete;
    TWebEngine &operator=(const TWebEngine &) = delete;

    // A new page view whose widget has the given parent; null when the
    // engine cannot make one.
    virtual std::unique_ptr<TWebPageView> CreatePage(QWidget *parent) = 0;

    // The engine pages are made by; null when none is installed.
    static TWebEngine *GetInstance();
    // Installs an engine (borrowed; nullptr removes it); returns the old one.
    static TWebEngine *SetInstance(TWebEngine *engine);
    // Why none is installed, for the log ("no web engine" unless set).
    static void SetAbsentReason(const QString &why);
    static QString AbsentReason();
};
