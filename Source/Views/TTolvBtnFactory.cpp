/*
 * Makes caption buttons from a fixed table and decides, at each drawing, which image list and hint
 * they show. GetButton copies a table row into a new button and hooks BtnCallBack to it; from then
 * on Paint calls UpdateImage, which calls BtnCallBack, which asks LookOf for the look of the
 * button's ButtonID and Status. A view therefore only changes Status and repaints. Buttons borrow
 * image lists from the single factory, which is never deleted.
 */
#include "Source/Views/TTolvBtnFactory.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/TTolvImageList.h"

#include <QPainter>

#include <iterator>

namespace R = Rv7ResourceLabel;

namespace {

// One row per kind, and the row's position is the kind number. That number differs from buttonId:
// kind 1 makes button 3, kind 2 makes button 2 and kind 19 makes button 17. Inserting or removing
// a row renumbers the kinds after it, so unused kinds keep a placeholder row.
struct Kind
{
    int buttonId;
    int width;
    const char *imageList;
    TResourceText hint;
};

// Kinds 0-22; 11-14 make no button (a null ButtonID of -1).
const Kind kKinds[] = {
    {1, 13, "Unlock", R::Unlock},
    {3, 13, "Show", R::Show},
    {2, 15, "UnlockScrollBar", R::UnlockScrollBar},
    {4, 13, "AMSPrice", R::FivePrice},
    {5, 13, "Enhance1AMS", R::TenPrice},
    {6, 13, "Enhance2AMS", R::TenMinusPrice},
    {7, 15, "HorizontalShow", R::Horizontal},
    {8, 13, "OrderDepth_Combo", R::OrderDepth},
    {9, 13, "Basic_Combo", R::Basic},
    {10, 13, "Distribution_Combo", R::Distribution},
    {11, 13, "Full_Combo", R::Full},
    {-1, 0, nullptr, {}},
    {-1, 0, nullptr, {}},
    {-1, 0, nullptr, {}},
    {-1, 0, nullptr, {}},
    {12, 13, "ExpandForm", R::Maximize},
    {13, 13, "ShowEnterOrder", R::PopUpOrderEnter},
    {14, 13, "ShowVertical", R::Vertical},
    {15, 13, "InputSymbol", R::Input},
    {17, 13, "GoLastPrice", R::GoToLastPrice},
    {18, 13, "SwitchConnection", R::SwitchConnection},
    {19, 13, "ShowExtra", R::ShowExtra},
    {20, 13, "SaveRunTimeLayout", R::SaveRuntimeTemplate},
};

// What a dynamic button shows for its status: the list (nullptr keeps the
// button's own) and the hint (null keeps the button's own).
struct Look
{
    const char *imageList = nullptr;
    TResourceText hint;
};

// Switches on ButtonID, not on kind. Status 1 counts as on and other values as off, except that
// button 3 has a third look for status 2. Codes without a case, such as 4 or 17, get an empty look
// and keep what GetButton gave them.
Look LookOf(int buttonId, int status)
{
    const bool on = status == 1;
    switch (buttonId) {
    case 1:
        return on ? Look{"Lock", R::Lock} : Look{nullptr, R::Unlock};
    case 3:
        if (on)
            return {"Hide", R::Hide};
        if (status == 2)
            return {"ShowPart", R::ShowPart};
        return {nullptr, R::Show};
    case 2:
        return on ? Look{"LockScrollBar", R::LockScrollBar} : Look{nullptr, R::UnlockScrollBar};
    case 7:
        return on ? Look{"HorizontalHide", R::Hide} : Look{nullptr, R::Show};
    case 8:
        // The null hint leaves the button's own text in place; only the image marks the choice.
        return {on ? "ChooseOrderDepth" : "OrderDepth_Combo", {}};
    case 9:
        return {on ? "ChooseBasic" : "Basic_Combo", {}};
    case 10:
        return {on ? "ChooseDistribution" : "Distribution_Combo", {}};
    case 11:
        return {on ? "ChooseFull" : "Full_Combo", {}};
    case 12:
        return on ? Look{"ExpandForm", R::Maximize} : Look{"RestoreForm", R::RestoreDown};
    case 13:
        return on ? Look{"HideEnterOrder", R::DontPopUpOrderEnter} : Look{"ShowEnterOrder", R::PopUpOrderEnter};
    case 14:
        return on ? Look{"HideVertical", R::Horizontal} : Look{"ShowVertical", R::Vertical};
    case 19:
        return on ? Look{"HideExtra", R::HideExtra} : Look{"ShowExtra", R::ShowExtra};
    case 20:
        return {"SaveRunTimeLayout", R::SaveRuntimeTemplate};
    default:
        return {};
    }
}

} // namespace

const TTolvImageList *TTolvButton::UpdateImage()
{
    // A local copy, so a handler's replacement lasts for one drawing and ImageList stays the
    // button's own. That is how button 1 returns to "Unlock" when its status goes from 1 back to
    // 0.
    const TTolvImageList *list = ImageList;
    if (DynamicImage && OnGetImage) {
        // The handler gets a copy of a callable it may replace while it runs.
        const GetImageEvent handler = OnGetImage;
        handler(*this, list);
        // The handler has settled the hint as well; the steps below serve buttons without a
        // dynamic image.
        return list;
    }
    if (!HintText.IsNull())
        Hint = HintText.Fetch();
    if (!CustomHint.isEmpty())
        Hint = CustomHint;
    return list;
}

// State and image numbers are not the same: StateHot is 1 but its image is 2, and StatePressed is
// 2 but its image is 1. Never use State as an index directly.
int TTolvButton::ImageIndex() const
{
    switch (State) {
    case StateHot: return TTolvImageList::HotImage;
    case StatePressed: return TTolvImageList::PressedImage;
    default: return TTolvImageList::NormalImage;
    }
}

void TTolvButton::Paint(QPainter &painter)
{
    if (!Visible)
        return;
    if (const TTolvImageList *list = UpdateImage())
        list->Draw(painter, Position + ImageOffset, ImageIndex());
}

void TTolvButton::Click()
{
    // A copy: the handler may close the view, which frees this button.
    const ClickEvent handler = OnClick;
    if (handler)
        handler(*this);
}

TTolvBtnFactory *TTolvBtnFactory::GetInstanse()
{
    // Allocated and never deleted, so the lists that buttons borrow and the factory pointer in
    // their handlers stay valid even during shutdown.
    static TTolvBtnFactory *instance = new TTolvBtnFactory;
    return instance;
}

TTolvBtnFactory::TTolvBtnFactory() : m_imageLists(MakeCaptionImageLists()) {}

// Defined here, where TTolvImageList is a complete type; the header only declares it, and the
// map's unique_ptr needs the full type to delete it.
TTolvBtnFactory::~TTolvBtnFactory() = default;

const TTolvImageList *TTolvBtnFactory::ImageList(const QString &name) const
{
    const auto it = m_imageLists.find(name);
    return it == m_imageLists.end() ? nullptr : it->second.get();
}

std::unique_ptr<TTolvButton> TTolvBtnFactory::GetButton(int kind) const
{
    // The range test must come first, since it guards the table access after it.
    if (kind < 0 || kind >= int(std::size(kKinds)) || kKinds[kind].buttonId < 0)
        return nullptr;
    const Kind &k = kKinds[kind];
    auto button = std::make_unique<TTolvButton>();
    button->ButtonID = k.buttonId;
    button->Width = k.width;
    button->Height = 13;
    button->ImageOffset = QPoint(0, -1);
    button->State = TTolvButton::StateNormal;
    button->Status = 0;
    button->ImageList = ImageList(QString::fromLatin1(k.imageList));
    button->HintText = k.hint;
    // Fills the hint at once, so it can be read before the first drawing.
    button->Hint = k.hint.Fetch();
    button->DynamicImage = true;
    button->OnGetImage = [this](TTolvButton &b, const TTolvImageList *&list) { BtnCallBack(b, list); };
    return button;
}

void TTolvBtnFactory::BtnCallBack(TTolvButton &button, const TTolvImageList *&imageList) const
{
    if (!button.DynamicImage)
        return;
    const Look look = LookOf(button.ButtonID, button.Status);
    if (look.imageList)
        imageList = ImageList(QString::fromLatin1(look.imageList));
    // Overwrites the stored text, unlike the image list, so a look with a null hint shows
    // whichever text was set last.
    if (!look.hint.IsNull())
        button.HintText = look.hint;
    // Fetched at every drawing, also when the status picks no text of its
    // own: a language switch shows at the next repaint.
    if (!button.HintText.IsNull())
        button.Hint = button.HintText.Fetch();
    if (!button.CustomHint.isEmpty())
        button.Hint = button.CustomHint;
}
