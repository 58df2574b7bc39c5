// What fills the order entry window from outside: open parameters (a comma
// text of name=value pairs from other windows), saved layout data (any
// bytes from a saved desktop) and instruction texts of copied orders (from
// the server). Nothing breaks; a close-mode window never takes more than
// its close quantity; what the window saves restores to the same saved
// data; an instruction text's names are never empty and a copied group's
// prices stay finite.
//
// The first byte picks the input: 0 parameters, 1 layout data, 2 an
// instruction text on a copied group and its legs, 3 on a lone leg.
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Orders/TRv7QTXEntryFrm.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QAbstractButton>
#include <QApplication>

#include <cmath>
#include <memory>

namespace {

// A session with every order type's rights, so that copied groups reach
// their fields.
TRv7TestingSessionModel &Session()
{
    static TRv7TestingSessionModel *session = [] {
        auto *s = new TRv7TestingSessionModel;
        for (const char *right : {"OE", "OELO", "OEStop", "OETrailStop", "OETrace", "ORDClosePosition"})
            s->EntitlementTable().Add(QString::fromLatin1(right).toUpper(),
                                      std::make_unique<TCustomRecord>(QString::fromLatin1(right)));
        TRv7BaseSessionModel::SetInstance(s);
        return s;
    }();
    return *session;
}

std::unique_ptr<TRv7QTXEntryFrm> Window()
{
    static TRv7QTXEntryFrm prototype;
    return std::unique_ptr<TRv7QTXEntryFrm>(static_cast<TRv7QTXEntryFrm *>(prototype.Clone()));
}

void CheckPrices(const TRv7QTXEntryFrm &window)
{
    for (const TPriceEntryEdit *edit :
         {window.edtprice, window.edtGain, window.edtLoss, window.edtTrailStep, window.edtTick})
        FUZZ_CHECK(std::isfinite(edit->GetValue()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    Session();
    const uint8_t choice = fuzz::TakeByte(data, size) % 4;
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);

    if (choice == 0) {
        auto window = Window();
        window->SetupParam({text});
        FUZZ_CHECK(window->FSide >= -1 && window->FSide <= 1);
        FUZZ_CHECK(window->edtQty->MaxValue >= 0);
        if (window->FCloseMode > 0) {
            FUZZ_CHECK(window->FOpenMode == 0);
            FUZZ_CHECK(window->OpenButton()->isHidden());
            if (window->CloseQuantity() > 0) {
                FUZZ_CHECK(window->edtQty->MaxValue <= window->CloseQuantity());
                window->edtQty->setText(QStringLiteral("2147483647"));
                FUZZ_CHECK(window->DoGetQty() <= window->CloseQuantity());
            }
        }
        return 0;
    }
    if (choice == 1) {
        auto first = Window();
        first->SetLayoutData(bytes);
        const QByteArray once = first->GetLayoutData();
        auto second = Window();
        second->SetLayoutData(once);
        const QByteArray twice = second->GetLayoutData();
        auto third = Window();
        third->SetLayoutData(twice);
        FUZZ_CHECK(third->GetLayoutData() == twice);
        return 0;
    }

    const QHash<QString, QString> values = TRv7QTXEntryFrm::InstructionValues(text);
    for (auto it = values.begin(); it != values.end(); ++it)
        FUZZ_CHECK(!it.key().isEmpty());
    auto window = Window();
    auto order = std::make_unique<TtolvOrder>();
    order->TolvOrderNo = QStringLiteral("G1");
    order->Symbol = QStringLiteral("REF");
    order->Side = 0;
    order->Quantity = 3;
    order->AlgoCommand = text;
    FUZZ_CHECK(order->SetOption(QStringLiteral("CopyStyle"), QStringLiteral("FullCopy")));
    std::vector<std::unique_ptr<TtolvOrder>> legs;
    if (choice == 2) {
        order->GroupMark = true;
        const qint32 kinds[] = {0, 0x80000, 0x100000 | 0x400000};
        for (const qint32 kind : kinds) {
            auto leg = std::make_unique<TtolvOrder>();
            leg->TolvOrderNo = QStringLiteral("L%1").arg(kind);
            leg->OrderFlags3 = kind;
            leg->Price = 100;
            leg->Status = 1;
            leg->AlgoCommand = text;
            order->AddGroupSubOrder(leg.get());
            legs.push_back(std::move(leg));
        }
    } else {
        order->OrderFlags3 = bytes.isEmpty() ? 0x400000 | 0x80000 : (bytes.size() % 2 ? 0x1000000 : 0x500000);
    }
    window->DoCopyOrder(order.get());
    CheckPrices(*window);
    auto amending = Window();
    FUZZ_CHECK(amending->CopyChangeOrder(order.get()));
    CheckPrices(*amending);
    return 0;
}
