#pragma once
// A window of its own for one top-20 list ("Top Stocks"). It frees itself
// when closed.
#include <QWidget>
#include <memory>

class TTopPriceFr;
namespace Ui {
class TTopPriceFm;
}

class TTopPriceFm : public QWidget
{
    Q_OBJECT
public:
    explicit TTopPriceFm(QWidget *parent = nullptr);
    ~TTopPriceFm() override;

    TTopPriceFr *topFrame() const;

private:
    std::unique_ptr<Ui::TTopPriceFm> m_ui;
};
