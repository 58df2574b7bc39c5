// The demo site's positions and members.
#include "tests/support/brokersim/SimPositionBook.h"

namespace brokersim {

SimPositionBook SimPositionBook::Demo()
{
    SimPositionBook book;
    book.Positions = {
        // DEMO as the site opens, before its script's fills: a long stock
        // partly sold today (2000 at the start of the day, 1600 left; the
        // script sells 400 more), a short stock opened today, a future held
        // long and short (the script buys 2 more long), and a short future
        // partly bought back (5, 2 left).
        {"DEMO", "00700", "991|2000|990|0|16|1600|19|0|479|0|480|0|1|375.2|2|0|"},
        {"DEMO", "00005", "991|0|990|0|16|0|19|400|479|0|480|400|1|0|2|46.1|"},
        {"DEMO", "HSIZ6", "991|2|990|0|16|1|19|1|479|0|480|1|1|20000|2|20150|"},
        {"DEMO", "MHIZ6", "991|0|990|5|16|0|19|2|479|0|480|0|1|0|2|20080|"},
        // The master login's sub-accounts, each with a position of its own.
        {"SUB1", "00700", "991|500|990|0|16|500|19|0|479|0|480|0|1|378.6|2|0|"},
        {"SUB2", "HSIZ6", "991|0|990|1|16|0|19|1|479|0|480|0|1|0|2|20040|"},
        // ACC1 (user DEMO): a long stock, a future held both ways and a
        // short future, for the position monitor.
        {"ACC1", "00700", "991|1000|990|0|16|1500|19|0|479|500|480|0|1|375.5|2|0|"},
        {"ACC1", "HSIZ6", "991|2|990|1|16|3|19|2|479|1|480|1|1|19950|2|20100|"},
        {"ACC1", "GCZ6", "991|0|990|0|16|0|19|2|479|0|480|2|1|0|2|2050.5|"},
    };
    // A member firm of its own, so that the login DEMO's own circle query
    // stays unanswered as before; the member monitors ask for it by name.
    // The AE-Mode login AEDEMO is a member too: its trading account and the
    // hedge account its manual hedge entry orders on.
    book.Members = {{"DEMOMEM", "DEMOM1", "DEMOH1", "3330|12|3331|2|3332|1|", ""},
                    {"AEDEMO", "AEDEMOT", "AEDEMOH", "", ""}};
    return book;
}

} // namespace brokersim
