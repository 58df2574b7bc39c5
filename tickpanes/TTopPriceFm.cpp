/*
 * Builds the window's widgets from its Ui form, and topFrame hands out the form's list pane,
 * topList.
 */
#include "tickpanes/TTopPriceFm.h"

#include "tickpanes/topFrame.h"
#include "ui_TTopPriceFm.h"

TTopPriceFm::TTopPriceFm(QWidget *parent) : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TTopPriceFm>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

TTopPriceFm::~TTopPriceFm() = default;

TTopPriceFr *TTopPriceFm::topFrame() const { return m_ui->topList; }
