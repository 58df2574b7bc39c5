#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimPairs.h"

#include "tests/support/EventLoop.h"
#include "tests/support/SqlScript.h"
#include "tests/support/brokersim/SimClock.h"

#include <QTime>

namespace brokersim {

namespace {
const QByteArray kAttachPrefix = QByteArrayLiteral("session|0|");

// The key the items hold for a stock code spelt the other way ("700" for
// "00700", "00700" for "700"); empty when they hold neither or it is no code.
QByteArray StockCodeTwin(const QHash<QByteArray, QByteArray> &items, const QByteArray &key)
{
    bool number = false;
    const qlonglong code = key.toLongLong(&number);
    if (!number || code <= 0 || code > 99999)
        return QByteArray();
    const QByteArray plain = QByteArray::number(code);
    const QByteArray padded = plain.rightJustified(5, '0');
    for (const QByteArray &twin : {plain, padded})
        if (twin != key && items.contains(twin))
            return twin;
    return QByteArray();
}

// Attribute pairs "id|value|..." with the given ones laid over: a given id
// takes its new value where it stood, a new id goes at the end.
QByteArray MergedPairs(const QByteArray &held, const QByteArray &given)
{
    if (held.isEmpty())
        return given;
    QList<QByteArray> parts = held.split('|');
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    const QList<QByteArray> add = given.split('|');
    for (qsizetype i = 0; i + 1 < add.size(); i += 2) {
        bool found = false;
        for (qsizetype j = 0; j + 1 < parts.size() && !found; j += 2) {
            if (parts[j] == add[i]) {
                parts[j + 1] = add[i + 1];
                found = true;
            }
        }
        if (!found)
            parts << add[i] << add[i + 1];
    }
    return parts.join('|') + '|';
}
} // namespace

BrokerSim::BrokerSim()
{
    // A market order fills at the price the feeds quote.
    m_book.MarketPrice = [this](const QByteArray &symbol) { return FeedPrice(symbol); };
    m_book.OnAdded = [this](const QByteArray &number) {
        m_captures.insert("order", number);
        // A work parent stays {parent} while its children are added.
        if (const SimOrderBook::Order *added = m_book.FindOrder(number); added && (added->flags489 & 0x10000000))
            m_captures.insert("parent", number);
    };
}
BrokerSim::~BrokerSim() = default;

testsupport::LineServer &BrokerSim::AddService(const QByteArray &name, const QByteArray &role)
{
    auto found = m_services.find(name);
    if (found != m_services.end())
        return *found->second.server;
    Entry &entry = m_services[name];
    entry.server = std::make_unique<testsupport::LineServer>();
    entry.role = role;
    entry.server->Note(QStringLiteral("service %1 (%2)").arg(QString::fromLatin1(name), QString::fromLatin1(role)));
    if (role == "session")
        entry.session = std::make_unique<SimSessionServer>(*entry.server);
    // A secured session server listens on a port of its own; the line server
    // of the entry stays idle, and the service's address is the secured one.
    if (role == "securesession")
        entry.session = std::make_unique<SimSessionServer>();
    if (role == "trading" || role == "ordertrading") {
        entry.trading = std::make_unique<SimTradingServer>(*entry.server);
        // Contract sizes and margin rates come from the feeds' items.
        entry.trading->ProductValue = [this](const QByteArray &symbol, const QByteArray &tag) {
            return FeedValue(symbol, tag);
        };
        entry.trading->OnCommand = [this, name](const QByteArray &line) {
            if (OnOrderCommand)
                OnOrderCommand(name, line);
        };
    }
    if (role == "trading")
        entry.trading->UseBook(m_book);
    if (role == "ordertrading")
        entry.trading->ServeOrders(&m_book);
    if (role == "central")
        entry.central = std::make_unique<SimCentralServer>(*entry.server);
    if (role == "ordserver") {
        entry.orderServer = std::make_unique<SimOrderServer>(*entry.server, m_book);
        entry.orderServer->OnCommand = [this, name](const QByteArray &line) {
            if (OnOrderCommand)
                OnOrderCommand(name, line);
        };
    }
    if (role == "orderfeed")
        entry.orderFeed = std::make_unique<SimOrderFeed>(*entry.server, m_book);
    if (role == "feed") {
        entry.ticker = std::make_unique<SimFeedTicker>(*entry.server, [this, name](const QByteArray &key) {
            auto it = m_services.find(name);
            return it == m_services.end() ? QByteArray() : it->second.items.value(key);
        });
        entry.server->OnClientLine = [this, name](const QByteArray &line) {
            auto it = m_services.find(name);
            if (it != m_services.end())
                OnFeedLine(name, it->second, line);
        };
    }
    return *entry.server;
}

void BrokerSim::OnFeedLine(const QByteArray &name, Entry &entry, const QByteArray &line)
{
    // A feed attaches per connection: the newest connection starts unattached.
    const int connection = entry.server->AcceptedCount();
    if (line.startsWith(kAttachPrefix)) {
        entry.attachedOn = connection;
        entry.ticker->Reset();
        entry.held.clear();
        entry.server->Send("verified|");
        return;
    }
    if (entry.attachedOn != connection && line != "PING|") {
        m_violations << name + ": " + line;
        entry.server->Note(QStringLiteral("protocol violation: line before the attach"));
    }
    // open|handle|name|mode|image| of a group list the feed holds. A page
    // holds 20 members (1400-1419); a longer group names its next page in
    // 1420 as the handle + "_" + page number, which the client opens in turn.
    const QList<QByteArray> parts = line.split('|');
    if (parts.size() >= 3 && parts[0] == "open") {
        // A group and an item may share a name (an exchange's list and its
        // item): the handle tells which is asked for.
        const bool groupAsked = parts[1].contains("_GROUP");
        const auto group = groupAsked ? entry.groups.constFind(parts[2]) : entry.groups.constEnd();
        if (group != entry.groups.constEnd()) {
            const QByteArray &handle = parts[1];
            QByteArray base = handle;
            qsizetype page = 1;
            const qsizetype us = handle.lastIndexOf('_');
            bool numbered = false;
            const int n = us > 0 ? handle.mid(us + 1).toInt(&numbered) : 0;
            if (numbered && n >= 2 && handle.left(us).contains("_GROUP")) {
                page = n;
                base = handle.left(us);
            }
            constexpr qsizetype kPage = 20;
            const qsizetype from = (page - 1) * kPage;
            QByteArray image = "image|" + handle + '|';
            for (qsizetype i = from; i < group->size() && i < from + kPage; ++i)
                image += QByteArray::number(1400 + (i - from)) + '|' + group->at(i) + '|';
            if (from + kPage < group->size())
                image += "1420|" + base + '_' + QByteArray::number(page + 1) + '|';
            entry.server->Send(image);
        }
        // A stock code may come padded with zeros ("00700" for "700").
        QByteArray key = parts[2];
        auto item = groupAsked ? entry.items.constEnd() : entry.items.constFind(key);
        if (!groupAsked && item == entry.items.constEnd() && key.startsWith('0')) {
            bool number = false;
            const qlonglong code = key.toLongLong(&number);
            if (number && code > 0 && entry.items.contains(QByteArray::number(code))) {
                key = QByteArray::number(code);
                item = entry.items.constFind(key);
            }
        }
        // An image-only open (a static image) is answered once; only a
        // subscription goes on receiving the item's changes.
        const bool imageOnly = parts.size() >= 5 && parts[4] == "image";
        if (!groupAsked && !imageOnly && !entry.held.value(key).contains(parts[1]))
            entry.held[key] << parts[1];
        if (item != entry.items.constEnd()) {
            entry.server->Send("image|" + parts[1] + '|' + *item);
            if (parts.size() >= 5 && parts[4] == "both")
                entry.ticker->Opened(parts[1], key);
        }
    } else if (parts.size() >= 2 && parts[0] == "close") {
        for (auto it = entry.held.begin(); it != entry.held.end(); ++it)
            it->removeAll(parts[1]);
        entry.ticker->Closed(parts[1]);
    }
}

double BrokerSim::FeedPrice(const QByteArray &key) const
{
    QByteArray name = key;
    bool number = false;
    const qlonglong code = key.startsWith('0') ? key.toLongLong(&number) : 0;
    for (const auto &[service, entry] : m_services) {
        if (!entry.ticker)
            continue;
        if (!entry.items.contains(name) && number && code > 0 && entry.items.contains(QByteArray::number(code)))
            name = QByteArray::number(code);
        if (!entry.items.contains(name))
            continue;
        if (const double live = entry.ticker->LastPrice(name); live > 0)
            return live;
        const QList<QByteArray> pairs = entry.items.value(name).split('|');
        double last = 0, previous = 0;
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
            if (pairs[i] == "3")
                last = pairs[i + 1].toDouble();
            else if (pairs[i] == "31")
                previous = pairs[i + 1].toDouble();
        }
        return last > 0 ? last : previous;
    }
    return 0;
}

QByteArray BrokerSim::FeedValue(const QByteArray &key, const QByteArray &tag) const
{
    bool number = false;
    const qlonglong code = key.startsWith('0') ? key.toLongLong(&number) : 0;
    for (const auto &[service, entry] : m_services) {
        if (!entry.ticker)
            continue;
        QByteArray name = key;
        if (!entry.items.contains(name) && number && code > 0)
            name = QByteArray::number(code);
        if (const auto it = entry.items.constFind(name); it != entry.items.constEnd())
            return PairText(*it, tag);
    }
    return {};
}

bool BrokerSim::CreateDatabase(QSqlDatabase db, QString *error) const
{
    for (const char *script : {"orderdb.sql", "userprofile.sql", "riskman.sql", "charges.sql"})
        if (!testsupport::RunSqlScript(db, QLatin1String(script), error))
            return false;
    return m_book.WriteTo(db, error) && m_book.WriteCustomers(db, error);
}

SimHttpTunnel &BrokerSim::HttpTunnel()
{
    if (!m_tunnel) {
        m_tunnel = std::make_unique<SimHttpTunnel>();
        m_tunnel->Listen();
    }
    return *m_tunnel;
}

testsupport::LineServer *BrokerSim::Service(const QByteArray &name) const
{
    auto found = m_services.find(name);
    return found == m_services.end() ? nullptr : found->second.server.get();
}

SimSessionServer *BrokerSim::SessionServer(const QByteArray &name) const
{
    auto found = m_services.find(name);
    return found == m_services.end() ? nullptr : found->second.session.get();
}

SimTradingServer *BrokerSim::TradingServer(const QByteArray &name) const
{
    auto found = m_services.find(name);
    return found == m_services.end() ? nullptr : found->second.trading.get();
}

SimOrderFeed *BrokerSim::OrderFeed(const QByteArray &name) const
{
    auto found = m_services.find(name);
    return found == m_services.end() ? nullptr : found->second.orderFeed.get();
}

SimCentralServer *BrokerSim::CentralServer(const QByteArray &name) const
{
    auto found = m_services.find(name);
    return found == m_services.end() ? nullptr : found->second.central.get();
}

QByteArray BrokerSim::FillPorts(const QByteArray &text) const
{
    // {port:NAME} is the port of service NAME.
    QByteArray out;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = text.indexOf("{port:", at);
        const qsizetype close = open < 0 ? -1 : text.indexOf('}', open);
        if (close < 0) {
            out += text.mid(at);
            return out;
        }
        out += text.mid(at, open - at);
        out += QByteArray::number(Port(text.mid(open + 6, close - open - 6)));
        at = close + 1;
    }
}

quint16 BrokerSim::Port(const QByteArray &name) const
{
    auto found = m_services.find(name);
    if (found == m_services.end())
        return 0;
    if (found->second.role == "securesession")
        return found->second.session->SecurePort();
    return found->second.server->Port();
}

void BrokerSim::RunTunnelStep(const SimStep &step)
{
    SimHttpTunnel &tunnel = HttpTunnel();
    if (step.service == "framing") {
        tunnel.ReplyFraming = step.text == "chunked"    ? SimHttpTunnel::Framing::Chunked
                              : step.text == "nolength" ? SimHttpTunnel::Framing::NoLength
                                                        : SimHttpTunnel::Framing::ContentLength;
        tunnel.ChunkSize = step.ms;
    } else if (step.service == "split") {
        tunnel.SplitWrites = step.ms;
    } else if (step.service == "close") {
        tunnel.ProxyClose = step.text == "on";
    } else if (step.service == "fail") {
        tunnel.FailNext(step.ms, step.count);
    } else if (step.service == "drop") {
        tunnel.DropNext(step.count);
    } else if (step.service == "hold") {
        tunnel.Hold(true);
    } else if (step.service == "release") {
        tunnel.Hold(false);
    }
}

QString BrokerSim::Addresses() const
{
    QStringList lines;
    for (const auto &[name, entry] : m_services)
        lines << QStringLiteral("%1 127.0.0.1:%2").arg(QString::fromLatin1(name)).arg(Port(name));
    if (m_tunnel)
        lines << QStringLiteral("HTTPTUNNEL 127.0.0.1:%1").arg(m_tunnel->Port());
    return lines.join(u'\n');
}

QString BrokerSim::Transcript() const
{
    QStringList parts;
    for (const auto &[name, entry] : m_services)
        parts << QStringLiteral("=== %1 ===\n%2").arg(QString::fromLatin1(name), entry.server->Transcript());
    if (m_tunnel)
        parts << QStringLiteral("=== HTTP tunnel 127.0.0.1:%1 ===\n%2").arg(m_tunnel->Port()).arg(m_tunnel->Transcript());
    return parts.join(u'\n');
}

SimResult BrokerSim::RunText(const QByteArray &scenario, int stepTimeoutMs)
{
    QList<QByteArray> known;
    for (const auto &entry : m_services)
        known << entry.first;
    const SimScript script = ParseSimScript(scenario, known);
    if (!script.ok())
        return {false, QStringLiteral("scenario: ") + script.error, QString()};
    return Run(script, stepTimeoutMs);
}

SimSessionServer *BrokerSim::SecureSession(const QByteArray &name) const
{
    const auto found = m_services.find(name);
    if (found == m_services.end() || found->second.role != "securesession")
        return nullptr;
    return found->second.session.get();
}

QString BrokerSim::RunNoticeStep(testsupport::LineServer &server, const SimStep &step)
{
    const QList<QByteArray> args = step.text.split(' ');
    const QByteArray action = args.value(0).toLower();
    // A secured session server has a listener of its own: the link the
    // clients use is that one, not the idle line server.
    SimSessionServer *secure = SecureSession(step.service);
    if (action == "lost") {
        // Down for good until restored: the client's redials are refused.
        server.StopListening();
        server.Drop();
        if (secure) {
            secure->StopSecure();
            secure->DropSecure();
        }
    } else if (action == "restored") {
        if (!server.Listen() || (secure && !secure->ListenSecure()))
            return QStringLiteral("cannot accept connects again");
    } else if (action == "end") {
        server.Send("disconnect|39|" + args.value(1) + '|');
    } else if (action == "heartbeat") {
        server.Send("image|SUMMARY_ITS|5|" + args.value(1) + '|');
    } else if (action == "summary") {
        QByteArray line = "image|SUMMARY_" + args.value(1) + "|5|" + args.value(2) + "|201|5:State:0,Down,1,Up|";
        if (args.size() > 3)
            line += "4|" + args.value(3) + '|';
        server.Send(line);
    } else if (action == "refresh") {
        // An update, not an image: the first image only tells the state.
        const QByteArray classes = args.size() > 1 ? args.value(1) : QByteArray("6");
        server.Send("update|refresh|33|" + SimNow().time().toString(QStringLiteral("HH:mm:ss")).toLatin1()
                    + "|25|marginclass|10|" + classes + '|');
    } else if (action == "exchstatus") {
        SimExchStatus *status = nullptr;
        if (SimTradingServer *trading = TradingServer(step.service))
            status = &trading->ExchStatus;
        else if (SimOrderFeed *feed = OrderFeed(step.service))
            status = &feed->ExchStatus;
        if (!status)
            return QStringLiteral("exchstatus needs a trading server or an order data feed");
        status->SetState(args.value(1), args.size() == 4 ? args.value(2) : QByteArray(), args.last().toInt());
    }
    return {};
}

SimResult BrokerSim::Run(const SimScript &script, int stepTimeoutMs)
{
    auto fail = [&](const SimStep &step, const QString &why) {
        return SimResult{false, QStringLiteral("step at line %1: %2").arg(step.sourceLine).arg(why), Transcript()};
    };
    for (const SimStep &step : script.steps) {
        if (step.kind == SimStep::Wait) {
            testsupport::Pump(step.ms);
            continue;
        }
        if (step.kind == SimStep::Service) {
            AddService(step.service, step.text);
            continue;
        }
        if (step.kind == SimStep::Tunnel) {
            RunTunnelStep(step);
            continue;
        }
        if (step.kind == SimStep::Book && step.service == "add") {
            const QByteArray line = FillSimLine(step.text, m_captures);
            if (m_book.Add(line).isEmpty())
                return fail(step, QStringLiteral("the book cannot add %1").arg(QString::fromLatin1(line)));
            continue;
        }
        if (step.kind == SimStep::Book && step.service == "generate") {
            const qsizetype blank = step.text.indexOf(' ');
            m_book.Generate(step.count, step.text.left(blank), step.text.mid(blank + 1).split(','));
            continue;
        }
        if (step.kind == SimStep::Book && step.service == "churn") {
            if (!m_churn) {
                m_churn = std::make_unique<QTimer>();
                QObject::connect(m_churn.get(), &QTimer::timeout, [this] { m_book.ChangeOne(); });
            }
            m_churn->stop();
            if (step.ms > 0)
                m_churn->start(step.ms);
            continue;
        }
        if (step.kind == SimStep::Book && step.service == "exchanges") {
            m_book.SetExchanges(step.text.split(','));
            continue;
        }
        if (step.kind == SimStep::Book && step.service == "exchremark") {
            const qsizetype blank = step.text.indexOf(' ');
            const QByteArray order = FillSimLine(step.text.left(blank), m_captures);
            if (!m_book.ExchRemark(order, step.text.mid(blank + 1).trimmed()))
                return fail(step, QStringLiteral("the book cannot remark order %1").arg(QString::fromLatin1(order)));
            continue;
        }
        if (step.kind == SimStep::Book && step.service == "refuse") {
            // SYMBOL CODE TEXT, the text to the end of the line.
            const QByteArray &t = step.text;
            const qsizetype first = t.indexOf(' ');
            const qsizetype second = t.indexOf(' ', first + 1);
            m_book.RefuseSymbol(t.left(first), t.mid(first + 1, second - first - 1), t.mid(second + 1));
            continue;
        }
        if (step.kind == SimStep::Book) {
            const QByteArray order = FillSimLine(step.text, m_captures);
            const bool done = step.service == "reject"         ? m_book.Reject(order)
                              : step.service == "refusecancel" ? m_book.RefuseCancel(order)
                                                               : m_book.Fill(order, step.count);
            if (!done)
                return fail(step, QStringLiteral("the book cannot %1 order %2")
                                      .arg(QString::fromLatin1(step.service), QString::fromLatin1(order)));
            continue;
        }
        auto found = m_services.find(step.service);
        if (found == m_services.end())
            return fail(step, QStringLiteral("service %1 is not declared").arg(QString::fromLatin1(step.service)));
        Entry &entry = found->second;
        testsupport::LineServer &server = *entry.server;
        switch (step.kind) {
        case SimStep::Connect:
            ++entry.connections;
            if (!server.WaitForConnection(entry.connections, stepTimeoutMs))
                return fail(step, QStringLiteral("expected connection %1 to %2, none came")
                                      .arg(entry.connections)
                                      .arg(QString::fromLatin1(step.service)));
            break;
        case SimStep::Expect: {
            if (!server.WaitForLineCount(entry.matched + 1, stepTimeoutMs))
                return fail(step, QStringLiteral("expected client line \"%1\", none arrived")
                                      .arg(QString::fromLatin1(step.text)));
            const QByteArray got = server.Lines().at(entry.matched);
            if (!MatchSimPattern(step.text, got, m_captures))
                return fail(step, QStringLiteral("expected client line \"%1\", got \"%2\"")
                                      .arg(QString::fromLatin1(step.text), QString::fromLatin1(got)));
            ++entry.matched;
            break;
        }
        case SimStep::Send:
            server.Send(FillSimLine(step.text, m_captures));
            break;
        case SimStep::Silent:
            testsupport::Pump(step.ms);
            if (server.LineCount() > entry.matched)
                return fail(step, QStringLiteral("expected no client line, got \"%1\"")
                                      .arg(QString::fromLatin1(server.Lines().at(entry.matched))));
            break;
        case SimStep::Drop:
            server.Drop();
            if (SimSessionServer *secure = SecureSession(step.service))
                secure->DropSecure();
            break;
        case SimStep::Announce: {
            if (!entry.central)
                return fail(step, QStringLiteral("service %1 is no central server").arg(QString::fromLatin1(step.service)));
            const qsizetype space = step.text.indexOf(' ');
            entry.central->Announce(step.text.left(space), FillPorts(step.text.mid(space + 1).trimmed()));
            break;
        }
        case SimStep::Group: {
            if (entry.role != "feed")
                return fail(step, QStringLiteral("service %1 is no feed").arg(QString::fromLatin1(step.service)));
            qsizetype space = step.text.indexOf(' ');
            if (space < 0)
                space = step.text.size();
            QList<QByteArray> members;
            for (const QByteArray &member : step.text.mid(space + 1).trimmed().split(','))
                if (!member.trimmed().isEmpty())
                    members << member.trimmed();
            // Served in pages of 20 (see OnFeedLine).
            entry.groups.insert(step.text.left(space), members);
            break;
        }
        case SimStep::GroupAdd: {
            if (entry.role != "feed")
                return fail(step, QStringLiteral("service %1 is no feed").arg(QString::fromLatin1(step.service)));
            // New series join the group at its end; the group's next request
            // names them (one already there is not named twice).
            const qsizetype space = step.text.indexOf(' ');
            QList<QByteArray> &members = entry.groups[step.text.left(space)];
            for (const QByteArray &member : step.text.mid(space + 1).trimmed().split(','))
                if (!member.trimmed().isEmpty() && !members.contains(member.trimmed()))
                    members << member.trimmed();
            break;
        }
        case SimStep::Members: {
            if (!entry.trading)
                return fail(step, QStringLiteral("service %1 is no trading server").arg(QString::fromLatin1(step.service)));
            const qsizetype space = step.text.indexOf(' ');
            QByteArrayList members;
            for (const QByteArray &member : step.text.mid(space + 1).trimmed().split(','))
                if (!member.trimmed().isEmpty())
                    members << member.trimmed();
            entry.trading->Positions.Circles.insert(step.text.left(space), members.join(','));
            break;
        }
        case SimStep::Item: {
            if (entry.role != "feed")
                return fail(step, QStringLiteral("service %1 is no feed").arg(QString::fromLatin1(step.service)));
            const qsizetype space = step.text.indexOf(' ');
            QByteArray key = step.text.left(space);
            const QByteArray pairs = step.text.mid(space + 1).trimmed();
            // A stock code names the item whether padded or not ("00700" or
            // "700"): a second line for an item the feed holds adds to it.
            if (!entry.items.contains(key))
                if (const QByteArray twin = StockCodeTwin(entry.items, key); !twin.isEmpty())
                    key = twin;
            entry.items.insert(key, MergedPairs(entry.items.value(key), pairs));
            // A client that holds the item gets the new values at once.
            for (const QByteArray &handle : entry.held.value(key))
                server.Send("update|" + handle + '|' + pairs);
            break;
        }
        case SimStep::Tick:
            if (entry.role != "feed")
                return fail(step, QStringLiteral("service %1 is no feed").arg(QString::fromLatin1(step.service)));
            entry.ticker->Start(step.ms);
            break;
        case SimStep::Refuse:
            server.StopListening();
            if (SimSessionServer *secure = SecureSession(step.service))
                secure->StopSecure();
            break;
        case SimStep::Accept:
            if (!server.Listen())
                return fail(step, QStringLiteral("cannot accept connects again"));
            if (SimSessionServer *secure = SecureSession(step.service); secure && !secure->ListenSecure())
                return fail(step, QStringLiteral("cannot accept connects again"));
            break;
        case SimStep::Notice: {
            const QString why = RunNoticeStep(server, step);
            if (!why.isEmpty())
                return fail(step, why);
            break;
        }
        case SimStep::Service:
        case SimStep::Wait:
        case SimStep::Tunnel:
        case SimStep::Book:
            break;
        }
    }
    return {true, QString(), Transcript()};
}

} // namespace brokersim
