/*
 * Opens a top-level window that deletes itself on closing and is filled edge to edge by one option
 * chain pane, which is started on the HKFE exchange.
 */
#include "tickpanes/TMultiPriceOptionsForm.h"

#include "tickpanes/TMultiPriceOptionsFrame.h"

#include <QCoreApplication>
#include <QVBoxLayout>

TMultiPriceOptionsForm::TMultiPriceOptionsForm(QWidget *parent)
    : QWidget(parent, Qt::Window), m_pane(new TMultiPriceOptionsFrame(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("MultiPriceOptionsForm", "MultiQuote - Options"));
    resize(870, 279);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pane);
    m_pane->setExch(QStringLiteral("HKFE"));
}
