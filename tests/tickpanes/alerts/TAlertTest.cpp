#include "tickpanes/TAlert.h"

#include <gtest/gtest.h>

TEST(TAlert, FitAlertCases)
{
    struct Step {
        const char *last;
        int result;
    };
    struct Case {
        double high, low;
        std::vector<Step> steps;
        bool highReached, lowReached;
    };
    const Case cases[] = {
        {10, 0, {{"10", alHigh}, {"9.99", alNone}}, true, false},
        {0, 0, {{"10", alNone}, {"0.01", alNone}}, false, false},
        {10, 12, {{"11", alHigh}}, true, false},
        {12, 10, {{"9", alLow}}, false, true},
        {12, 10, {{"10", alLow}, {" 12 ", alHigh}}, true, true},
        // No last price (nothing traded yet, or not a number) reaches no limit.
        {12, 10, {{"", alNone}, {"abc", alNone}}, false, false},
    };
    for (const Case &c : cases) {
        TAlert a;
        a.high = c.high;
        a.low = c.low;
        for (const Step &s : c.steps)
            EXPECT_EQ(a.fitAlertLast(s.last), s.result) << c.high << "/" << c.low << " last " << s.last;
        EXPECT_EQ(a.highReached, c.highReached);
        EXPECT_EQ(a.lowReached, c.lowReached);
    }
}
