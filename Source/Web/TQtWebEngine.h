#pragma once
// The web engine of the program: Qt WebEngine behind the views' engine
// interface (TWebEngine). One off-the-record profile per run: no cookie,
// cache or sign-in outlives the program. Pages refuse a server whose
// certificate does not check out (logged), open the windows they ask for in
// the desktop's browser, and, when silent, answer their script dialogs with
// nothing.
//
// The engine runs its pages in sandboxed helper processes. The sandbox
// cannot run as root, and the engine ends the whole process when asked to
// make a page as root without its switch (QTWEBENGINE_DISABLE_SANDBOX=1 or
// "--no-sandbox"): so as root without that switch the program installs no
// engine and its pages show their address. The program never turns the
// sandbox off itself.
//
// Main thread only.
#include "Source/Views/Account/TWebEngine.h"

#include <QString>
#include <QStringList>

class QWebEngineProfile;

class TQtWebEngine : public TWebEngine
{
public:
    TQtWebEngine();
    ~TQtWebEngine() override;

    std::unique_ptr<TWebPageView> CreatePage(QWidget *parent) override;

    // Called before the application object is made: the engine shares its
    // drawing contexts with the windows.
    static void PrepareApplication();
    // False, with *why, when the engine may not start in this process (root
    // without the sandbox switch among the environment or arguments).
    static bool MayStart(const QStringList &arguments, QString *why);

private:
    QWebEngineProfile *Profile();

    QWebEngineProfile *m_profile = nullptr;
};
