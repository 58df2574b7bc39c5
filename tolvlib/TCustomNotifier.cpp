#include "tolvlib/TCustomNotifier.h"

TCustomNotifier::TCustomNotifier() = default;

TCustomNotifier::~TCustomNotifier() = default;

TCustomNotifier *TCustomNotifier::GetInstance()
{
    static TCustomNotifier *instance = new TCustomNotifier; // lives until the program ends
    return instance;
}

void TCustomNotifier::OnRegisterCallback(void *, const TCustomNotifyEvent &)
{
}

void TCustomNotifier::RegisterCallback(void *custom, TCustomNotifyEvent callback)
{
    auto record = std::make_shared<TCustomNotifyRecord>();
    record->Callback = std::move(callback);
    record->Custom = custom;
    m_records.push_back(record);
    OnRegisterCallback(custom, record->Callback);
}

void TCustomNotifier::RemoveCallback(void *custom)
{
    for (size_t i = m_records.size(); i-- > 0;) {
        if (m_records[i]->Custom != custom)
            continue;
        if (m_firing > 0)
            m_records[i]->Deleted = true;
        else
            m_records.erase(m_records.begin() + std::ptrdiff_t(i));
    }
}

void TCustomNotifier::FireEvent(void *data)
{
    if (!Enabled)
        return;
    ++m_firing;
    for (size_t i = 0; i < m_records.size();) {
        std::shared_ptr<TCustomNotifyRecord> record = m_records[i];
        if (record->Deleted) {
            // Only the outermost firing moves records; an inner one skips.
            if (m_firing == 1)
                m_records.erase(m_records.begin() + std::ptrdiff_t(i));
            else
                ++i;
            continue;
        }
        record->Callback(data, record->Custom);
        ++i;
    }
    --m_firing;
}

void TCustomNotifier::ClearAllCallback()
{
    if (m_firing > 0) {
        for (auto &r : m_records)
            r->Deleted = true;
        return;
    }
    m_records.clear();
}

int TCustomNotifier::Count() const
{
    int n = 0;
    for (const auto &r : m_records)
        if (!r->Deleted)
            n++;
    return n;
}
