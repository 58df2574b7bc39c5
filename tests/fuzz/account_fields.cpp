// Device lists and tagged account values arrive from the account feed: any
// device list followed by any tag and value must leave the model and the
// account consistent (one tag and one status slot per device entry) and
// never crash.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {
class FuzzModel : public TAccountModel
{
public:
    void EnumAccountByUser(const QString &, bool, int, bool, const TAccountEnumCallback &) override {}
    void EnumAccountByUserNMember(bool, int, int, const TAccountEnumCallback &) override {}
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &acctId) override { return Accounts.GetItem(acctId); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Input: device list "\n" tag "\n" value.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\n');
    FuzzModel model;
    TAccountModel::SetInstance(&model);
    TAccount *account = model.Accounts.Add(QStringLiteral("A1"), std::make_unique<TAccount>());
    model.processAcctDeviceMsg(nullptr, parts.value(0));
    const qsizetype devices = parts.value(0).isEmpty() ? 0 : parts.value(0).split(',').size();
    if (qsizetype(model.DeviceTags.size()) != devices || account->DeviceStatus.size() != devices)
        std::abort();
    model.UpdateField(QString::fromLatin1(parts.value(1)), QString::fromLatin1(parts.value(2)), account);
    for (const QByteArray &name : parts.value(0).split(',')) {
        const QString status = account->GetDeviceStatus(QString::fromLatin1(name.mid(name.indexOf(':') + 1)));
        if (status != QLatin1String("Online") && status != QLatin1String("Offline"))
            std::abort();
    }
    TAccountModel::SetInstance(nullptr);
    return 0;
}
