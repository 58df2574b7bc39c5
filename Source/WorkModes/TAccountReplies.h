#pragma once
// What the work-mode account models read out of the trading server's account
// replies and images, shared by the i-Mode, AE-Mode and simulated models.
// Names travel as double-byte text (code page 54936) whose trail bytes may
// equal "|", so they are cut from the raw reply bytes between the tags
// around them, never from the split line.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <utility>

class TAccount;
class TAccountModel;
class TAttrObject;
class TBankInfo;

namespace accountreplies {

// The names' code page.
constexpr int NameCodePage = 54936;

// The bytes between the first `open` marker and the next `close` marker
// after it, trimmed; false when either marker is missing.
bool CutBetween(const QByteArray &line, QByteArrayView open, QByteArrayView close, QByteArray &out);
// A name of a reply: the bytes between "|<openTag>|" and "|<closeTag>|" of
// the raw line when both are there, otherwise the parsed value of openTag
// (in the servers' code page) with its trailing blanks removed.
QByteArray NameOf(const QByteArray &line, const TAttrObject &reply, int openTag, int closeTag);
// The reply's pairs read again from the raw line with the bytes of each
// name (between "|<open>|" and "|<close>|" of each marker pair) left out, so
// that a name's trail byte 0x7C cannot shift the pairs after it whatever the
// system code page. A line with none of the names gives the reply as parsed.
TAttrObject PairsWithoutNames(const QByteArray &line, const TAttrObject &reply,
                              std::initializer_list<std::pair<int, int>> names);
// Name bytes as text.
QString DecodeName(QByteArrayView name);

// The value as a number: "." is the separator whatever the locale; false
// for an empty or malformed text.
bool ToNumber(const QString &text, double &out);
bool ToInteger(const QString &text, int &out);

// Stores every pair of a balance image into the account through the model's
// UpdateField, then the net equity: tag 1503 when it is a number, else the
// sum of the account's tag-607 and tag-474 values (tag 156 fills 474's).
void ApplyBalanceImage(TAccountModel &model, const TAttrObject &image, TAccount &account);

// The pairs of a balance image or update read straight from the line's
// bytes, for the models that store them by tag: nothing is made of a value
// but what its field keeps. Read takes only lines whose result is the same
// as that of ApplyBalanceImage on the line's attributes: an "image" or
// "update" whose ids are plain decimal numbers, each named once; for any
// other line it answers false, and the caller reads the line's attributes
// instead.
class BalanceLine
{
public:
    // The values read stay views into the line: valid while it lives.
    bool Read(const QByteArray &line);
    // The value of tag 10 when it is the line's first pair (as it nearly
    // always is), else empty: for a caller that looks the account up
    // before the line is read.
    static QByteArrayView LeadingAccount(const QByteArray &line);
    // The value of tag 10; empty when the line has none.
    QByteArrayView Account() const { return m_account; }
    bool NamesAccount() const { return m_namesAccount; }
    // As ApplyBalanceImage: every pair into the account, then the net
    // equity. keyAccount is the account the line's key names, which the
    // attribute object would hold as tag 10 when the line names none.
    void Apply(TAccountModel &model, TAccount &account, const QString &keyAccount) const;

private:
    struct Pair {
        int tag;
        QByteArrayView value;
        // The value read as a number while cutting (isNumber false: not
        // the plain form, read again when stored).
        bool isNumber;
        double number;
    };
    static constexpr int kMaxPairs = 128;
    Pair m_pairs[kMaxPairs];
    int m_count = 0;
    QByteArrayView m_account;
    bool m_namesAccount = false;
};

// One row of a bank-list reply ("image|progress|" + pairs). The name
// (tag 21) is the bytes between its tag and "|452|" after it, so that a
// trail byte 0x7C neither cuts it nor shifts the pairs after it whatever the
// system code page; without that tag after it, the value split at "|" (with
// the double-byte rule of the system code page) stands.
struct BankRow {
    QString account;   // 10
    QString code;      // 20
    QString tag452;    // 452
    QByteArray name;   // 21 as received
    QString tag1450;   // 1450
    QString tag75;     // 75
};
BankRow ParseBankRow(const QByteArray &line);
// Fills a bank entry from a row.
void FillBank(TBankInfo &bank, const BankRow &row);

} // namespace accountreplies
