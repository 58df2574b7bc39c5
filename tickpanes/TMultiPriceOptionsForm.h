#pragma once
// The small host window of one option chain pane ("MultiQuote - Options"),
// opened on the futures exchange. Closing it frees it.
#include <QWidget>

class TMultiPriceOptionsFrame;

class TMultiPriceOptionsForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMultiPriceOptionsForm(QWidget *parent = nullptr);
    TMultiPriceOptionsFrame *pane() const { return m_pane; }

private:
    TMultiPriceOptionsFrame *m_pane;
};
