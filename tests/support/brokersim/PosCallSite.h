#pragma once
// The demo site's positions, trades and items of the position calls and the
// turnover (SimPosCallBook): users DEMO, VIP01 and AE02 with their accounts,
// products of HKEX, HKFE and SGX with Big5 and GBK names in three
// currencies, and the ratios of USD and CNY.
#include "tests/support/brokersim/SimPosCallBook.h"

namespace brokersim::poscallsite {

inline SimPosCallBook Book()
{
    SimPosCallBook book;
    using P = SimPosCallBook::Position;
    book.Positions = {
        P{"DEMO", "DEMO", "00700", true, true, 2000, 0, 1000, 0},
        P{"DEMO", "DEMO", "HSIZ6", true, true, 2, 1, 1, 0},
        P{"VIP01", "VIP01", "00700", true, true, 500, 300, 500, 0},
        P{"VIP01", "VIP01", "GCZ6", true, false, 3, 0, 0, 0},
        P{"AE02-1", "AE02", "00700", false, true, 0, 0, 800, 0},
        P{"AE02-1", "AE02", "HSIZ6", true, true, 0, 4, 0, 2},
    };
    using T = SimPosCallBook::Trade;
    book.Trades = {
        T{"T1001", "DEMO", "00700", 1000, 380, 3, 0, "09:31:05", "SEHK"},
        T{"T1002", "DEMO", "00700", 500, 381.2, 3, 1, "10:02:44", "SEHK"},
        T{"T1003", "VIP01", "HSIZ6", 2, 20000, 3, 0, "09:16:00", "HKFE"},
        T{"T1004", "VIP01", "GCZ6", 1, 2050.5, 3, 1, "", "SGX"},
        T{"T1005", "AE02-1", "00700", 200, 379.8, 4, 0, "11:20:13", "SEHK"},
        T{"T1006", "AE02-1", "HSIZ6", 1, 20010, 3, 1, "14:05:30", "HKFE"},
    };
    // Names: Tencent, Hang Seng Index futures and gold, each in Big5 (36)
    // and GBK (505).
    book.Items.insert("00700", QByteArray("0|00700|3|380.2|5|100|14|1|20|SEHK|21|TENCENT|22|1|23|HKD|36|") +
                                   "\xC4\xCB\xB0\x54\xB1\xB1\xAA\xD1" + "|505|" + "\xCC\xDA\xD1\xB6\xBF\xD8\xB9\xC9" +
                                   "|");
    book.Items.insert("HSIZ6", QByteArray("0|HSIZ6|3|20005|5|1|14|50|20|HKFE|21|HSI DEC26|22|2|23|HKD|36|") +
                                   "\xAB\xED\xA5\xCD\xAB\xFC\xBC\xC6\xB4\xC1\xB3\x66" + "|505|" +
                                   "\xBA\xE3\xC9\xFA\xD6\xB8\xCA\xFD\xC6\xDA\xBB\xF5" + "|");
    book.Items.insert("GCZ6", QByteArray("0|GCZ6|3|2051.3|5|1|14|100|20|SGX|21|GOLD DEC26|22|2|23|USD|36|") +
                                  "\xB6\xC0\xAA\xF7" + "|505|" + "\xBB\xC6\xBD\xF0" + "|");
    book.Items.insert("HKD=", "0|HKD=|3|1|");
    book.Items.insert("USD=", "0|USD=|3|7.8|");
    book.Items.insert("CNY=", "0|CNY=|3|1.08|");
    return book;
}

} // namespace brokersim::poscallsite
