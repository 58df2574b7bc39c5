#pragma once
// The small window that shows one quote page: "Auto Resize" fits the window
// to the page, "Change Font With Window" scales the page's text with the
// window; the caption follows the page's symbol.
#include <QWidget>

class QAction;
class QVBoxLayout;
class TAMSPriceFr;

class TAMSPrice : public QWidget
{
    Q_OBJECT
public:
    explicit TAMSPrice(QWidget *parent = nullptr);
    ~TAMSPrice() override;

    TAMSPriceFr *page() const { return m_page; }
    QAction *autoResizeAction() const { return m_autoResize; }
    QAction *fontWithWindowAction() const { return m_fontWithWindow; }

    void setAutoResize(bool on);
    void setChangeFontWithWindow(bool on);

private:
    void FillWithPage(bool fill);
    void FollowPage(QSize size);

    TAMSPriceFr *m_page;
    QVBoxLayout *m_layout;
    QAction *m_autoResize;
    QAction *m_fontWithWindow;
    bool m_sizingToPage = false;
};
