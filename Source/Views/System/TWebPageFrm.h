#pragma once
// The base of the views that show one configured web page in a browser
// frame filling the view: the contact page, the online help and the
// closing-date notice. The prototype has no browser; each opened view (a
// clone) makes its own.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QPointer>

class TBrowserFrame;

class TWebPageFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TWebPageFrm(QWidget *owner = nullptr);
    ~TWebPageFrm() override;

    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    TFormPosition GetParentFormPosition() const override { return TFormPosition::MainFormCenter; }
    std::uint8_t GetFrameCategory() const override { return 11; }

    // Null on the prototype.
    TBrowserFrame *BrowserFrame() const { return m_browser; }

    // A "CLIENT APP" setting.
    static QString AppValue(const QString &key);

protected:
    // Places the browser frame over the area (the whole view when null).
    void CreateBrowser(QWidget *area = nullptr);
    // A single-instance page: the one view every opening shows (its window
    // lets it go when it closes, and the next opening takes it again), made
    // on the first; the prototype frees it.
    template <typename T>
    TFrameRv7Base *LiveClone()
    {
        if (!m_live) {
            auto *view = new T(nullptr);
            view->CreateBrowser();
            m_live = view;
        }
        return m_live.data();
    }

private:
    TBrowserFrame *m_browser = nullptr;
    QPointer<TWebPageFrm> m_live;
};
