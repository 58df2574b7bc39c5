#pragma once
// The "system code page" of the process: wire lines and many files are
// single-byte or double-byte text in it. It is an explicit setting of ours
// (the machine's locale plays no part); 0 stands for the single-byte default
// (Windows-1252). Double-byte pages: 950 (Big5), 936 (GBK), 54936 (GB18030).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

constexpr int CP_SINGLEBYTE = 0;

int SystemCodePage();
void SetSystemCodePage(int codePage);

// True for the Far-East double-byte code pages we know (950, 936, 54936).
bool IsDBCSCodePage(int codePage);
// True when the system code page is a double-byte one.
bool IsDBCSSystem();

// Lead-byte test of a code page (as IsDBCSLeadByteEx): 0x81..0xFE for the
// double-byte pages, never for a single-byte page.
bool IsDBCSLeadByteEx(int codePage, unsigned char byte);
// Lead-byte test against the system code page (as IsDBCSLeadByte).
bool IsDBCSLeadByte(unsigned char byte);

// Conversion between bytes in a code page and Unicode. codePage -1 means the
// system code page; 0 and 1252 are Windows-1252; 65001 is UTF-8. Pure
// ASCII text (nearly every wire value) is copied without a converter.
QString ToUnicode(QByteArrayView bytes, int codePage = -1);
QByteArray FromUnicode(QStringView text, int codePage = -1);

} // namespace platform
