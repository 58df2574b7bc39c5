#pragma once
// The editor of one column of a grid: attribute (from a sample quote),
// caption, alignment, minimum width and decimals. Edits go straight into the
// bound column.
#include "tickpanes/TcolList.h"

#include <QMap>
#include <QWidget>
#include <memory>

namespace Ui {
class TColumnFr;
}
struct TQuoteAttrSource;

// Display names of attribute ids: the name=value lines of section "Map" of
// "tolvAttr.ini" (id = name). Loaded from the file on first use; without it
// there are no names.
QString AttributeDisplayName(int attr);
// Reads the names from an ini file (false when it does not exist; no names then).
bool LoadAttributeNames(const QString &iniFileName);

class TColumnFr : public QWidget
{
    Q_OBJECT
public:
    explicit TColumnFr(QWidget *parent = nullptr);
    ~TColumnFr() override;

    // Offers the attributes of the sample, in its order, as "name - value".
    void setData(const TQuoteAttrSource &sample);
    // Binds a column (nullptr unbinds) and shows its values.
    void setColinfo(Tcolinfo *column);
    Tcolinfo *colinfo() const { return m_column; }

    Ui::TColumnFr &ui() { return *m_ui; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void attrEdited();
    std::unique_ptr<Ui::TColumnFr> m_ui;
    Tcolinfo *m_column = nullptr; // borrowed from its list
    bool m_showing = false;
};
