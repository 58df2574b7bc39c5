#pragma once
// The special brokers and the colour each is shown in: Preference
// "DetailSpecialBroker" (the IDs) and "DetailSpecialBrokerColor" (their
// colours, "$%0.8x", in the same order), both comma texts. One row per
// broker: ID edit, colour button, and a check box that marks the row for
// Delete. Add creates rows up to "MaxDetailSpecialBroker" (3 when missing
// or not a number); stored IDs beyond it still get their rows.
//
// Constructing the view converts the older single-broker settings
// ("SpecialBroker" and the scheme's "coSpecialBrokerColor") into the two
// lists and writes both lists back. The preference view creates it; it is
// not a registered view.
//
// Main thread only.
#include "Source/Views/TFrameRv7Base.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Ui {
class TRv7DetailSpecialColor;
}
class QCheckBox;
class QLineEdit;
class QToolButton;
class TColorBtn;

class TRv7DetailSpecialColor : public TFrameRv7Base
{
    Q_OBJECT
public:
    explicit TRv7DetailSpecialColor(QWidget *owner = nullptr);
    ~TRv7DetailSpecialColor() override;

    TBorderIcons GetBorderIcons() const override { return biSystemMenu; }
    QString GetTitleCaption() const override { return tr("Details Color"); }
    bool GetIsDialog() const override { return true; }
    QRect GetDefaultSize() const override { return {0, 0, 350, 139}; }
    bool GetIsSizable() const override { return false; }

    void AddBtnClick();
    void deletebtnClick();
    // Writes both lists; a colour goes with its row's ID only.
    void SaveConfig();

    // The rows, top to bottom (borrowed).
    struct Row {
        QLineEdit *IdEdit = nullptr;
        TColorBtn *ColorButton = nullptr;
        QCheckBox *DeleteMark = nullptr;
    };
    const std::vector<Row> &Rows() const { return m_rows; }
    int MaxBrokers = 3;

    QToolButton *AddButton() const;
    QToolButton *DeleteButton() const;

private:
    void Initialize();
    void InitializeUI(const QStringList &ids, const QStringList &colors);
    void AddRow(const QString &id, platform::TColor color);
    void ClearAll();
    platform::TColor DefaultColor() const;

    std::unique_ptr<Ui::TRv7DetailSpecialColor> ui;
    std::vector<Row> m_rows;
    QString m_scheme;
};
