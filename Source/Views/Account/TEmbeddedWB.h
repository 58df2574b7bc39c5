#pragma once
// The page host every view that shows a web page uses: one page of the
// installed web engine (TWebEngine), filling the control. Docking,
// floating and moving the hosting window to another dock site or window
// move the control with its page: nothing is reloaded, the page's scripts
// and its sign-in on the web server stay.
//
// Without a page of an engine (none installed, the engine could not make
// one, or its page process ended before a page had loaded) the control
// shows the address asked for and "Open in browser", which hands an http
// or https address to the desktop's browser. That state is logged once per
// run.
//
// Interface for views: Navigate (every call loads, "" loads about:blank),
// SetSilent (the page's script dialogs show nothing), LocationURL,
// LoadFinished. Pages that ask for a new window open it in the desktop's
// browser.
//
// Main thread only.
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QStackedLayout;
class TWebPageView;

class TEmbeddedWB : public QWidget
{
    Q_OBJECT
public:
    explicit TEmbeddedWB(QWidget *owner = nullptr);
    ~TEmbeddedWB() override;

    void Navigate(const QString &address);
    void SetSilent(bool silent);
    bool Silent() const { return m_silent; }
    // The address last navigated to ("about:blank" for an empty one).
    QString LocationURL() const { return m_address; }

    // A page of an engine shows the pages (false: the address and the
    // button are shown instead).
    bool HasEngine() const { return m_page != nullptr; }
    // The engine's page view; null without an engine.
    TWebPageView *Page() const { return m_page.get(); }
    // The fallback's parts.
    QLabel *AddressLabel() const { return m_addressLabel; }
    QPushButton *OpenButton() const { return m_openButton; }
    // Hands the address to the desktop's browser when it is http or https;
    // false otherwise.
    bool OpenInBrowser();

signals:
    // A page has loaded (ok) or failed to; without an engine, after each
    // Navigate, with false.
    void LoadFinished(bool ok);

protected:
    void changeEvent(QEvent *event) override;

private:
    void WriteTexts();
    void ShowFallback(const QString &why);
    void EngineEnded();

    std::unique_ptr<TWebPageView> m_page;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_fallback = nullptr;
    QLabel *m_addressLabel = nullptr;
    QPushButton *m_openButton = nullptr;
    QLabel *m_note = nullptr;
    QString m_address;
    bool m_silent = false;
    bool m_loadedOnce = false;
};
