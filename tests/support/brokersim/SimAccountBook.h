#pragma once
// The trading server's accounts: per user, each with its name in GB18030
// (the bytes as the server sends them; one name of the demo book has a
// trail byte 0x7C, the separator's value), its detail values, bank list,
// balance image and simulated balance image; and per user the cut-loss
// failures. It answers the account queries ("GetMoreAcctInfo",
// "LoadUserAccounts" for one user or a comma list, "LoadAccountBankList")
// and the subscriptions "ACCT_" + account, "ACCTSIM_" + account and
// "cutlossfail_" + user. A fresh book holds the demo site's data; tests
// replace it.
#include <QByteArray>
#include <QHash>
#include <QList>

namespace brokersim {

struct SimAccount {
    QByteArray code;
    QByteArray user;
    // GB18030 bytes.
    QByteArray name;
    int type = 0;
    // The pairs of the balance image after tag 10 ("607|1200|474|300|").
    QByteArray balances;
    // The pairs of the simulated image after tag 10.
    QByteArray simulated;
    // One row of pairs per bank, after tag 10 ("20|B1|21|<name>|").
    QList<QByteArray> banks;
};

struct SimAccountBook {
    QList<SimAccount> Accounts;
    // User → failure rows of pairs ("10|A1|5|2|3|1500|33|10:15:00|").
    QHash<QByteArray, QList<QByteArray>> CutLossFailures;

    static SimAccountBook Demo();
    // The book of the work-mode tests: users bob (B1, B2 named in GB18030,
    // B2's name holding the trail byte 0x7C) and carol (C1), zed (Z1), whom
    // no login may access, and the i-Mode login alice (her account alice).
    static SimAccountBook Tests();
    void Clear() { *this = SimAccountBook(); }
    const SimAccount *Find(const QByteArray &code) const;

    // The rows answering an account query with those pairs; false when the
    // name is none of the three.
    bool Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs, QList<QByteArray> &rows) const;
    // The lines answering the subscription of that topic; false for a topic
    // the book does not hold.
    bool Feed(const QByteArray &topic, QList<QByteArray> &lines) const;

    // A fill moved one of the account's positions: it realised that money
    // and took that much more margin (negative: freed it). The balances
    // follow as a trading server's do:
    //   P&L (607)              += realised
    //   net equity (1503)      += realised (when the account carries it)
    //   I.Margin (604)         += margin taken
    //   M.Margin (606)         += 80% of the margin taken
    //   trading limit (155)    += realised - margin taken
    // so that an account whose figures start as
    //   trading limit = BOD trading limit (185) + P&L - I.Margin
    // keeps them so; the cash balance (156 or 474) and the BOD cash balance
    // (186, which with the P&L makes the NAV the client shows) stay until
    // the day settles. The pairs that changed, after tag 10, in out. False
    // for an account the book does not hold.
    bool Move(const QByteArray &code, double realised, double marginTaken, QByteArray &changed);

    // Lines as the feed sends them, for tests that push more.
    static QByteArray Image(const QByteArray &topic, const QByteArray &code, const QByteArray &pairs);
    static QByteArray Update(const QByteArray &topic, const QByteArray &code, const QByteArray &pairs);
};

} // namespace brokersim
