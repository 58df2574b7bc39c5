// The position monitor's close actions: closing the selected sides, the
// symbol's or every position, stop and trailing-stop closes, cancelling
// the account's working orders and the double click on a row.
#include "Source/Views/Account/TRv7PositionMonFrm.h"

void TRv7PositionMonFrm::CloseAvailablePosition() {}

void TRv7PositionMonFrm::ForceClosePosition() {}

void TRv7PositionMonFrm::CloseAndReverse() {}

void TRv7PositionMonFrm::CloseWithStopOrder() {}

void TRv7PositionMonFrm::CloseWithTrailStop() {}

void TRv7PositionMonFrm::ClosePositionOfSymbol() {}

void TRv7PositionMonFrm::CloseAllPosition() {}

void TRv7PositionMonFrm::CancelNonCompOrder() {}

void TRv7PositionMonFrm::GridDoubleClicked(int) {}
