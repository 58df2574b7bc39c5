/*
 * Turns a hosted order book into the completed-order view.
 */
#include "Source/Views/Orders/TRv7CompOrderBook.h"

#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"

QString TRv7CompOrderBook::GetMenuCaption() const { return Rv7ResourceLabel::CompOrderBook.Fetch(); }

void TRv7CompOrderBook::SetupHosted(TRv7OrderBookFrm &hosted)
{
    TOrderBookContainerPro *container = hosted.Container();
    if (!container)
        return;
    container->SetOrderBookType(1);
    // Hidden at once; later, type 1 makes handleShowHideBtn in TRv7OrderBookFrm keep the panel
    // hidden.
    container->ButtonPanel()->hide();
}
