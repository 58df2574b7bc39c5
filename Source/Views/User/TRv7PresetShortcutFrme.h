#pragma once
// The preset panel of the keyboard editors: the keyboard styles of the
// configuration (section "ShortCutStyleName" key "ShortCutStyle", each
// style a section of preset key name = shortcut text), a preview of one
// and the button that replaces the whole keyboard map by it.
//
// Main thread only.
#include "tolvlib/tolvEvent.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class TRv7PresetShortcutFrme;
}
class QComboBox;
class QPushButton;

class TRv7PresetShortcutFrme : public QWidget
{
    Q_OBJECT
public:
    explicit TRv7PresetShortcutFrme(QWidget *owner = nullptr);
    ~TRv7PresetShortcutFrme() override;

    // Fills the styles; the one Preference "KeyBoard" names is selected.
    void Init();
    // Called with the chosen style's lines ("name=shortcut text").
    tolvEvent<const QStringList &> OnStyle;

    void btnApplyStyleClick();
    void btnPreviewClick();

    // The preview window's client size (the older editor's is narrower).
    void SetPreviewSize(QSize size) { m_previewSize = size; }

    QComboBox *cbbStyle() const;
    QPushButton *btnPreview() const;
    QPushButton *btnApplyStyle() const;

private:
    std::unique_ptr<Ui::TRv7PresetShortcutFrme> ui;
    QSize m_previewSize{500, 500};
};
