/*
 * Turns a hosted order book into the outstanding-order view.
 */
#include "Source/Views/Orders/TRv7NonCompOrderBook.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"

QString TRv7NonCompOrderBook::GetMenuCaption() const { return Rv7ResourceLabel::NonCompOrderBook.Fetch(); }

void TRv7NonCompOrderBook::SetupHosted(TRv7OrderBookFrm &hosted)
{
    TOrderBookContainerPro *container = hosted.Container();
    if (!container)
        return;
    // Unlike the completed-order book, this one leaves the action panel as the hosted window has
    // it.
    container->SetOrderBookType(2);
}
