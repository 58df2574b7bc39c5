#pragma once
// The trading server's margin simulation engine. A run arrives as lines
// behind "MAM|": "beginsim|" with the run's pairs (455 the run id, 10 the
// account, 13 the user), one "simprice|" or "simtrade|" line per order
// (each carrying the run id in 455), then "endsim|" with the same id. At
// the end of a run the engine fills every simulated trade, in the order
// sent, on a copy of the account and of its positions, through the fill
// the server books for real (Fill): the position moves by the trade's side,
// quantity (4), price (3) and open/close instruction (12), and the balances
// by what that realised and the margin it took or freed, so that P&L (607),
// I.Margin (604), M.Margin (606), the trading limit (155, 472) and net
// equity (1503) come out as the account's would after those fills. A
// simulated price moves nothing. The copy's balances with the run's id
// (455) and user (13) become the account's "ACCTSIM_" image, sent at once
// when the client has that item open and given to every later opening;
// the account itself and its positions stay as they are.
//
// A line of a run that is not the open one, a run of an account the book
// does not hold and an "endsim" without its "beginsim" change nothing and
// are kept in Refused.
#include "tests/support/brokersim/SimAccountBook.h"
#include "tests/support/brokersim/SimPositionBook.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>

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

    // Books one trade ("TRADE_" pairs: 10 account, 0 symbol, 11 side, 4
    // quantity, 3 price) with its open/close instruction on the books given,
    // as the server books a fill.
    using Fill = std::function<void(SimAccountBook &accounts, SimPositionBook &positions,
                                    const QHash<QByteArray, QByteArray> &trade, int openClose)>;

    // Takes one line the client sent. True when it was a margin simulation
    // line ("MAM|..."), with the lines to answer in replies. The openings
    // and closings of "ACCTSIM_" items are only noted (false), so that the
    // server answers them as before. A run's trades go through fill on
    // copies of the account (from accounts) and of its positions.
    bool Answer(const QByteArray &line, SimAccountBook &accounts, const SimPositionBook &positions, const Fill &fill,
                QList<QByteArray> &replies);

    // The runs completed, in order.
    const QList<Run> &Runs() const { return m_runs; }
    // Lines that changed nothing.
    const QList<QByteArray> &Refused() const { return m_refused; }

private:
    void Finish(SimAccountBook &accounts, const SimPositionBook &positions, const Fill &fill,
                QList<QByteArray> &replies);

    bool m_open = false;
    Run m_current;
    QList<Run> m_runs;
    QList<QByteArray> m_refused;
    QSet<QByteArray> m_topics;
};

} // namespace brokersim
