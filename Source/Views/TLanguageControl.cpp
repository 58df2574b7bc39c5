/*
 * Switches the running program's language in a fixed sequence: the two packages first, then the
 * broker code page, the program's own texts and Qt's, and last the windows. ChangeLanguage answers
 * false for an unknown locale or missing program texts, whereas missing Qt texts or a standard
 * exception while windows re-read are only logged. The windows come last because they fetch their
 * texts while handling the change, so the new ones must be loaded by then.
 */
#include "Source/Views/TLanguageControl.h"

#include "tickpanes/tolvBroker.h"
#include "tolvPlotvane/PlotvaneReInit.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <exception>

namespace {

void Failed(const QString &why)
{
    tolvLogMsg(QStringLiteral("Change language failed: ") + why, tolvLogError);
}

void ReinitializeMainForms()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        // The prefix test is case-sensitive and also takes longer names that begin the same way.
        if (!w->objectName().startsWith(QLatin1String("FormMain")))
            continue;
        // sendEvent delivers at once and does not take ownership, so a local event is enough;
        // postEvent would need one on the heap.
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
}

} // namespace

TLanguageControl *TLanguageControl::GetInstance()
{
    static TLanguageControl *instance = new TLanguageControl;
    return instance;
}

TLanguageControl::TLanguageControl() : CommonSetting(QStringLiteral("rv7")) {}

int TLanguageControl::LocaleOfLanguage(int language)
{
    switch (language) {
    case 1: return 2057;
    case 2: return 3076;
    case 3: return 2052;
    // 0 marks an unknown language; ChangeLanguage tests for it before it loads the program's
    // texts.
    default: return 0;
    }
}

bool TLanguageControl::ChangeLanguage(int language, bool allForms)
{
    try {
        PaneSetting.ChangeLanguage(language);
        // The chart package keeps texts of its own: the chart windows follow
        // the switch with the other views.
        TPlotvanePropertySetting::ChangeLanguage(language);
        const int locale = LocaleOfLanguage(language);
        if (locale == 0) {
            Failed(QStringLiteral("unknown language %1").arg(language));
            return false;
        }
        // Language 2 gives 950, 3 gives 936 and 1 gives 0; other values have returned above.
        BrokerCodePage = language == 2 ? 950 : language == 3 ? 936 : 0;
        if (!CommonSetting.Load(locale)) {
            Failed(QStringLiteral("no texts for locale %1").arg(locale));
            return false;
        }
        // Without them the program's own texts still switch; Qt's buttons
        // and dialogs then read English.
        if (!QtTexts.Load(locale))
            tolvLogMsg(QStringLiteral("Qt's own texts for locale %1 are not installed in %2")
                           .arg(locale)
                           .arg(platform::TQtTexts::Folder()),
                       tolvLogWarning);
        // A window that fails to re-read keeps its old texts; the switch
        // itself has happened.
        try {
            if (allForms)
                ReinitializeForms();
            else
                ReinitializeMainForms();
        } catch (const std::exception &e) {
            tolvLogTrace(e, QStringLiteral("Re-reading windows after a language change"));
        }
        return true;
    } catch (const std::exception &e) {
        Failed(QString::fromLocal8Bit(e.what()));
        return false;
    } catch (...) {
        Failed(QStringLiteral("unknown error"));
        return false;
    }
}
