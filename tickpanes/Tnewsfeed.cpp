/*
 * Builds the window from its form and hands out the news pane on it, which lives as long as the
 * window.
 */
#include "tickpanes/Tnewsfeed.h"

#include "tickpanes/TnewsfeedFr.h"
#include "ui_Tnewsfeed.h"

Tnewsfeed::Tnewsfeed(QWidget *parent) : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::Tnewsfeed>())
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
}

Tnewsfeed::~Tnewsfeed() = default;

TnewsfeedFr *Tnewsfeed::newsFrame() const { return m_ui->newsFrame; }
