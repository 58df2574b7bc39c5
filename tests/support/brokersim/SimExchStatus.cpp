/*
 * Turns the report table into image lines and hands them to the client's send function, at once on
 * a start or state change and then on each timer beat. Start stores the handle and function that
 * SendAll needs; until then, and after Stop, SendAll does nothing.
 */
#include "tests/support/brokersim/SimExchStatus.h"


namespace brokersim {

SimExchStatus::SimExchStatus()
    : Reports{{"HKFE", "", 1}, {"HKFE", "AHT", 4}, {"SEHK", "", 1}, {"BANK", "", 1}}
    , Clock([] { return QDateTime::currentDateTimeUtc().toOffsetFromUtc(8 * 3600); })
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { SendAll(); });
}

QList<QByteArray> SimExchStatus::Lines(const QByteArray &handle) const
{
    const QByteArray time = Clock().time().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    QList<QByteArray> lines;
    for (const Report &r : Reports) {
        QByteArray line = "image|" + handle + "|20|" + r.exchange + "|5|" + QByteArray::number(r.state) + "|33|" + time + '|';
        if (!r.subMarket.isEmpty())
            line += "75|" + r.subMarket + '|';
        lines << line;
    }
    return lines;
}

void SimExchStatus::Start(const QByteArray &handle, std::function<void(const QByteArray &)> send)
{
    m_handle = handle;
    m_send = std::move(send);
    SendAll();
    // An Interval of 0 or less starts no timer, so the lines go out once here and again on
    // SetState.
    if (Interval > 0)
        m_timer.start(Interval);
}

void SimExchStatus::Stop()
{
    m_timer.stop();
    // Without a function SendAll returns early, so a later SetState changes the table silently.
    m_send = nullptr;
}

void SimExchStatus::SetState(const QByteArray &exchange, const QByteArray &subMarket, int state)
{
    bool found = false;
    for (Report &r : Reports)
        if (r.exchange == exchange && r.subMarket == subMarket) {
            r.state = state;
            found = true;
        }
    if (!found)
        Reports << Report{exchange, subMarket, state};
    SendAll();
}

void SimExchStatus::SendAll()
{
    if (!m_send)
        return;
    for (const QByteArray &line : Lines(m_handle))
        m_send(line);
}

} // namespace brokersim
