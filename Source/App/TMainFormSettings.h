/*
 * A plain value holder with no logic: each member starts from the initialiser written beside it,
 * so a field that nobody fills in keeps that value. Flags start off, and a string without an
 * initialiser starts empty.
 */
#pragma once
#include <QString>

// The work-mode values the main window reads at creation.
struct TMainFormSettings {
    bool OptionsPLPrice = false;
    QString PopUpException;
    bool LogTime = false;
    QString GroupSeedIDKey = QStringLiteral("RVGroupID");
    QString OrdBookSoundAlert;
    QString OrdBookSalesSoundAlert;
    QString ErrOrdWarnSoundFile;
    QString AllocateOrdSoundFile;
    QString CombineOrdSoundFile;
    bool OrdBookFlash = false;
    bool ErrOrdWarnFlash = false;
    bool AllocateOrdFlash = false;
    bool CombineOrdFlash = false;
    bool ManualTradeFlash = false;
    QString SymbolmapDLL;
    int PLUpdateInterval = 5000;
    QString IRVOverrideOP = QStringLiteral("I");
    QString RVOverrideOP = QStringLiteral("D");
    bool ComFeeCalculate = false;
    QString GuideLink;
};
