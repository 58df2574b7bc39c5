// brokersim: plays scenario files against whatever client connects.
//
//   brokersim [--timeout MS] [--ports FILE] [--users FILE] [--serve] SCENARIO...
//
// --serve keeps the services answering after the scenarios have passed,
// until the process is stopped: a site to try the client against.
// --users names the user table of every session server (SimSessionServer.h).
// The services of every scenario listen on 127.0.0.1 at free ports; their
// addresses ("NAME 127.0.0.1:PORT") are printed first, and written to FILE
// with --ports, so that a client can be pointed at them. The scenarios then
// run one after the other. On the first failed expectation the failure and
// the transcript of both sides are printed and the exit code is 1; a
// scenario that cannot be read gives 2.
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The step bounds are the user's (--timeout): no test floor under them.
    testsupport::SetExactWaits(true);
    QStringList args = app.arguments().mid(1);
    int timeoutMs = 30000;
    QString portsFile;
    QString usersFile;
    bool serve = false;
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
        } else if (args[i] == QLatin1String("--serve")) {
            serve = true;
        } else if (args[i] == QLatin1String("--ports") && i + 1 < args.size()) {
            portsFile = args[++i];
        } else if (args[i].startsWith(QLatin1String("--"))) {
            std::fprintf(stderr, "usage: brokersim [--timeout MS] [--ports FILE] [--users FILE] [--serve] SCENARIO...\n");
            return 2;
        } else {
            files << args[i];
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: brokersim [--timeout MS] [--ports FILE] [--users FILE] [--serve] SCENARIO...\n");
        return 2;
    }

    std::vector<brokersim::SimScript> scripts;
    brokersim::BrokerSim sim;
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
            if (step.kind == brokersim::SimStep::Tunnel)
                sim.HttpTunnel();
        }
        scripts.push_back(std::move(script));
    }

    const QString addresses = sim.Addresses();
    // The ports file is complete before the addresses are printed, so a
    // caller that reads the printed line may open the file at once.
    if (!portsFile.isEmpty()) {
        QSaveFile out(portsFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(addresses.toUtf8() + '\n') < 0 || !out.commit()) {
            std::fprintf(stderr, "brokersim: cannot write %s\n", qPrintable(portsFile));
            return 2;
        }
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
    if (serve)
        return app.exec();
    return 0;
}
