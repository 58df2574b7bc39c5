#pragma once
// The messages behind the servers' error codes: session-server codes,
// trading-server codes and the order servers' reject codes (a major code and
// a minor code). Texts are in the current language (English source texts,
// context "Rv7Utils"); a code without a text gives an empty text.
#include <QString>

QString GetSSMErrorMsg(int code);
inline void GetSSMErrorMsg(int code, QString &text) { text = GetSSMErrorMsg(code); }

QString GetITSErrorMsg(int code);
inline void GetITSErrorMsg(int code, QString &text) { text = GetITSErrorMsg(code); }

// For some majors the minor code picks among further texts, and any other
// minor of such a major gives that major's fallback text (often empty).
QString GetOrderErrorMsg(int major, int minor);
inline void GetOrderErrorMsg(int major, int minor, QString &text) { text = GetOrderErrorMsg(major, minor); }
