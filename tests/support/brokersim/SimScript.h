#pragma once
// The broker simulator's scenario files: a protocol transcript to play
// against a client, one step a line.
//
//   # a price feed that wants the session attach first
//   service PRCDDS feed          declare a service on 127.0.0.1 (role: lines,
//                                feed, session, securesession, trading,
//                                ordertrading (a trading server that also
//                                serves the order book's orders, see
//                                SimTradingServer.h), central (see
//                                SimCentralServer.h), ordserver
//                                or orderfeed (SimOrderBook.h); a feed
//                                answers the attach line
//                                "session|0|<id>|13|<login>|" with
//                                "verified|"; a session server answers the
//                                session lines from its user table, a
//                                securesession one over the secured link)
//   connect PRCDDS               wait for one more connection
//   expect PRCDDS open|{sym}|{any}|mode|both|
//                                the next unmatched client line must match;
//                                {any} matches any run of characters, any
//                                other {name} captures one and must agree
//                                with its earlier capture
//   announce CENTRAL INST1 200|ITS=127.0.0.1:{port:ITS}|
//                                a central server announces an instance's
//                                services ({port:NAME}: the port of service
//                                NAME)
//   group PRCDDS HKFE HSI,MHI    a feed answers the group list request
//                                "open|<handle>|HKFE|mode|image|" with the
//                                members (attributes 1400 on) from now on
//   item PRCDDS SPREAD_HKFE_34 73|0.01,0.01|
//                                a feed answers the item request
//                                "open|<handle>|SPREAD_HKFE_34|..." with an
//                                image of the pairs from now on
//   tick PRCDDS 500              a feed moves the prices of every series
//                                opened live every 500 ms from now on (0
//                                stops; see SimFeedTicker.h)
//   send PRCDDS image|{sym}|1|2.5|
//                                the peer sends a line ({name} filled in)
//   silent PRCDDS 200            no client line for 200 ms
//   drop PRCDDS                  close every connection
//   refuse PRCDDS                refuse connects from now on
//   accept PRCDDS                accept connects again
//   wait 100                     let the client run for 100 ms
//   tunnel on                    stand up the HTTP proxy and tunnel server
//                                (see SimHttpTunnel.h) in front of the services
//   tunnel framing chunked 5     reply framing: length, chunked [bytes per
//                                chunk] or nolength (the close ends the body)
//   tunnel split 3               write replies in pieces of 3 bytes
//   tunnel close on              "Proxy-Connection: close" after each reply
//   tunnel fail 502 2            answer the next 2 requests with status 502
//   tunnel drop 1                drop the connection on the next request
//   tunnel hold / tunnel release keep replies back / send them
//   book fill {order} [QTY]      the order book (SimOrderBook.h, services of
//   book partfill {order} QTY    role ordserver and orderfeed) fills the
//   book reject {order}          order (all of the rest without QTY),
//                                fills part of it, or rejects it; {order}
//                                is the number of the last order added
//                                (or any capture)
//   book add add|0|00700|13|alice|...
//                                the book takes a new order as from an
//                                "add|" line (it becomes {order})
//   book refuse 99999 1001 Symbol suspended
//                                "add|" lines of the symbol are refused
//                                with the code and text from now on
//   book refusecancel {order}    the next cancel of the order is refused
//   book generate 2000 DEMO DEMO,DEMO-2
//                                a full book: 2000 orders of the user over
//                                the accounts, six symbols, every state,
//                                work orders with children, with their
//                                sub-orders and trades
//   book churn 200               one live order fills one more lot every
//                                200 ms from now on (0 stops)
//   notice ITS end 50            the trading server ends the session:
//                                "disconnect|39|50|" (the reason code)
//   notice PRCDDS lost           the service goes down and refuses connects;
//   notice PRCDDS restored       it takes them again
//   notice ITS heartbeat 0       the host state on "SUMMARY_ITS" (tag 5: 0
//                                abnormal, 1 normal)
//   notice ITS summary DEMO 1 30 the summary "SUMMARY_DEMO": state 1 of the
//                                states 0 Down and 1 Up, countdown 30
//                                seconds (left out: the countdown stays)
//   notice ITS refresh 6         the intraday refresh item: margin classes
//                                reloaded (a comma list; default 6) now
//   notice ITS exchstatus SEHK 2 the exchange-status item (a trading server
//   notice ORDDDS exchstatus HKFE AHT 1
//                                or an order data feed): the exchange's (or
//                                its sub-market's) state from now on, every
//                                report sent again at once
//   members ITS AEDEMO DEMOMEM,DEMOMEM2
//                                the trading server's login AEDEMO looks
//                                after those members: its member query
//                                ("LoadUserMembers") lists them and its own
//                                circle row ("LoadUserCircleMembers") names
//                                them in tag 200
//
// Blank lines and lines starting with "#" are skipped; keywords compare
// without case; everything after the service name of expect and send is the
// line itself, taken as it stands.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace brokersim {

struct SimStep {
    enum Kind { Service, Connect, Expect, Send, Silent, Drop, Refuse, Accept, Wait, Tunnel, Announce, Book, Group, Item,
                Notice, Tick, GroupAdd, Members };
    Kind kind = Wait;
    QByteArray service;   // every kind but Wait; Tunnel, Book: the action
    QByteArray text;      // Service: the role; Expect: the pattern; Send: the line;
                          // Announce: the instance, a blank, the pairs;
                          // Book: the order; Group, GroupAdd, Members: the name, a blank, the members;
                          // Notice: the action and its values, blank-separated
    int ms = 0;           // Silent, Wait, Tick; Tunnel: the first number
    int count = 1;        // Tunnel: the second number (fail, drop); Book: the quantity (0: the rest)
    int sourceLine = 0;   // 1-based line of the file
};

struct SimScript {
    std::vector<SimStep> steps;
    QString error; // the first fault, "line N: ..."; empty when parsed whole
    bool ok() const { return error.isEmpty(); }
};

// Reads a scenario. Never throws; a fault stops the reading and is named in
// error (with its line number). Services named in `known` exist already
// (a test made them): steps may use them without a service line.
SimScript ParseSimScript(const QByteArray &text, const QList<QByteArray> &known = {});

// Matches a client line against a pattern; captures (from earlier steps and
// this one) live in captures. On a mismatch captures is left as it was.
bool MatchSimPattern(const QByteArray &pattern, const QByteArray &line, QHash<QByteArray, QByteArray> &captures);

// A peer line with every known {name} replaced by its capture; an unknown
// name stays as it is.
QByteArray FillSimLine(const QByteArray &line, const QHash<QByteArray, QByteArray> &captures);

} // namespace brokersim
