#pragma once
// A one-line edit with a drop-down list embedded at its right edge; the
// edit's text stops short of the list. Enter typed in the edit is swallowed
// (the form around it may still take it as its default button).
#include "tolvlib/tolvEvent.h"

#include <QLineEdit>

class QComboBox;

namespace rv7pack {

class TComboEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int ComboWidth READ ComboWidth WRITE SetComboWidth)

public:
    explicit TComboEdit(QWidget *parent = nullptr);
    ~TComboEdit() override;

    // The list is hidden after creation.
    void setComboVisible(bool visible);
    bool ComboVisible() const { return m_comboVisible; }
    // The width kept for the list at the right edge; 0 unless set.
    int ComboWidth() const { return m_comboWidth; }
    void SetComboWidth(int width);
    QComboBox *Combo() const { return m_combo; }

    // A click on the list; raises OnButtonClick with the edit as sender.
    virtual void ButtonClickHandler(QObject *sender);
    tolvEvent<QObject *> OnButtonClick;

    // 4 border heights, the font's height, a quarter of the smaller of the
    // system font's and the edit font's heights, and 2: the edit is never
    // made lower.
    int GetMinHeight() const;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceCombo();

    QComboBox *m_combo;
    int m_comboWidth = 0;
    bool m_comboVisible = false;
};

} // namespace rv7pack
