#pragma once
// The log gathers information and dump lines in memory and writes them in
// blocks: when 64 KiB have gathered, 100 ms after the first unwritten line
// (on the application's event loop, or with the next line when the loop is
// busy), at once with every error or warning line, when the log is closed or
// opened anew, and when the process exits. Lines reach the files whole and
// in the order they were logged.
//
// Writes every gathered line now: for a reader of the files (a test, a
// support tool) or before a step that may end the process without exiting.
void tolvLogFlush();
