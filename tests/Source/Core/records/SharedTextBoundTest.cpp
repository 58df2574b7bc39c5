// The kept values of the shared record texts are bounded: past the bound a
// value is read as a text of its own. The kept values are a thread's own, so
// the case runs on a thread of its own and leaves the main thread's as they
// were.
#include "Source/Core/Records/DDSLine.h"

#include <gtest/gtest.h>

#include <QString>

#include <thread>
#include <vector>

namespace {

// Past the bound of kept values a new value is read as a text of its own;
// the values kept before are still shared.
TEST(DDSLineText, SharedValuesPastTheBoundAreTextsOfTheirOwn)
{
    constexpr int kValues = 17000;
    bool sharedFirst = false, ownLast = false, allRead = true;
    std::thread reader([&] {
        std::vector<QString> fields(kValues);
        TDDSLineText text;
        for (int i = 0; i < kValues; ++i)
            text.AssignShared("V" + QByteArray::number(i), fields[size_t(i)]);
        for (int i = 0; i < kValues; ++i)
            allRead = allRead && fields[size_t(i)] == QStringLiteral("V%1").arg(i);
        QString first, last;
        text.AssignShared("V0", first);
        text.AssignShared("V" + QByteArray::number(kValues - 1), last);
        sharedFirst = first.constData() == fields[0].constData();
        ownLast = last.constData() != fields[kValues - 1].constData() && last.isDetached();
        std::vector<QString *> all{&first, &last};
        for (QString &f : fields)
            all.push_back(&f);
        DDSReleaseTexts(all.data(), all.size());
    });
    reader.join();
    EXPECT_TRUE(allRead);
    EXPECT_TRUE(sharedFirst);
    EXPECT_TRUE(ownLast);
}

} // namespace
