#pragma once
// A preview of a keyboard style: one row per line of the style's section,
// the function it binds and its shortcut text.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class TRv7ShortCutPreviewFrm;
}
class QTableView;

// The preview's rows, copied from the style's section when it is shown.
class TShortCutPreviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Row
    {
        QString function;
        QString hint;
        QString shortCut;
    };
    explicit TShortCutPreviewModel(QObject *owner = nullptr) : QAbstractTableModel(owner) {}

    void SetRows(QList<Row> rows);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Row> m_rows;
};

class TRv7ShortCutPreviewFrm : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7ShortCutPreviewFrm(QWidget *owner = nullptr);
    ~TRv7ShortCutPreviewFrm() override;

    TFrameRv7Base *Clone() override;

    // Shows the style's section; nothing for an empty name. With "CLIENT
    // APP" "NewShortCutLayout" the functions read as captions (the key name
    // as hint), otherwise as the key names.
    void SetShortCutPreview(const QString &style);

    QTableView *grid() const;
    TShortCutPreviewModel *model() const { return m_model; }

private:
    std::unique_ptr<Ui::TRv7ShortCutPreviewFrm> ui;
    TShortCutPreviewModel *m_model = nullptr;
};
