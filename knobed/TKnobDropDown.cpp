#include "knobed/TKnobDropDown.h"

#include "knobed/KnobDateSync.h"
#include "knobed/KnobText.h"
#include "knobed/TISAlignedEdit.h"
#include "knobed/TPopupTree.h"
#include "platform/FormatSettings.h"

#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

TISKnobEdit::TKnobDropDown::TKnobDropDown(TISKnobEdit &control) : m_control(control) {}

TISKnobEdit::TKnobDropDown::~TKnobDropDown() { Discard(); }

bool TISKnobEdit::TKnobDropDown::Holds(const QWidget *widget) const
{
    return m_tree && widget && (widget == m_tree.get() || m_tree->isAncestorOf(widget));
}

const TKnobNodes *TISKnobEdit::TKnobDropDown::ShownNodes() const
{
    return (m_open && m_tree && m_tree->Model()) ? &m_tree->Model()->Nodes() : nullptr;
}

void TISKnobEdit::TKnobDropDown::Discard()
{
    if (m_tree) {
        m_tree->hide();
        m_tree.reset();
    }
    m_open = false;
}

void TISKnobEdit::TKnobDropDown::Show(const TKnobNode *node)
{
    if (!m_open || !m_tree)
        return;
    m_control.m_downPressed = true; // showing a match is no choice yet
    m_tree->SelectNode(node);
    m_control.m_downPressed = false;
}

void TISKnobEdit::TKnobDropDown::Prepare(TPopupTree *tree)
{
    TISKnobEdit &c = m_control;
    const int index = c.m_current->SectionIndex();
    TISKnobSection *s = c.m_sections->Getsection(index);
    c.OnPrepareDropDown.Fire(&c, index, tree);

    const platform::FormatSettings &fs = platform::GlobalFormatSettings();
    TKnobNodes nodes;
    auto numbers = [&nodes](int from, int to) {
        for (int n = from; n <= to; ++n)
            nodes.Add(QString::number(n));
    };
    bool generated = true;
    switch (s->DataType()) {
    case tdtD: case tdtDD: {
        const QDate today = QDate::currentDate();
        int month = today.month(), year = today.year();
        for (int k = c.SectionCount() - 1; k >= 0; --k) {
            const TISKnobSection *o = c.m_sections->Getsection(k);
            if (IsMonthSection(o->DataType()))
                month = o->ItemIndex();
            else if (IsYearSection(o->DataType()))
                year = o->ItemIndex();
        }
        numbers(1, KnobDateSync::DaysInMonth(month, year));
        break;
    }
    case tdtDDD: for (const QString &n : fs.ShortDayNames) nodes.Add(n); break;
    case tdtDDDD: for (const QString &n : fs.LongDayNames) nodes.Add(n); break;
    case tdtM: case tdtMM: case tdt12H: case tdt12HH: numbers(1, 12); break;
    case tdtMMM: for (const QString &n : fs.ShortMonthNames) nodes.Add(n); break;
    case tdtMMMM: for (const QString &n : fs.LongMonthNames) nodes.Add(n); break;
    case tdt24H: case tdt24HH: numbers(0, 23); break;
    case tdtN: case tdtNN: case tdtS: case tdtSS: numbers(0, 59); break;
    default:
        nodes = s->Items();
        generated = false;
        break;
    }

    TKnobTreeModel::Options options;
    options.columns = std::max(1, s->DropDownColCount());
    options.structureColumn = s->DropDownStructureCol();
    options.checkBoxes = c.m_editorType == tetDropDownCheckList;
    options.colorSwatches = s->DataType() == tdtColor;
    const bool images = s->DataType() == tdtColor || IsImageSection(s->DataType());
    options.images = IsImageSection(s->DataType()) ? c.m_images : nullptr;
    options.separator = s->ItemSeparator();
    for (int k = 0; k < options.columns; ++k)
        options.alignments.push_back(s->GetColAlignment(k));
    tree->SetNodes(nodes, options);

    QTreeView *view = tree->View();
    const bool plain = (c.m_editorType >= tetImage && c.m_editorType <= tetColor)
                       || c.m_editorType == tetDropDownList || c.m_editorType == tetDropDown;
    view->setRootIsDecorated(!plain);
    if (images && c.m_images)
        view->setIndentation(c.m_images->Width);
    else if (options.checkBoxes)
        view->setIndentation(view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4);
    else
        view->setIndentation(3);
    view->setWordWrap(c.m_current->MultiLine());
    tree->SetSizeGrip(c.m_dropDownSized);

    if (const TISKnobSection *first = c.m_sections->Getsection(0)) {
        QPalette pal = view->palette();
        pal.setColor(QPalette::Base, first->Color());
        pal.setColor(QPalette::Text, first->FontColor());
        view->setPalette(pal);
    }

    int treeWidth = c.width();
    if (options.columns > 1) {
        int sum = 0;
        for (int k = 0; k < options.columns; ++k) {
            view->setColumnWidth(k, s->GetColWidth(k));
            sum += s->GetColWidth(k);
        }
        if (nodes.Count() > m_rows)
            sum += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        treeWidth = std::max(treeWidth, sum + 4);
    }
    const int rows = std::min(m_rows, std::max(nodes.Count(), 1));
    tree->resize(treeWidth, tree->HeightForRows(rows));

    if (options.checkBoxes) {
        const auto checked = tree->Model()->SetCheckText(s->Value());
        if (!checked.empty())
            view->scrollTo(tree->Model()->IndexOf(checked.front()));
    } else {
        s->UpdateSelNode();
        const int position = generated ? s->ItemIndex() - s->MinValue()
                                       : (s->SelNode() ? s->Items().PositionOf(s->SelNode()) : -1);
        tree->SelectNode(tree->Model()->Nodes().NodeAt(position));
    }
    tree->Model()->OnToggled = [this] { Toggled(); };
}

void TISKnobEdit::TKnobDropDown::Open()
{
    TISKnobEdit &c = m_control;
    if (!c.m_current || m_open)
        return;
    TISKnobSection *s = c.m_sections->Getsection(c.m_current->SectionIndex());
    if (!s)
        return;
    if (!m_tree) {
        m_tree = std::make_unique<TPopupTree>(&c);
        TPopupTree *tree = m_tree.get();
        QObject::connect(tree, &TPopupTree::rowSelected, tree, [this](int position) { RowSelected(position); });
        QObject::connect(tree, &TPopupTree::controlKey, tree, [this](QKeyEvent *event) {
            m_control.HandleControlKey(event);
        });
        QObject::connect(tree, &TPopupTree::hidden, tree, [this] { Hidden(); });
    }
    m_tree->setFont(c.font());
    s->SetUndoValue();
    const bool wasDown = c.m_downPressed;
    c.m_downPressed = true; // choices shown while opening are no choice yet
    Prepare(m_tree.get());
    c.m_downPressed = wasDown;

    const QPoint topLeft = c.mapToGlobal(QPoint(0, 0));
    QScreen *scr = c.screen() ? c.screen() : QGuiApplication::primaryScreen();
    const QRect area = scr ? scr->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    int y = topLeft.y() + c.height();
    if (y + m_tree->height() > area.bottom() + 1)
        y = topLeft.y() - m_tree->height();
    m_tree->setGeometry(topLeft.x(), y, m_tree->width(), m_tree->height());
    m_open = true;
    m_tree->show();
    c.update();
}

void TISKnobEdit::TKnobDropDown::Close(bool accept)
{
    TISKnobEdit &c = m_control;
    if (!m_open || m_closing)
        return;
    m_closing = true;
    const int index = c.m_current ? c.m_current->SectionIndex() : -1;
    TISKnobSection *s = c.m_sections->Getsection(index);
    if (accept && s)
        c.OnCloseUp.Fire(&c, index, accept, m_tree.get());
    if (s) {
        if (accept) {
            try {
                s->SetInternalValue(c.m_current->text());
            } catch (const knobtext::EConvertError &) {
                s->UndoValue();
            }
            c.SetEditorText(index);
        } else {
            s->UndoValue();
        }
    }
    m_open = false;
    if (m_tree) {
        m_tree->hide();
        // The tree may be closing from one of its own event handlers.
        m_tree.release()->deleteLater();
    }
    m_closing = false;
    if (c.m_current)
        c.m_current->update();
    c.update();
}

void TISKnobEdit::TKnobDropDown::RowSelected(int position)
{
    TISKnobEdit &c = m_control;
    if (c.m_downPressed || m_closing || !c.m_current || position < 0)
        return;
    const int index = c.m_current->SectionIndex();
    TISKnobSection *s = c.m_sections->Getsection(index);
    if (!s)
        return;
    s->SetInternalIndex(position + s->MinValue());
    if (c.m_editorType != tetDropDownCheckList) {
        c.ValidateAndSynchronize(index);
        c.SetEditorText(index);
        c.m_current->update();
    }
}

void TISKnobEdit::TKnobDropDown::Toggled()
{
    TISKnobEdit &c = m_control;
    if (!c.m_current || !m_tree || !m_tree->Model())
        return;
    const int index = c.m_current->SectionIndex();
    TISKnobSection *s = c.m_sections->Getsection(index);
    const QString text = m_tree->Model()->CheckText();
    const int saved = c.m_arranging;
    c.m_arranging = index;
    s->SetInternalValue(text);
    c.m_arranging = saved;
    c.m_current->setText(text);
    c.m_current->update();
}

void TISKnobEdit::TKnobDropDown::Hidden()
{
    if (m_open && !m_closing)
        Close(false);
}
