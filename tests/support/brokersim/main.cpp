// brokersim: plays scenario files against whatever client connects.
//
//   brokersim [--timeout MS] [--ports FILE] [--users FILE] [--order-database]
//             [--web FOLDER] [--serve [--commands FILE]] SCENARIO...
//
// --serve keeps the services answering after the scenarios have passed,
// until the process is stopped: a site to try the client against. With
// --commands, every line appended to FILE afterwards is played as a
// scenario step at once (e.g. "notice ITS end 50"), so a person can make
// the site's servers act while trying the client.
// --users names the user table of every session server (SimSessionServer.h).
// --order-database makes the broker database a DB-Mode client reads at
// start (BrokerSim::CreateDatabase) on the PostgreSQL server named by
// ZORVAL_PG_HOST, ZORVAL_PG_PORT, ZORVAL_PG_USER and ZORVAL_PG_DB, and fills
// it with the simulated order book once the scenarios have run; then it
// prints "order database ready", so a client started afterwards finds the
// same orders in the database as on the order feed.
// --web serves every file of FOLDER on 127.0.0.1 (the broker's web pages:
// disclosures, contact, help, closing date; and "/update.ini", the update
// description offering this build's version), its address named "WEB" among
// the others; each request is printed ("WEB GET /risk.htm").
// Every order command a trading or order server receives is printed with
// the service's name, as it arrived ("ITS ORD|add|0|HSIZ6|10|DEMO|...",
// "ITS ORD|cancel|6|SIM000012|..."), masked as the client's own log masks
// the lines it sends: the passwords (510, 1510) and the session id (191)
// become "***".
// The services of every scenario listen on 127.0.0.1 at free ports; their
// addresses ("NAME 127.0.0.1:PORT") are printed first, and written to FILE
// with --ports, so that a client can be pointed at them. The scenarios then
// run one after the other. On the first failed expectation the failure and
// the transcript of both sides are printed and the exit code is 1; a
// scenario that cannot be read gives 2.
#include "tests/support/EventLoop.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimMonitorDemo.h"
#include "tests/support/brokersim/SimWebPages.h"
#include "tolvlib/tolvSecretMask.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QTimer>
#include <cstdio>

namespace {

const char *const kUsage = "usage: brokersim [--timeout MS] [--ports FILE] [--users FILE] [--order-database] "
                           "[--web FOLDER] [--serve [--commands FILE]] SCENARIO...\n";

// The order tables made afresh and filled with the book; false with *error
// set when the server or a statement refuses.
bool SeedOrderDatabase(const brokersim::BrokerSim &sim, QString *error)
{
    const QString name = QStringLiteral("brokersim_orderdb");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(testsupport::TestDatabase::Host());
        db.setPort(testsupport::TestDatabase::Port());
        db.setUserName(testsupport::TestDatabase::User());
        db.setDatabaseName(testsupport::TestDatabase::DatabaseName());
        if (testsupport::TestDatabase::Host().isEmpty())
            *error = QStringLiteral("ZORVAL_PG_HOST is not set");
        else if (!db.open())
            *error = db.lastError().text();
        else
            ok = sim.CreateDatabase(db, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The step bounds are the user's (--timeout): no test floor under them.
    testsupport::SetExactWaits(true);
    QStringList args = app.arguments().mid(1);
    int timeoutMs = 30000;
    QString portsFile;
    QString usersFile;
    QString commandsFile;
    QString webFolder;
    bool serve = false;
    bool orderDatabase = false;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--timeout") && i + 1 < args.size()) {
            bool ok = false;
            timeoutMs = args[++i].toInt(&ok);
            if (!ok || timeoutMs <= 0) {
                std::fprintf(stderr, "brokersim: --timeout takes milliseconds\n");
                return 2;
            }
        } else if (args[i] == QLatin1String("--users") && i + 1 < args.size()) {
            usersFile = args[++i];
        } else if (args[i] == QLatin1String("--web") && i + 1 < args.size()) {
            webFolder = args[++i];
        } else if (args[i] == QLatin1String("--commands") && i + 1 < args.size()) {
            commandsFile = args[++i];
        } else if (args[i] == QLatin1String("--order-database")) {
            orderDatabase = true;
        } else if (args[i] == QLatin1String("--serve")) {
            serve = true;
        } else if (args[i] == QLatin1String("--ports") && i + 1 < args.size()) {
            portsFile = args[++i];
        } else if (args[i].startsWith(QLatin1String("--"))) {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            files << args[i];
        }
    }
    if (files.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    std::vector<brokersim::SimScript> scripts;
    brokersim::BrokerSim sim;
    sim.OnOrderCommand = [](const QByteArray &service, const QByteArray &line) {
        if (brokersim::SimTradingServer::CommandVerb(line).isEmpty())
            return;
        std::printf("%s %s\n", service.constData(), tolvMaskPasswords(line).constData());
        std::fflush(stdout);
    };
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "brokersim: cannot read %s\n", qPrintable(name));
            return 2;
        }
        brokersim::SimScript script = brokersim::ParseSimScript(file.readAll());
        if (!script.ok()) {
            std::fprintf(stderr, "brokersim: %s: %s\n", qPrintable(name), qPrintable(script.error));
            return 2;
        }
        // Services listen before anything runs, so a client can connect at once.
        for (const brokersim::SimStep &step : script.steps) {
            if (step.kind == brokersim::SimStep::Service) {
                sim.AddService(step.service, step.text);
                brokersim::SimSessionServer *session = sim.SessionServer(step.service);
                // A served site says who asked the session server for what,
                // so a scripted run can see its logout arrive.
                if (session && serve) {
                    const QByteArray service = step.service;
                    session->OnRequest = [service](const QByteArray &verb, const QByteArray &user) {
                        std::printf("%s %s %s\n", service.constData(), verb.constData(), user.constData());
                        std::fflush(stdout);
                    };
                }
                QString error;
                if (session && !usersFile.isEmpty() && !session->LoadUsers(usersFile, &error)) {
                    std::fprintf(stderr, "brokersim: %s\n", qPrintable(error));
                    return 2;
                }
            }
            if (step.kind == brokersim::SimStep::Service && serve)
                if (brokersim::SimTradingServer *trading = sim.TradingServer(step.service))
                    brokersim::AddMonitorDemo(*trading);
            // A served site logs every broadcast a dealer sends.
            if (brokersim::SimOrderFeed *feed = sim.OrderFeed(step.service); feed && serve) {
                const QByteArray service = step.service;
                feed->OnBroadcast = [service](const QByteArray &line) {
                    std::printf("%s broadcast %s\n", service.constData(), tolvMaskPasswords(line).constData());
                    std::fflush(stdout);
                };
            }
            if (step.kind == brokersim::SimStep::Tunnel)
                sim.HttpTunnel();
        }
        scripts.push_back(std::move(script));
    }

    QString addresses = sim.Addresses();
    brokersim::SimWebPages web;
    web.SetPriceLookup([&sim](const QByteArray &symbol) { return sim.FeedPrice(symbol); });
    if (!webFolder.isEmpty()) {
        QString error;
        if (!web.Serve(webFolder, &error)) {
            std::fprintf(stderr, "brokersim: %s\n", qPrintable(error));
            return 2;
        }
        addresses += (addresses.isEmpty() ? QString() : QStringLiteral("\n")) + web.Address();
    }
    // The ports file is complete before the addresses are printed, so a
    // caller that reads the printed line may open the file at once.
    if (!portsFile.isEmpty()) {
        QSaveFile out(portsFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(addresses.toUtf8() + '\n') < 0 || !out.commit()) {
            std::fprintf(stderr, "brokersim: cannot write %s\n", qPrintable(portsFile));
            return 2;
        }
    }
    // What the commands file holds before the addresses are out is an
    // earlier run's: a caller's first command, appended as soon as it reads
    // them, comes after this mark even while the scenarios still run.
    qint64 commandsRead = 0;
    if (serve && !commandsFile.isEmpty()) {
        QFile touch(commandsFile);
        if (!touch.open(QIODevice::WriteOnly | QIODevice::Append)) {
            std::fprintf(stderr, "brokersim: cannot open %s\n", qPrintable(commandsFile));
            return 2;
        }
        commandsRead = touch.size();
    }
    std::printf("%s\n", qPrintable(addresses));
    std::fflush(stdout);

    for (size_t i = 0; i < scripts.size(); ++i) {
        const brokersim::SimResult result = sim.Run(scripts[i], timeoutMs);
        if (!result.ok) {
            std::printf("FAILED %s: %s\n--- transcript ---\n%s\n", qPrintable(files[int(i)]),
                        qPrintable(result.failure), qPrintable(result.transcript));
            return 1;
        }
        std::printf("passed %s\n", qPrintable(files[int(i)]));
        std::fflush(stdout);
    }
    if (orderDatabase) {
        QString error;
        if (!SeedOrderDatabase(sim, &error)) {
            std::fprintf(stderr, "brokersim: cannot make the order database: %s\n", qPrintable(error));
            return 2;
        }
        std::printf("order database ready\n");
        std::fflush(stdout);
    }
    if (!serve)
        return 0;
    // The commands file is read from where the last look stopped; a line is
    // played once it is complete.
    QByteArray partial;
    QTimer commands;
    if (!commandsFile.isEmpty()) {
        QObject::connect(&commands, &QTimer::timeout, [&] {
            // A step that waits runs the event loop: no second look meanwhile.
            static bool busy = false;
            if (busy)
                return;
            busy = true;
            struct Done {
                ~Done() { busy = false; }
            } done;
            QFile file(commandsFile);
            if (!file.open(QIODevice::ReadOnly))
                return;
            if (file.size() < commandsRead)
                commandsRead = 0; // emptied: start again at its top
            if (!file.seek(commandsRead))
                return;
            const QByteArray more = file.read(64 * 1024);
            commandsRead += more.size();
            partial += more;
            qsizetype newline;
            while ((newline = partial.indexOf('\n')) >= 0) {
                const QByteArray line = partial.left(newline).trimmed();
                partial.remove(0, newline + 1);
                if (line.isEmpty() || line.startsWith('#'))
                    continue;
                const brokersim::SimResult result = sim.RunText(line, timeoutMs);
                if (result.ok)
                    std::printf("command passed: %s\n", line.constData());
                else
                    std::printf("command FAILED: %s: %s\n", line.constData(), qPrintable(result.failure));
                std::fflush(stdout);
            }
            if (partial.size() > 64 * 1024)
                partial.clear(); // no line that long is a command
        });
        commands.start(200);
    }
    return app.exec();
}
