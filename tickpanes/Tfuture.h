#pragma once
// The small window that shows one futures chain pane, with a dock panel
// below it and one to its right for the panes opened from it.
#include <QWidget>

class QSplitter;
class TfutureFr;

class Tfuture : public QWidget
{
    Q_OBJECT
public:
    explicit Tfuture(QWidget *parent = nullptr);
    ~Tfuture() override;

    TfutureFr *pane() const { return m_pane; }
    QWidget *bottomDockPanel() const { return m_bottom; }
    QWidget *rightDockPanel() const { return m_right; }

    // A control dropped into a dock panel. The bottom panel grows to show
    // the whole control (its height before docking, plus a menu bar's
    // height and 4) when it is lower.
    void DockBottom(QWidget *control);
    void DockRight(QWidget *control);

    // "<exch>,<underlyer list name>," and then the pane's form data.
    QString formData() const;
    void setFormData(const QString &text);

private:
    TfutureFr *m_pane;
    QSplitter *m_splitter;
    QWidget *m_bottom;
    QWidget *m_right;
};
