#pragma once
// The program's own switch of the language a dealer picks (1 English,
// 2 traditional Chinese, 3 simplified Chinese), as far as a test program
// holds it. scripts/screens in another language runs it once, before the
// cases, so that every picture shows what the program shows in that
// language: the texts and whatever follows the language id (column sets,
// names read in Big5 or GBK). The test programs over the views register the
// start-up's switch, those over the price panes only the panes' part of it
// (tests/support/language/, added by zorval_test); the others have none.
namespace testsupport {

using LanguageSwitch = void (*)(int language);

// Registered before main, by one file of the program.
void SetProgramLanguageSwitch(LanguageSwitch change);
// nullptr when the program holds none.
LanguageSwitch ProgramLanguageSwitch();

// The language scripts/screens runs in (ZORVAL_SCREENS_LANGUAGE "ENG",
// "ZHH", "CHS"), 1 outside it: what a picture writer that shows another
// language switches back to.
int ScreensLanguageId();

} // namespace testsupport
