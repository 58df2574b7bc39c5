#pragma once
// The trading server's margin simulation engine. A run arrives as lines
// behind "MAM|": "beginsim|" with the run's pairs (455 the run id, 10 the
// account, 13 the user), one "simprice|" or "simtrade|" line per order
// (each carrying the run id in 455), then "endsim|" with the same id. At
// the end of a run the engine books the account's simulated values: its
// balance image with the cash (607) moved by every simulated trade (a buy,
// side 0, pays quantity × price; a sell receives it; a simulated price
// moves nothing), its initial margin (604) raised by every simulated trade
// of a symbol the book has a margin for (quantity × the margin per
// contract; the maintenance margin, 606, by four fifths of that), and the
// run's id (455) and user (13). They become the
// account's "ACCTSIM_" image, sent at once when the client has that item
// open and given to every later opening.
//
// A line of a run that is not the open one, a run of an account the book
// does not hold and an "endsim" without its "beginsim" change nothing and
// are kept in Refused.
#include "tests/support/brokersim/SimAccountBook.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

namespace brokersim {

class SimMarginRunBook
{
public:
    struct Run {
        QByteArray id;
        QByteArray account;
        QByteArray user;
        // The order lines, without "MAM|".
        QList<QByteArray> orders;
        // The pairs of the simulated image it booked.
        QByteArray image;
    };

    // Takes one line the client sent. True when it was a margin simulation
    // line ("MAM|..."), with the lines to answer in replies. The openings
    // and closings of "ACCTSIM_" items are only noted (false), so that the
    // server answers them as before.
    bool Answer(const QByteArray &line, SimAccountBook &accounts, QList<QByteArray> &replies);

    // Initial margin per contract by symbol; the demo's futures.
    QHash<QByteArray, double> ContractMargins{{"HSIZ6", 120000}, {"MHIZ6", 24000}};

    // The runs completed, in order.
    const QList<Run> &Runs() const { return m_runs; }
    // Lines that changed nothing.
    const QList<QByteArray> &Refused() const { return m_refused; }

private:
    void Finish(SimAccountBook &accounts, QList<QByteArray> &replies);

    bool m_open = false;
    Run m_current;
    QList<Run> m_runs;
    QList<QByteArray> m_refused;
    QSet<QByteArray> m_topics;
};

} // namespace brokersim
