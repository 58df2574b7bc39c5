/*
 * Runs a search dialog that stays open from one search to the next. Enter converts the text if
 * asked and then searches, while the button goes straight to BitBtn1Click. That method sends the
 * trimmed text to the owner's handler or to SearchGrid, warns when nothing matched, scrolls to a
 * grid match and gives the field the focus back. The owner sets the public search fields before
 * Execute, which starts the modal loop unless a responder shared by all instances is set.
 */
#include "Source/Views/Orders/TQuickSearch.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/Colors.h"
#include "tickpanes/RV7Dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

namespace {

// A static inside a function is built on first use, so the responder can be set during the
// start-up of other static objects.
TQuickSearch::TResponder &Responder()
{
    static TQuickSearch::TResponder responder;
    return responder;
}

} // namespace

TQuickSearch::TResponder TQuickSearch::SetResponder(TResponder responder)
{
    // The previous responder is returned so that the caller can put it back afterwards.
    TResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

TQuickSearch::TQuickSearch(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TQuickSearch"));
    setWindowTitle(tr("Search For What"));
    auto *layout = new QHBoxLayout(this);
    m_label = new QLabel(tr("Search For"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(m_label);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    layout->addWidget(m_edit);
    m_search = new QPushButton(tr("Search"), this);
    m_search->setObjectName(QStringLiteral("BitBtn1"));
    // With auto-default on, a focused button would click itself on Enter; off, the key reaches
    // keyPressEvent and takes the same path as from the field.
    m_search->setAutoDefault(false);
    layout->addWidget(m_search);
    connect(m_search, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // The signal also fires on Enter while the field keeps the focus. That case is left to
    // Edit1KeyDown, so the conversion here runs on leaving the field.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        if (!m_edit->hasFocus())
            Edit1Exit();
    });
    move(250, 250);
    // The main window maximised: the dialog stands in its middle.
    for (const QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("TFormMain") && top->isMaximized())
            move(top->geometry().center() - rect().center());
    updateColor();
}

TQuickSearch::~TQuickSearch()
{
    // A dialog freed while shown hides in QDialog's destructor, and the
    // edit losing the focus then must not reach this half-destroyed form.
    disconnect(m_edit, nullptr, this, nullptr);
}

void TQuickSearch::updateColor()
{
    const TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    const auto colour = [&](const char *key) { return config->GetColorValue(scheme, QString::fromLatin1(key)); };
    // A colour of zero counts as not set and leaves the widget's palette as it is.
    const auto paint = [](QWidget *w, QPalette::ColorRole role, platform::TColor c) {
        if (!c)
            return;
        QPalette palette = w->palette();
        palette.setColor(role, platform::ToQColor(c));
        w->setPalette(palette);
    };
    paint(this, QPalette::Window, colour("BackColor"));
    paint(m_edit, QPalette::Base, colour("coEntryInactiveBground"));
    paint(m_edit, QPalette::Text, colour("DataColor"));
    paint(m_search, QPalette::Button, colour("ButtonBackColor"));
    paint(m_search, QPalette::ButtonText, colour("ButtonFontColor"));
    paint(m_label, QPalette::WindowText, colour("TitleFontColor"));
}

void TQuickSearch::SetSearchFormCaption(const QString &text)
{
    m_caption = text;
    setWindowTitle(text);
}

void TQuickSearch::Execute()
{
    if (Responder()) {
        Responder()(*this);
        return;
    }
    exec();
}

QString TQuickSearch::Convertsymbol(const QString &text)
{
    QString symbol = text.trimmed().toUpper();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,4}$"));
    // "700" becomes "00700", while "12345", "AB1" and an empty text stay unpadded.
    if (digits.match(symbol).hasMatch())
        symbol = symbol.rightJustified(5, u'0');
    return symbol;
}

void TQuickSearch::Edit1Exit()
{
    if (ConvertSearchText)
        m_edit->setText(Convertsymbol(m_edit->text()));
}

void TQuickSearch::Edit1KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Converting first makes the search use the padded symbol, not the text as typed.
        Edit1Exit();
        BitBtn1Click();
    } else if (key == Qt::Key_Escape) {
        reject();
    }
}

void TQuickSearch::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // These keys are kept from QDialog, whose own handling of Enter would look for a default
    // button to press.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        Edit1KeyDown(key);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int TQuickSearch::SearchGrid(QTableView &grid, const QString &text)
{
    QAbstractItemModel *model = grid.model();
    QItemSelectionModel *selection = grid.selectionModel();
    if (!model || !selection)
        return -1;
    // An empty text is contained in any cell, so it selects all visible rows.
    const QString wanted = text.trimmed().toUpper();
    QItemSelection rows;
    int topmost = -1;
    const int lastColumn = model->columnCount() - 1;
    // Running from the bottom up leaves the topmost match in the variable last: matches in rows 7
    // and 3 return 3.
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        if (grid.isRowHidden(row))
            continue;
        for (int column = 0; column <= lastColumn; ++column) {
            const QString cell = model->index(row, column).data().toString().trimmed().toUpper();
            if (cell.contains(wanted)) {
                rows.select(model->index(row, 0), model->index(row, lastColumn));
                topmost = row;
                break;
            }
        }
    }
    // One call replaces the selection of the previous search; with no match it clears it.
    selection->select(rows, QItemSelectionModel::ClearAndSelect);
    return topmost;
}

bool TQuickSearch::BitBtn1Click()
{
    const QString text = m_edit->text().trimmed();
    bool found = false;
    int topmost = -1;
    if (UseSearchHandler) {
        // A handler that is not set counts as nothing found. On this path topmost stays -1, so
        // scrolling is left to the handler.
        found = SearchHandler && SearchHandler(nullptr, text);
    } else if (SearchView) {
        topmost = SearchGrid(*SearchView, text);
        found = topmost >= 0;
    }
    if (!found)
        RV7MessageDlg(tr("No Matching Record."), TMsgDlgType::Warning, platform::mbOK, 0);
    if (topmost >= 0 && SearchView) {
        const QModelIndex at = SearchView->model()->index(topmost, 0);
        // A row whose first cell already shows is left in place, so the grid does not jump
        // needlessly.
        if (!SearchView->viewport()->rect().intersects(SearchView->visualRect(at)))
            SearchView->scrollTo(at, QAbstractItemView::PositionAtCenter);
    }
    // With the old text selected, typing the next search replaces it.
    m_edit->setFocus();
    m_edit->selectAll();
    return found;
}
