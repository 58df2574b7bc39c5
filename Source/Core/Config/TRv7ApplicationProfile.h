#pragma once
// The deployment settings that decide how the whole client behaves, read
// once from the main configuration when the program starts: the work mode
// every part tests, the log and dump files, and the switches of order
// handling. It also carries a few working flags that other parts set during
// the run, and is the usual gateway for reading one setting (getValue).
//
// Creating the process-wide profile also creates the configuration manager
// (which loads every layer) and opens the log. The values read at creation
// are not read again: importing preferences later does not change them.
//
// Main thread only.
#include "Source/Core/Config/Rv7Workstation.h"

#include <QDate>
#include <QString>

class TUserConfigMgr;

// Set by the profile at creation, for parts that read them without the
// profile at hand: true unless the "CLIENT APP" value starts with "N" or
// "n" (empty or missing gives true).
extern bool KeepGTCOriginalPrice;
extern bool CalAvgPriceByUI;

// The workstation's computer name and addresses, for the views that show
// them. Addresses are worked out on first use and kept (Rv7Workstation).
class TNetworkInfo
{
public:
    QString ComputerName() const;
    QString IPAddress() const { return GetLocalIP(); }
    QString MacAddress() const { return GetMacAddress(); }
};

class TRv7ApplicationProfile
{
public:
    enum { DBMode = 0, IMode = 1, AEMode = 2 };

    // The section "logfile", "dumpfile", "OrderUserByAcct" and
    // "ConnectionMode" are read from ("CLIENT APP" in the program).
    static void SetDefaultSection(const QString &name);
    static QString DefaultSection();
    // The first non-empty id wins.
    static void SetInstanceId(const QString &id);
    static QString PendingInstanceId();
    // Created on the first call with the pending instance id over the
    // process's configuration manager; lives until the program ends.
    static TRv7ApplicationProfile *GetInstance();

    // A profile of its own over a configuration the caller keeps alive (the
    // process one is GetInstance's). Reads the default section given, opens
    // the log when "logfile" is set, and sets the two process-wide flags.
    TRv7ApplicationProfile(const QString &instanceId, TUserConfigMgr &config, const QString &defaultSection);
    TRv7ApplicationProfile(const TRv7ApplicationProfile &) = delete;
    TRv7ApplicationProfile &operator=(const TRv7ApplicationProfile &) = delete;

    // The configuration manager's GetStrValue: "CLIENT APP" reads the
    // merged "Preference" section.
    QString getValue(const QString &section, const QString &key) const;

    bool GetIsMasterLogin() const { return LoginType == 9 || LoginType == 10; }
    bool GetIsSubAcctLogin() const { return LoginType == 1; }

    // --- Log file names.
    // A name with "%" markers is dated: the text before the first "%", then
    // for each marker token YYYY, MM, DD (any case) the date's year, month,
    // day; other tokens add nothing; a last token "TXT" adds ".txt". A name
    // without markers rotates by weekday (MapNormalFileName).
    static QString GenerateLogfileName(const QString &path, const QDate &date = QDate::currentDate());
    // The prefix followed by the date part the token names ("" for others).
    static QString MapDate(const QString &token, const QString &prefix, const QDate &date = QDate::currentDate());
    // base + "_" + weekday (0 Sunday .. 6 Saturday) + extension, where the
    // extension is ".txt" when the name contains ".txt" (case-sensitive) and
    // ".log" otherwise; empty in, empty out.
    static QString MapNormalFileName(const QString &path, const QDate &date = QDate::currentDate());

    // The log and dump paths opened at creation; empty with no "logfile".
    QString LogFileName() const { return m_logFileName; }
    QString DumpFileName() const { return m_dumpFileName; }

    QString InstanceId;
    QString SummaryIDList;
    // DBMode, IMode or AEMode.
    short ConnectionMode = DBMode;
    // 1: server instances are assigned per user.
    int InstanceMode = 0;
    TNetworkInfo NetInfo;
    // Set by the login window when the configuration has no region list.
    bool OldSettingsMode = false;
    bool OrderUserByAcct = false;
    // Set while an order book serves an order ticket.
    bool OrderBookForTicket = false;
    // Set by the order books around an expand request.
    bool ExpandRequestActive = false;
    bool ReceiveOrdReq = false;
    bool MaskAddress = false;
    bool EnableWorkLotCheck = false;
    bool AppendWorkOrderMacIP = false;
    bool OrderTypeOnSubmission = false;
    bool NetEquityMargin = false;
    // As the trading server reports it: 9, 10 master, 1 sub-account.
    int LoginType = 0;
    bool CustomView = false;
    bool InstanceLogin = false;
    // Alerts ignored from the broadcast viewer until cleared.
    bool IgnoreAlerts = false;
    // True while the main window restores a saved desktop, so that views
    // opened by the restore take their saved layout instead of defaults.
    bool DesktopLoading = false;

private:
    TUserConfigMgr &m_config;
    QString m_logFileName;
    QString m_dumpFileName;
};
