#pragma once
// The region and server part of the login window: the regions and servers
// the configuration file describes (section "Zonedex": region = servers),
// their display names from the optional language library, the two
// drop-down lists, the first-start choice of the fastest server and the
// copying of the chosen server's section names into the configuration
// manager (StoreLoginConfig). The window mirrors RegionBox and ServerBox
// into its combo boxes whenever BoxesChanged is raised and hands the user's
// picks back through cbRegionChange and cbServerChange.
//
// The language library ("Zonedex.dll", or the file named by "CLIENT APP"
// "ZonedexResource"; loaded from the program's folder only) exports
//   void ChangeLanguage(int locale)          2057, 3076 or 2052
//   int  GetString(char *output, int size, const char *key)
// GetString writes the UTF-8 display text of an upper-case name into
// output (at most size bytes, NUL included) and returns its length; 0 (an
// empty text) when it does not know the name. Without it display texts are
// the names themselves.
//
// Main thread only; ping results reach it as queued calls, which end with it.
#include "Source/Links/TPingInfo.h"
#include "platform/OutsideLibrary.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class ICMPThread;

// One drop-down list of the login window.
struct TChoiceBox
{
    QStringList Items;
    int ItemIndex = -1;
    bool Enabled = true;
};

class TRegionServerSelection : public QObject
{
    Q_OBJECT
public:
    explicit TRegionServerSelection(QObject *parent = nullptr);
    ~TRegionServerSelection() override;

    // --- Language library.
    void InitRegionLanguageModule();
    // Tells the library the locale (0: none) and refills both boxes with
    // display texts, keeping the selection.
    void LoadZonedexRes(int locale);
    // 1 English, 2 traditional, 3 simplified Chinese.
    void ChangeRegionLanguage(int language);
    void UpdateServerListLanguage();
    // The display text of a region or server name.
    QString DisplayText(const QString &name) const;
    bool HasLanguageLibrary() const { return LanguageLibrary.IsLoaded(); }

    // --- The boxes.
    // Reads the regions and fills both boxes, selecting the remembered
    // region and server ("LoginSetting" "Region" and "Server"); without a
    // region list the old-settings mode is taken.
    void FillRegionServer();
    void cbRegionChange(int index);
    void cbServerChange(int index);
    // Selects a region and a server by their displayed texts.
    void serverChange(const QString &region, const QString &server);
    // The names of a region's servers, in display order.
    QStringList ServersOf(int regionIndex) const;
    // A random index below count (0 when count <= 0).
    static int getRandomIndex(int count);

    // --- Ping records.
    void initPingInfo(TPingInfoList &list) const;
    void TranslatePingInfo(TPingInfoList &list) const;
    void ResetPingInfo(TPingInfoList &list) const;
    // Pings every server of FirstRunPings once and selects the fastest when
    // all have answered (only when nothing is remembered: the caller checks).
    void StartFirstRunChoice();
    // A first-start ping result (tag = record key).
    void UpdateServer(const QString &key, int result);

    // --- Storing the choice.
    void StoreLoginConfig();

    QStringList RegionNames;
    // The lines of "Zonedex" ("region=servers").
    QStringList RegionServers;
    int RegionIndex = -1;
    int ServerIndex = -1;
    TPingInfoList PingInfos;
    TPingInfoList FirstRunPings;
    QList<QPointer<ICMPThread>> PingThreads;
    int PingReplies = 0;
    // Set when the configuration file has no region list.
    bool OldSettingsMode = false;
    // The login window shows its network-test button only when this is set.
    bool NetworkTestVisible = true;

    TChoiceBox RegionBox;
    TChoiceBox ServerBox;

    platform::OutsideLibrary LanguageLibrary;
    using ChangeLanguageFn = void (*)(int locale);
    using GetStringFn = int (*)(char *output, int size, const char *key);
    ChangeLanguageFn ChangeLanguageProc = nullptr;
    GetStringFn GetStringProc = nullptr;

signals:
    // The items, selection or state of a box changed.
    void BoxesChanged();

private:
    QStringList DisplayTexts(const QStringList &names) const;
    void FillServerBox(int serverIndex);
    int CurrentLanguage() const;
};
