/*
 * Copies three HTML settings globals, in field order, into one struct.
 */
#include "core/settings/settings_hooks.h"

#include "core/globals.h"

IniCreationGlobals iniCreationGlobals() {
    return {HTMLSpeicherVerz, HTMLchkTabNach, HTMLchkEnde};
}
