#pragma once
// The one place an order command line is finished and handed to the
// sender. Builders hand it the line as they built it and the values it
// needs (the route keys, the trader of tag 45); it never reads the line
// back. It adds, in this order:
// - tag 191 with the login's session id, when the login has one;
// - tag 45 with the trader, when one is handed;
// - in the network modes (i-Mode, AE-Mode), tag 510 with the login
//   password and the prefix "ORD|"; the order goes to the trading server
//   (target 3) under the network route. In DB-Mode it goes unchanged to the
//   order server (target 1) under the DB-Mode route.
// A bank balance query gets only tag 510 and the prefix "BANK|" and goes to
// the trading server under the login id, in every mode.
//
// The password is read from the session here, for each line, and never kept;
// nothing else in the order layer reads it. Every log line written here
// shows the line masked once (tolvMaskSecrets); the sender logs what it
// writes the same way.
#include "Source/Orders/TOrderHook.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TOrderLineFinisher
{
public:
    // (line, key, isAccountKey, target) → whether the sender took the line.
    using TSend = TOrderHook<bool(const QByteArray &, const QString &, bool, int)>;

    struct Route {
        QString key;
        bool isAccountKey = true;
    };

    enum class Kind {
        Order,
        BankQuery,
    };

    struct Line {
        // The command line as built; its last field is closed here when it
        // is not, so that the tags appended stay tags.
        QString text;
        Kind kind = Kind::Order;
        // Tag 45, when given.
        std::optional<QString> trader;
        // The sender works in a network mode (i-Mode, AE-Mode): the password
        // and "ORD|" are added and the line goes to the trading server.
        bool networkMode = NetworkMode();
        // Where the order goes in the network modes, and in DB-Mode.
        Route network;
        Route db;
        // Names the line in the log ("Order line", "Combined order line").
        QString what = QStringLiteral("Order line");
    };

    // Whether the running work mode talks to the trading server (i-Mode,
    // AE-Mode).
    static bool NetworkMode();

    // The finished line as it goes on the wire; nullopt when a session
    // value cannot stand on a line (it would split it), after a log line
    // that does not show the value.
    static std::optional<QString> Finish(const Line &line);

    // Finishes the line and hands it to send; true when the sender took it.
    // Nothing bound to send: nothing is sent, logged, false.
    static bool Send(const Line &line, const TSend &send);
};
