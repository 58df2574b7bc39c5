#pragma once
// A plain frame holding one page host (TEmbeddedWB) that fills it, with one
// operation to load an address. Views that show a web page create one with
// no owner, place it and free it themselves.
//
// Main thread only.
#include <QFrame>
#include <QString>

class TEmbeddedWB;

class TBrowserFrame : public QFrame
{
    Q_OBJECT
public:
    explicit TBrowserFrame(QWidget *owner = nullptr);
    ~TBrowserFrame() override;

    // Every call navigates, also to the address shown now; an empty address
    // loads about:blank.
    void LoadURL(const QString &address);
    // Repaints the page host.
    void Update();

    TEmbeddedWB *Browser() const { return m_browser; }
    QString CurrentURL;
    QString PreviousURL;

private:
    TEmbeddedWB *m_browser = nullptr;
};
