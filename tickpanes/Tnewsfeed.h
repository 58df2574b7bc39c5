#pragma once
// A window of its own for one news pane. It frees itself when closed.
#include <QWidget>
#include <memory>

class TnewsfeedFr;
namespace Ui {
class Tnewsfeed;
}

class Tnewsfeed : public QWidget
{
    Q_OBJECT
public:
    explicit Tnewsfeed(QWidget *parent = nullptr);
    ~Tnewsfeed() override;

    TnewsfeedFr *newsFrame() const;

private:
    std::unique_ptr<Ui::Tnewsfeed> m_ui;
};
