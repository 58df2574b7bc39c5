#pragma once
// The order principal types as a drop-down list: "Not Specify", "Client",
// "House", "RT" for the codes 0, 11, 12 and 13.
#include <QComboBox>

namespace rv7pack {

class TPrincipalSelect : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    explicit TPrincipalSelect(QWidget *parent = nullptr);

    // 0 for "Not Specify" and for no selection.
    int Value() const;
    // A code other than 11, 12 and 13 selects "Not Specify".
    void SetValue(int code);
};

} // namespace rv7pack
