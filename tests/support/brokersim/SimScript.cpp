/*
 * Turns scenario text into a list of steps, and does the two string jobs of a run: matching a
 * client line against a pattern and filling captures into an outgoing line. The parser takes one
 * line at a time; a good line adds one step, and the first bad one ends the reading. Matching and
 * filling find placeholders with the same helper, so they agree on what counts as one. The
 * captures table links them: a successful match stores texts under their names, and a later match
 * or fill reads them.
 */
#include "tests/support/brokersim/SimScript.h"

#include <QList>

#include <cctype>

namespace brokersim {

namespace {

// Ten minutes. It also caps the numbers of the tunnel steps, which are not all times.
constexpr int kMaxWaitMs = 600000;
// With a longer name the brace counts as plain text.
constexpr qsizetype kMaxPlaceholderName = 64;

// An empty text fails too, so a step whose number was left out is refused. ms is written on
// success alone.
bool ParseMs(const QByteArray &text, int &ms)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > kMaxWaitMs)
        return false;
    ms = value;
    return true;
}

bool ValidServiceName(const QByteArray &name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    // The cast matters: isalnum is undefined for a negative value, which a plain char above 127
    // can be.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

// The name of a placeholder starting at p[i] == '{', or empty when none
// starts there.
QByteArray PlaceholderAt(const QByteArray &p, qsizetype i, qsizetype &end)
{
    // In "open|{sym}|" with i = 5 the closing brace is at 9, so the name is the 3 characters from
    // 6 and end becomes 10, the first character after the placeholder. An empty "{}" is refused,
    // and end is left untouched whenever no name is returned.
    const qsizetype close = p.indexOf('}', i + 1);
    if (close < 0 || close == i + 1 || close - i - 1 > kMaxPlaceholderName)
        return QByteArray();
    const QByteArray name = p.mid(i + 1, close - i - 1);
    // Any other character in the braces makes them plain text: "{port:ITS}" is no placeholder here
    // because of its colon.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return QByteArray();
    end = close + 1;
    return name;
}

// Backtracking match; a placeholder tries the shortest text first. Steps
// are bounded so that a hostile pattern cannot make a run hang.
bool MatchFrom(const QByteArray &p, qsizetype pi, const QByteArray &s, qsizetype si,
               QHash<QByteArray, QByteArray> &caps, long &budget)
{
    // Plain characters and names already captured are handled in this loop; a placeholder whose
    // text is still open recurses, once for each text tried.
    while (pi < p.size()) {
        // The budget is passed by reference, so all levels of the recursion and all branches tried
        // draw on the same count.
        if (--budget < 0)
            return false;
        qsizetype end = 0;
        const QByteArray name = p[pi] == '{' ? PlaceholderAt(p, pi, end) : QByteArray();
        if (!name.isEmpty()) {
            // "any" is never looked up or stored, so two {any} in one pattern may stand for
            // different texts.
            if (name != "any") {
                const auto known = caps.constFind(name);
                if (known != caps.constEnd()) {
                    // A captured name has one possible text, so nothing is tried out here. Near
                    // the end of the line mid() gives a shorter piece, which then compares unequal
                    // instead of reading past the end.
                    if (s.mid(si, known->size()) != *known)
                        return false;
                    si += known->size();
                    pi = end;
                    continue;
                }
            }
            // k starts at si and may reach the size, so a placeholder can take nothing or the
            // whole rest. For "{a}|{b}" on "x|y|z", a fails as empty and then takes "x"; b tries
            // "", "y" and "y|" before "y|z" reaches the end of the line.
            for (qsizetype k = si; k <= s.size(); ++k) {
                // Each try works on its own copy, so captures made in a branch that fails later do
                // not leak into the next try.
                QHash<QByteArray, QByteArray> trial = caps;
                if (name != "any")
                    trial.insert(name, s.mid(si, k - si));
                if (MatchFrom(p, end, s, k, trial, budget)) {
                    caps = std::move(trial);
                    return true;
                }
                // Once the budget is spent, longer texts cannot succeed either; every level
                // returns at once.
                if (budget < 0)
                    return false;
            }
            return false;
        }
        // Also reached for a '{' that opens no placeholder, which must then stand in the line
        // itself. The size test has to come before s[si] is read.
        if (si >= s.size() || p[pi] != s[si])
            return false;
        ++pi;
        ++si;
    }
    // The pattern must cover the whole line: "open|" does not match "open|HSI|". A pattern that
    // accepts any ending needs {any} last.
    return si == s.size();
}

// Negative numbers pass; text that does not fit an int fails.
bool IsNumber(const QByteArray &text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// Expects blanks already reduced to single ones, since each extra blank would split off an empty
// argument and upset the counts. An empty text gives one empty argument and falls through to
// false.
bool ValidNotice(const QByteArray &text)
{
    const QList<QByteArray> args = text.split(' ');
    const QByteArray action = args.value(0).toLower();
    if (action == "lost" || action == "restored")
        return args.size() == 1;
    if (action == "end")
        return args.size() == 2 && IsNumber(args[1]);
    if (action == "heartbeat")
        return args.size() == 2 && (args[1] == "0" || args[1] == "1");
    if (action == "summary")
        return (args.size() == 3 || args.size() == 4) && ValidServiceName(args[1]) && IsNumber(args[2])
               && (args.size() == 3 || IsNumber(args[3]));
    // The classes must be one word, such as "6,7". A '|' is refused because it separates the
    // fields of a protocol line.
    if (action == "refresh")
        return args.size() == 1 || (args.size() == 2 && !args[1].contains('|'));
    // The state is last and the sub-market optional: in "exchstatus HKFE AHT 1" the argument
    // before the last is AHT, in "exchstatus SEHK 2" it is SEHK again. The count is tested first
    // so that the indexes exist.
    if (action == "exchstatus")
        return (args.size() == 3 || args.size() == 4) && !args[1].contains('|') && !args[args.size() - 2].contains('|')
               && IsNumber(args.last());
    return false;
}

} // namespace

SimScript ParseSimScript(const QByteArray &text, const QList<QByteArray> &known)
{
    SimScript script;
    // Steps ask whether a name is contained at all, a service line asks for its value. So a name
    // from known, stored as false, can still be declared once by the scenario.
    QHash<QByteArray, bool> declared; // true: by a line of this scenario
    for (const QByteArray &name : known)
        declared.insert(name, false);
    const QList<QByteArray> lines = text.split('\n');
    // Skipped lines count too, so the number in an error is the line of the text.
    for (int n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        // Dropping the steps read so far keeps a caller from playing the first half of a faulty
        // scenario.
        auto fail = [&](const QString &why) {
            script.error = QStringLiteral("line %1: %2").arg(n + 1).arg(why);
            script.steps.clear();
        };
        // keyword, service, rest (the rest of expect and send kept as it stands)
        const qsizetype sp1 = trimmed.indexOf(' ');
        // "expect PRCDDS open|{sym}|" gives the keyword "expect", the service "PRCDDS" and the
        // rest "open|{sym}|". For tunnel and book the second word is the action, not a service.
        const QByteArray keyword = (sp1 < 0 ? trimmed : trimmed.left(sp1)).toLower();
        const QByteArray afterKeyword = sp1 < 0 ? QByteArray() : trimmed.mid(sp1 + 1).trimmed();
        const qsizetype sp2 = afterKeyword.indexOf(' ');
        const QByteArray service = sp2 < 0 ? afterKeyword : afterKeyword.left(sp2);
        const QByteArray rest = sp2 < 0 ? QByteArray() : afterKeyword.mid(sp2 + 1);

        SimStep step;
        step.sourceLine = n + 1;
        if (keyword == "wait") {
            step.kind = SimStep::Wait;
            // The comma runs fail first and then returns script, by then holding the error and no
            // steps. The other faults below leave the same way.
            if (!ParseMs(afterKeyword, step.ms))
                return fail(QStringLiteral("wait needs milliseconds (0 to %1)").arg(kMaxWaitMs)), script;
            script.steps.push_back(step);
            continue;
        }
        if (keyword == "tunnel") {
            step.kind = SimStep::Tunnel;
            step.service = service.toLower();
            const QList<QByteArray> args = rest.simplified().split(' ');
            // Splitting an empty text still gives one empty element, so args.size() is 1 with no
            // value at all; an empty a1 is what shows that the value is missing.
            const QByteArray a1 = rest.trimmed().isEmpty() ? QByteArray() : args.value(0).toLower();
            const QByteArray a2 = args.size() > 1 ? args.value(1) : QByteArray();
            bool ok = true;
            // A missing number takes the default, a bad one clears ok and leaves out as it was. It
            // never sets ok back to true, so several calls can follow each other.
            auto number = [&](const QByteArray &t, int &out, int def) {
                if (t.isEmpty()) {
                    out = def;
                    return;
                }
                bool good = false;
                const int v = t.toInt(&good);
                if (!good || v < 0 || v > kMaxWaitMs)
                    ok = false;
                else
                    out = v;
            };
            if (step.service == "on" || step.service == "hold" || step.service == "release") {
                ok = a1.isEmpty();
            } else if (step.service == "framing") {
                // The word is checked before number() runs; assigned afterwards, this would
                // overwrite a fault found in the chunk size.
                ok = a1 == "length" || a1 == "chunked" || a1 == "nolength";
                step.text = a1;
                number(a2, step.ms, 0);
            } else if (step.service == "split") {
                // The default -1 makes a missing size fail the test below.
                number(a1, step.ms, -1);
                ok = ok && step.ms >= 0 && args.size() == 1;
            } else if (step.service == "close") {
                ok = a1 == "on" || a1 == "off";
                step.text = a1;
            } else if (step.service == "fail") {
                // ms carries the status code here: "tunnel fail 502 2" gives ms 502 and count 2,
                // and without the second number count is 1. A missing status becomes -1 and fails
                // the range.
                number(a1, step.ms, -1);
                number(a2, step.count, 1);
                ok = ok && step.ms >= 100 && step.ms <= 599;
            } else if (step.service == "drop") {
                number(a1, step.count, 1);
            } else {
                ok = false;
            }
            if (!ok)
                return fail(QStringLiteral("tunnel needs on, framing, split, close, fail, drop, hold or release "
                                           "with their values")),
                       script;
            script.steps.push_back(step);
            continue;
        }
        // The book actions with a syntax of their own come before the general book branch, which
        // would refuse them as unknown.
        if (keyword == "book" && service.toLower() == "exchanges") {
            // CODE,CODE...: the book's "EXCHANGE" list.
            step.kind = SimStep::Book;
            step.service = "exchanges";
            step.text = rest.trimmed();
            if (step.text.isEmpty() || step.text.contains(' '))
                return fail(QStringLiteral("book exchanges needs CODE,CODE...")), script;
            script.steps.push_back(step);
            continue;
        }
        if (keyword == "book" && service.toLower() == "exchremark") {
            // ORDER TEXT, the text to the end of the line.
            step.kind = SimStep::Book;
            step.service = "exchremark";
            step.text = rest.trimmed();
            // The text is trimmed, so a blank in it proves there is a word on both sides.
            if (!step.text.contains(' '))
                return fail(QStringLiteral("book exchremark needs ORDER TEXT")), script;
            script.steps.push_back(step);
            continue;
        }
        if (keyword == "book" && service.toLower() == "generate") {
            // COUNT USER ACCOUNT,ACCOUNT...: a full book (SimOrderBook::Generate).
            step.kind = SimStep::Book;
            step.service = "generate";
            const QList<QByteArray> args = rest.simplified().split(' ');
            bool good = false;
            step.count = args.value(0).toInt(&good);
            step.text = args.mid(1).join(' ');
            // Exactly three words, so the account list may hold no blanks. User and accounts stay
            // together in text: "DEMO DEMO,DEMO-2".
            if (!good || step.count <= 0 || args.size() != 3)
                return fail(QStringLiteral("book generate needs COUNT USER ACCOUNT,ACCOUNT...")), script;
            script.steps.push_back(step);
            continue;
        }
        if (keyword == "book" && service.toLower() == "churn") {
            // MS: one order moves every MS milliseconds from now on (0 stops).
            step.kind = SimStep::Book;
            step.service = "churn";
            bool good = false;
            step.ms = rest.trimmed().toInt(&good);
            if (!good || step.ms < 0)
                return fail(QStringLiteral("book churn needs MS")), script;
            script.steps.push_back(step);
            continue;
        }
        if (keyword == "book" && (service.toLower() == "add" || service.toLower() == "refuse")) {
            step.kind = SimStep::Book;
            step.service = service.toLower();
            step.text = rest.trimmed();
            // A refusal needs at least three words, and more are fine because its last part is
            // free text.
            const bool ok = step.service == "add" ? step.text.startsWith("add|")
                                                  : step.text.simplified().split(' ').size() >= 3;
            if (!ok)
                return fail(QStringLiteral("book add needs an \"add|\" line, book refuse SYMBOL CODE TEXT")),
                       script;
            // Symbol, code and text end up one blank apart; an added order keeps its inner blanks,
            // as they may belong to a value.
            step.text = step.service == "add" ? step.text : step.text.simplified();
            script.steps.push_back(step);
            continue;
        }
        if (keyword == "book") {
            step.kind = SimStep::Book;
            step.service = service.toLower();
            const QList<QByteArray> args = rest.simplified().split(' ');
            step.text = rest.trimmed().isEmpty() ? QByteArray() : args.value(0);
            // Replaces the step's default of 1, as 0 stands for all that is left of the order.
            step.count = 0;
            // The order is not checked for being a number, since it may be a placeholder such as
            // {order}.
            bool ok = !step.text.isEmpty() && args.size() <= 2;
            if (args.size() == 2) {
                bool good = false;
                step.count = args[1].toInt(&good);
                ok = ok && good && step.count > 0;
            }
            // partfill must name a quantity, reject and refusecancel must not, and fill takes
            // either form.
            if (step.service == "partfill")
                ok = ok && step.count > 0;
            else if (step.service == "reject" || step.service == "refusecancel")
                ok = ok && args.size() == 1;
            else if (step.service != "fill")
                ok = false;
            if (!ok)
                return fail(QStringLiteral("book needs fill ORDER [QTY], partfill ORDER QTY or reject ORDER")), script;
            script.steps.push_back(step);
            continue;
        }
        if (keyword == "notice") {
            step.kind = SimStep::Notice;
            if (!ValidServiceName(service))
                return fail(QStringLiteral("notice needs a service name")), script;
            if (!declared.contains(service))
                return fail(QStringLiteral("service %1 is not declared").arg(QString::fromLatin1(service))), script;
            step.service = service;
            // ValidNotice splits at single blanks and relies on this.
            step.text = rest.simplified();
            if (!ValidNotice(step.text))
                return fail(QStringLiteral("notice needs end CODE, lost, restored, heartbeat 0|1, "
                                           "summary ID STATE [COUNTDOWN], refresh [CLASSES] or "
                                           "exchstatus EXCHANGE [SUBMARKET] STATE")),
                       script;
            script.steps.push_back(step);
            continue;
        }
        // wait, tunnel, book and notice are absent because their branches above have already ended
        // the pass.
        static const QHash<QByteArray, SimStep::Kind> kinds = {
            {"service", SimStep::Service}, {"connect", SimStep::Connect}, {"expect", SimStep::Expect},
            {"send", SimStep::Send},       {"silent", SimStep::Silent},   {"drop", SimStep::Drop},
            {"refuse", SimStep::Refuse},   {"accept", SimStep::Accept},   {"announce", SimStep::Announce},
            {"group", SimStep::Group},     {"groupadd", SimStep::GroupAdd},
            {"item", SimStep::Item},       {"tick", SimStep::Tick},       {"members", SimStep::Members},
        };
        const auto kind = kinds.constFind(keyword);
        if (kind == kinds.constEnd())
            return fail(QStringLiteral("unknown step \"%1\"").arg(QString::fromLatin1(keyword))), script;
        step.kind = *kind;
        if (!ValidServiceName(service))
            return fail(QStringLiteral("%1 needs a service name").arg(QString::fromLatin1(keyword))), script;
        step.service = service;
        switch (step.kind) {
        case SimStep::Service: {
            const QByteArray role = rest.trimmed().isEmpty() ? QByteArray("lines") : rest.trimmed().toLower();
            if (role != "lines" && role != "feed" && role != "session" && role != "securesession"
                && role != "trading" && role != "ordertrading" && role != "central" && role != "ordserver"
                && role != "orderfeed")
                return fail(QStringLiteral("unknown role \"%1\" (lines, feed, session, securesession, trading, "
                                           "ordertrading, central, ordserver or orderfeed)")
                                .arg(QString::fromLatin1(role))),
                       script;
            // Two lines of the scenario may not declare the same service, even with the same role.
            if (declared.value(service))
                return fail(QStringLiteral("service %1 declared twice").arg(QString::fromLatin1(service))), script;
            declared.insert(service, true);
            step.text = role;
            break;
        }
        case SimStep::Expect:
        case SimStep::Send:
            if (rest.isEmpty())
                return fail(QStringLiteral("%1 needs a line").arg(QString::fromLatin1(keyword))), script;
            step.text = rest;
            break;
        case SimStep::Announce: {
            const QByteArray text = rest.trimmed();
            const qsizetype space = text.indexOf(' ');
            // The text is trimmed, so no blank at all (-1) is the case to catch: an id without
            // pairs.
            if (space <= 0 || !ValidServiceName(text.left(space)) || text.mid(space + 1).trimmed().isEmpty())
                return fail(QStringLiteral("announce needs an instance id and its attribute pairs")), script;
            step.text = text;
            break;
        }
        case SimStep::Group: {
            const QByteArray text = rest.trimmed();
            const qsizetype space = text.indexOf(' ');
            // A group without members is an empty list.
            if (space == 0 || text.isEmpty())
                return fail(QStringLiteral("group needs a group name and its members")), script;
            step.text = text;
            break;
        }
        case SimStep::GroupAdd: {
            const QByteArray text = rest.trimmed();
            const qsizetype space = text.indexOf(' ');
            if (space <= 0 || text.mid(space + 1).trimmed().isEmpty())
                return fail(QStringLiteral("groupadd needs a group name and the members to add")), script;
            step.text = text;
            break;
        }
        case SimStep::Members: {
            const QByteArray text = rest.trimmed();
            const qsizetype space = text.indexOf(' ');
            if (space <= 0 || text.mid(space + 1).trimmed().isEmpty())
                return fail(QStringLiteral("members needs a login and its members")), script;
            step.text = text;
            break;
        }
        case SimStep::Item: {
            const QByteArray text = rest.trimmed();
            const qsizetype space = text.indexOf(' ');
            if (space <= 0 || text.mid(space + 1).trimmed().isEmpty())
                return fail(QStringLiteral("item needs a key and its attribute pairs")), script;
            step.text = text;
            break;
        }
        case SimStep::Silent:
            if (!ParseMs(rest.trimmed(), step.ms))
                return fail(QStringLiteral("silent needs milliseconds (0 to %1)").arg(kMaxWaitMs)), script;
            break;
        case SimStep::Tick:
            if (!ParseMs(rest.trimmed(), step.ms))
                return fail(QStringLiteral("tick needs milliseconds (0 to %1)").arg(kMaxWaitMs)), script;
            break;
        default:
            // connect, drop, refuse and accept come here; leftover text is refused rather than
            // ignored.
            if (!rest.trimmed().isEmpty())
                return fail(QStringLiteral("%1 takes only a service name").arg(QString::fromLatin1(keyword))), script;
            break;
        }
        // Only earlier lines and known count, so a service must be declared above its first use. A
        // service line has just entered its own name.
        if (step.kind != SimStep::Service && !declared.contains(service))
            return fail(QStringLiteral("service %1 is not declared").arg(QString::fromLatin1(service))), script;
        script.steps.push_back(step);
    }
    return script;
}

bool MatchSimPattern(const QByteArray &pattern, const QByteArray &line, QHash<QByteArray, QByteArray> &captures)
{
    // Counted afresh for each line matched. Running out looks the same to the caller as a
    // mismatch.
    long budget = 200000;
    // Matching on a copy is what leaves the caller's captures alone when the line does not fit.
    QHash<QByteArray, QByteArray> trial = captures;
    if (!MatchFrom(pattern, 0, line, 0, trial, budget))
        return false;
    captures = std::move(trial);
    return true;
}

QByteArray FillSimLine(const QByteArray &line, const QHash<QByteArray, QByteArray> &captures)
{
    QByteArray out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size();) {
        qsizetype end = 0;
        const QByteArray name = line[i] == '{' ? PlaceholderAt(line, i, end) : QByteArray();
        // An empty name is turned straight into "not found", so plain characters and unknown names
        // share the branch below.
        const auto known = name.isEmpty() ? captures.constEnd() : captures.constFind(name);
        if (known != captures.constEnd()) {
            // With sym captured as HSI, "image|{sym}|1|" becomes "image|HSI|1|". The inserted text
            // is not scanned again, so braces inside a capture go out as they are.
            out += *known;
            i = end;
        } else {
            // For an unknown name just the brace is copied here, and the following passes copy the
            // rest of the placeholder character by character.
            out += line[i];
            ++i;
        }
    }
    return out;
}

} // namespace brokersim
