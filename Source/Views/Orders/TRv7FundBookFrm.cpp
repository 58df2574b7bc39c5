/*
 * Points a hosted order book at the fund orders.
 */
#include "Source/Views/Orders/TRv7FundBookFrm.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"

QString TRv7FundBookFrm::GetMenuCaption() const { return Rv7ResourceLabel::FundOrderBook.Fetch(); }

void TRv7FundBookFrm::SetupHosted(TRv7OrderBookFrm &hosted)
{
    TOrderBookContainerPro *container = hosted.Container();
    if (!container)
        return;
    // This selects the book's class, not its type as the completed and outstanding books do; the
    // type is left alone.
    container->SetOrderBookClass(1);
}
