#pragma once
// A window of its own for one exchange page pane; its caption is the page
// number after every update. It frees itself when closed.
#include <QWidget>
#include <memory>

class TPageFr;
namespace Ui {
class TPage;
}

class TPage : public QWidget
{
    Q_OBJECT
public:
    explicit TPage(QWidget *parent = nullptr);
    ~TPage() override;

    TPageFr *pageFrame() const;

private:
    std::unique_ptr<Ui::TPage> m_ui;
};
