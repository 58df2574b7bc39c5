#pragma once
// The alerter of AE-Mode: the plain alerter's handling of orders, sub-orders
// and trades, and the trading server's general errors, which the alert
// control hands on when it has no text of its own for them. Their boxes
// open after the running handler, in turn with the alerter's other boxes.
// Main thread only.
#include "Source/Orders/TAlerter.h"

class TAttrObject;

class TAEAlerter : public TAlerter
{
public:
    explicit TAEAlerter(TOrderSettingReader reader = {}, QObject *parent = nullptr);

    // A general error (attribute 39 its code, 25 its text): nothing for the
    // codes 110, 130 and -2; otherwise a box with the trading server's text
    // of the code, else the session server's, else the message's own.
    void processGeneralErr(const TAttrObject &message);
    // The box text of such a message; empty when nothing shows. The i-Mode
    // alerter shows the same.
    static QString GeneralErrorText(const TAttrObject &message);
};
