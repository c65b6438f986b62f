#pragma once
// The three settings that take, when Ini.DB is created, the value their globals hold at that
// moment (empty and 0 at a first start).
#include <QString>

struct IniCreationGlobals {
    QString htmlSpeicherVerz;
    int htmlChkTabNach = 0;
    int htmlChkEnde = 0;
};

IniCreationGlobals iniCreationGlobals();
